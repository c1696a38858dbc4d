/*
 * Asks for a date as month, day and year and checks each part as it is typed. Month, Day and Year
 * each handle one field and return the field to go to next; the calling screen follows that answer
 * until kDone, kBefore or kKey. The shared DateParts hold the progress: a blank part is asked, a
 * filled one is passed over, so going back to a field means blanking it first.
 */
#include "entry/date_fields.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "common/dates.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/text_format.h"

namespace entry {

std::string TwoDigits(double value) {
  char text[8];
  // The fraction is cut off and only the last two digits stay: 7.9 gives "07" and 103 gives "03".
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(value) % 100);
  return text;
}

float DateOf(std::string_view month, std::string_view day, std::string_view year) {
  // Year 85, month 3 and day 31 give 850331; six digits fit a float exactly.
  return static_cast<float>(common::BasicVal(year) * 10000 + common::BasicVal(month) * 100 + common::BasicVal(day));
}

std::optional<int> KnownYear(std::string_view year) {
  // Not entered is kept apart from "00", which is a known year 0.
  if (year == kNotEntered) return std::nullopt;
  return static_cast<int>(common::BasicVal(year));
}

void SplitDate(double date, std::string& month, std::string& day, std::string& year) {
  // For 850331, y is 85, the remaining 331 gives m = 3, and d is 31.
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
  // While the year is still blank, the day is checked without it; CheckYear then catches a
  // February 29 that the year does not allow.
  if (!common::DayAllowed(static_cast<int>(day), static_cast<int>(common::BasicVal(month)), KnownYear(year))) {
    return "Invalid Day";
  }
  return {};
}

std::string CheckYear(double year, std::string_view month, std::string_view day, bool& day_again) {
  day_again = false;
  // Year 83 leaves 3, so February 29 is refused as the day; 84 leaves 0 and passes. This test
  // precedes the year's own, so the day is corrected first.
  if (std::fmod(year, 4) != 0 && common::BasicVal(month) == 2 && common::BasicVal(day) > 28) {
    day_again = true;
    return "Invalid Day";
  }
  if (!common::YearAccepted(year)) return "Invalid Year";
  return {};
}

// The parts and the period table are referred to, not copied, so both must outlive the flow. The
// range message is called only when there is a period table.
DateFlow::DateFlow(DateParts& parts, DatePlaces places, const common::PeriodTable* periods, RangeMessage range_message,
                   std::vector<int> own_results)
    : parts_(parts), places_(places), periods_(periods), range_message_(range_message),
      own_results_(std::move(own_results)) {}

common::FieldResult DateFlow::Ask(int column, const std::string& value) {
  common::FieldResult field = common::InputWithDefault(common::FieldType::kDigits, 2, places_.row, column, value);
  result_ = field.code;
  return field;
}

bool DateFlow::Own(int result) {
  for (int r : own_results_)
    if (r == result) return true;
  return false;
}

void DateFlow::Show(int column, const std::string& value) {
  common::UseDataColour();
  common::PrintAt(places_.row, column, value);
}

DateField DateFlow::Month() {
  if (parts_.month != kNotEntered) return DateField::kDay;
  const common::FieldResult r = Ask(places_.month, parts_.month);
  // Tested before the screen's own results, so Backspace on an empty field goes back even if the
  // screen lists that code.
  if (r.code == common::kEmptyBackspace) return DateField::kBefore;
  if (Own(r.code)) return DateField::kKey;
  const double value = r.number;
  if (const std::string m = CheckMonth(value); !m.empty()) {
    common::ShowErrorLine(m);
    return DateField::kMonth;
  }
  parts_.month = TwoDigits(value);
  Show(places_.month, parts_.month);
  return DateField::kDay;
}

DateField DateFlow::Day() {
  if (parts_.day != kNotEntered) return DateField::kYear;
  const common::FieldResult r = Ask(places_.day, parts_.day);
  if (r.code == common::kEmptyBackspace) {
    // Without blanking the month, Month would pass over it and lead straight back to the day.
    parts_.month = std::string(kNotEntered);
    return DateField::kMonth;
  }
  if (Own(r.code)) return DateField::kKey;
  const double value = r.number;
  if (const std::string m = CheckDay(value, parts_.month, parts_.year); !m.empty()) {
    common::ShowErrorLine(m);
    return DateField::kDay;
  }
  parts_.day = TwoDigits(value);
  Show(places_.day, parts_.day);
  return DateField::kYear;
}

DateField DateFlow::Year() {
  if (parts_.year == kNotEntered) {
    const common::FieldResult r = Ask(places_.year, parts_.year);
    if (r.code == common::kEmptyBackspace) {
      parts_.day = std::string(kNotEntered);
      return DateField::kDay;
    }
    if (Own(r.code)) return DateField::kKey;
    const double value = r.number;
    bool day_again = false;
    if (const std::string m = CheckYear(value, parts_.month, parts_.day, day_again); !m.empty()) {
      common::ShowErrorLine(m);
      if (day_again) {
        // The typed year has not been stored, so after the new day the year is asked again as
        // well.
        parts_.day = std::string(kNotEntered);
        Show(places_.day, "  ");
        return DateField::kDay;
      }
      return DateField::kYear;
    }
    parts_.year = TwoDigits(value);
    Show(places_.year, parts_.year);
  }
  // Also runs for a year that was already filled in, so a date kept from an earlier entry is still
  // checked against the open periods.
  if (periods_ != nullptr && common::fnPeriod(parts_.Date(), *periods_) == 0) {
    common::ShowErrorLine(range_message_(*periods_));
    // A year left filled would not be asked again, and the same message would come back at each
    // call.
    parts_.year = std::string(kNotEntered);
    return DateField::kYear;
  }
  return DateField::kDone;
}

}  // namespace entry
