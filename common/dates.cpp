#include "common/dates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/routine.h"
#include "platform/basic_number.h"
#include "platform/error.h"
#include "platform/settings.h"

namespace common {
namespace {

using platform::kSubscriptOutOfRange;
constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

struct DateParts {
  double year, month, day;
};

// 850305 gives 85 by floor(85.0305), then 305 / 100 floors to 3, and 5 is left as the day. Nothing
// is checked here: 0 gives all zeros, and a fraction in the date stays in the day.
DateParts Split(double date) {
  DateParts p;
  p.year = std::floor(date / 10000);
  p.month = std::floor((date - p.year * 10000) / 100);
  p.day = date - p.year * 10000 - p.month * 100;
  return p;
}

bool LeapYear(double year) { return std::fmod(year, 4) == 0; }

bool ThirtyDayMonth(double month) { return month == 4 || month == 6 || month == 9 || month == 11; }

// The runtime's VAL for the short digit texts of dates: blanks skipped anywhere, an optional
// sign, then digits up to the first other character; no digits gives 0.
double Val(std::string_view text) {
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  skip_blanks();
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double v = 0;
  for (skip_blanks(); i < text.size() && text[i] >= '0' && text[i] <= '9'; skip_blanks()) {
    v = v * 10 + (text[i++] - '0');
  }
  return negative ? -v : v;
}

// MID$(text, start, length) with start counted from 1; past the end it is empty.
std::string Mid(std::string_view text, std::size_t start, std::size_t length) {
  // A start of 0 is not allowed: start - 1 would wrap round and substr would throw.
  if (start > text.size()) return {};
  return std::string(text.substr(start - 1, length));
}

int LastOpenPeriod(const PeriodTable& periods) {
  if (periods.OpenPeriods < 0 || periods.OpenPeriods > 4) {
    throw platform::Error(kSubscriptOutOfRange,
                          "OpenPeriods " + std::to_string(periods.OpenPeriods) + " is not 0..4");
  }
  return periods.OpenPeriods;
}

std::string RangeFirst(const PeriodTable& periods) { return FormatDate(periods.PeriodStart[1], 2); }
std::string RangeLast(const PeriodTable& periods) {
  return FormatDate(periods.PeriodEnd[LastOpenPeriod(periods)], 2);
}

}  // namespace

int FullYear(int yy) { return yy >= kWindowFirstYear ? 1900 + yy : 2000 + yy; }

bool YearAccepted(double yy) {
  if (yy < 0 || yy > 99) return false;
  return yy >= kWindowFirstYear || !platform::YearsOf1900sOnly();
}

int fnPeriod(double date, const PeriodTable& periods) {
  SetRoutine("fnPeriod");
  if (!periods.MultiplePeriods) return 1;
  const int last = LastOpenPeriod(periods);
  // With no period open, PeriodEnd(0) is 0 and a date 0 would land in period 1: no date is
  // valid then.
  if (last == 0) return 0;
  const double when = DateOrder(date);
  if (when < DateOrder(periods.PeriodStart[1]) || when > DateOrder(periods.PeriodEnd[last])) return 0;
  for (int p = 1; p <= last; ++p) {
    if (DateOrder(periods.PeriodEnd[p]) >= when) return p;
  }
  return 0;  // not reached: PeriodEnd(last) >= date
}

PeriodSpan PeriodSpanOf(double date, const PeriodTable& periods) {
  constexpr double kEndless = std::numeric_limits<double>::infinity();
  PeriodSpan span;
  span.period = fnPeriod(date, periods);
  if (span.period == 0) return span;
  if (!periods.MultiplePeriods) {
    span.after = span.from = -kEndless;
    span.to = kEndless;
    return span;
  }
  // fnPeriod takes the first period whose end is not before the date, within the first start
  // and the last open period's end: period p holds the dates after the ends of the periods
  // before it, up to its own end.
  const int last = periods.OpenPeriods;
  span.after = -kEndless;
  for (int p = 1; p < span.period; ++p) span.after = std::max(span.after, DateOrder(periods.PeriodEnd[p]));
  span.from = DateOrder(periods.PeriodStart[1]);
  span.to = std::min(DateOrder(periods.PeriodEnd[span.period]), DateOrder(periods.PeriodEnd[last]));
  return span;
}

std::string FormatDate(double date, int format) {
  if (format != 1 && format != 2) ProgrammingError("*Date Format%*");
  if (date == 0) return format == 1 ? "Mon DD" : std::string(kDatePattern);
  // The date's digits as the runtime's STR$ gives them, without the sign blank, behind "000".
  std::string digits = platform::ListSingle(static_cast<float>(date));
  digits = digits.substr(digits[0] == ' ' ? 1 : 0);
  digits.pop_back();
  std::string s = "000" + digits;
  if (s.size() > 6) s = s.substr(s.size() - 6);
  if (format == 2) return Mid(s, 3, 2) + "/" + Mid(s, 5, 2) + "/" + Mid(s, 1, 2);
  const double month = Val(Mid(s, 3, 2));
  if (month < 1) throw platform::Error(platform::kIllegalFunctionCall, "month 0 in date " + s);
  return Mid(kMonthNames, static_cast<std::size_t>(3 * month - 2), 3) + " " + Mid(s, 5, 2);
}

int FnChkDat(double date) {
  SetRoutine("FnChkDat");
  if (!std::isfinite(date)) return kBadYear;
  const DateParts d = Split(date);
  if (!YearAccepted(d.year)) return kBadYear;
  if (d.month < 1 || d.month > 12) return kBadMonth;
  if (d.day < 1) return kBadDay;
  const double length = ThirtyDayMonth(d.month) ? 30 : d.month == 2 ? 29 : 31;
  if (d.day > length) return kBadDay;
  if (d.month == 2 && d.day == 29 && !LeapYear(d.year)) return kBadDay;
  return kDateValid;
}

// Expects a real date and does not check it. 850228 reaches day 29, over the length 28, and
// becomes 850301; 841231 carries into the year and gives 850101.
double NextDay(double date) {
  DateParts d = Split(date);
  d.day += 1;
  double length = 31;
  if (ThirtyDayMonth(d.month)) length = 30;
  if (d.month == 2) length = LeapYear(d.year) ? 29 : 28;
  if (d.day > length) {
    d.day = 1;
    d.month += 1;
    if (d.month > 12) {
      d.month = 1;
      d.year += 1;
      if (d.year > 99) d.year = 0;
    }
  }
  return d.year * 10000 + d.month * 100 + d.day;
}

bool DayAllowed(int day, int month, std::optional<int> year) {
  if (day < 1 || day > 31) return false;
  if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30) return false;
  if (month == 2 && day > 29) return false;
  if (month == 2 && day == 29 && year && *year % 4 != 0) return false;
  return true;
}

// With no period open the end date is PeriodEnd[0], normally 0, which FormatDate shows as
// MM/DD/YY.
std::string ValidDatesMessage(const PeriodTable& periods) {
  return "Valid Dates Begin On " + RangeFirst(periods) + " And End On " + RangeLast(periods);
}

std::string AsOfDateRangeMessage(const PeriodTable& periods) {
  return "As-of Date Must Be Within " + RangeFirst(periods) + " And " + RangeLast(periods);
}

bool NoOpenPeriod(const PeriodTable& periods) { return periods.MultiplePeriods && periods.OpenPeriods == 0; }

double DateTextToNumber(std::string_view text) { return Val(Mid(text, 7, 2) + Mid(text, 1, 2) + Mid(text, 4, 2)); }

std::string DateNumberToText(double date) { return FormatDate(date, 2); }

}  // namespace common
