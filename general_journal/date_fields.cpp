/*
 * Converts between the two-character date fields and YYMMDD numbers, and checks each field as it
 * is typed, with an empty text as the sign of a valid one.
 */
#include "general_journal/date_fields.h"

#include <cmath>
#include <cstdio>

#include "common/dates.h"
#include "common/text_format.h"

namespace general_journal {

std::string TwoDigits(double value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(value) % 100);
  return text;
}

float DateOf(std::string_view month, std::string_view day, std::string_view year) {
  // Month 03, day 15 and year 99 give 990000 + 300 + 15 = 990315; a float holds six-digit whole
  // numbers exactly.
  return static_cast<float>(common::BasicVal(year) * 10000 + common::BasicVal(month) * 100 + common::BasicVal(day));
}

std::optional<int> KnownYear(std::string_view year) {
  if (year == kNotEntered) return std::nullopt;
  return static_cast<int>(common::BasicVal(year));
}

void SplitDate(double date, std::string& month, std::string& day, std::string& year) {
  // The reverse way: 990315 gives year 99, the remaining 315 gives month 3, and 15 is left for the
  // day.
  const double y = std::floor(date / 10000);
  const double m = std::floor((date - y * 10000) / 100);
  const double d = date - y * 10000 - m * 100;
  year = TwoDigits(y);
  month = TwoDigits(m);
  day = TwoDigits(d);
}

std::string CheckMonth(double month) {
  if (month < 1 || month > 12) return "Invalid Month";
  return {};
}

std::string CheckDay(double day, std::string_view month, std::string_view year) {
  if (!common::DayAllowed(static_cast<int>(day), static_cast<int>(common::BasicVal(month)), KnownYear(year))) {
    return "Invalid Day";
  }
  return {};
}

std::string CheckYear(double year, std::string_view month, std::string_view day, bool& day_again) {
  day_again = false;
  // Tested before the range, so February 29 with year 77 is reported as a day error.
  if (std::fmod(year, 4) != 0 && common::BasicVal(month) == 2 && common::BasicVal(day) > 28) {
    day_again = true;
    return "Invalid Day";
  }
  if (year < 78 || year > 99) return "Invalid Year";
  return {};
}

}  // namespace general_journal
