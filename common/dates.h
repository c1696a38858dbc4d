#pragma once
// Dates and accounting periods.
//
// A date is the number YYMMDD held as a single; 0 = no date. The accounting block keeps dates
// as 8-character texts "MM/DD/YY"; the pattern itself there (kDatePattern) is a date not set.
//
// The two-digit year is read through the century window: 78..99 are 1978-1999, 00..77 are
// 2000-2077. The stored number stays YYMMDD, so that files of 1978-1999 are what they always
// were; the window applies where a date is checked, shown with four digits, or compared with
// another (DateOrder). The machine configuration may keep the years to 78..99, as the system
// had them before (platform::YearsOf1900sOnly); the order of dates is the window's either way,
// which for 1978-1999 is the plain order of the numbers.
#include <optional>
#include <string>
#include <string_view>

namespace common {

// The pattern of a date as the screens and the accounting block show it: also the date of no
// date (FormatDate of 0, an unset date of the accounting block, a sample check's date).
inline constexpr std::string_view kDatePattern = "MM/DD/YY";

// The period fields of the secondary status file. Index 1..4; index 0 is never read from the
// file and stays 0.
struct PeriodTable {
  bool MultiplePeriods = false;  // false: every date belongs to period 1
  int OpenPeriods = 0;           // the last open period, 0..4; 0 = none open
  double PeriodStart[5] = {};    // first day of period p (only PeriodStart[1] bounds the dates)
  double PeriodEnd[5] = {};      // last day of period p
};

// The first two-digit year of the window: 78 is 1978, 77 is 2077.
inline constexpr int kWindowFirstYear = 78;

// The four-digit year of a two-digit one: 1985 for 85, 2026 for 26.
int FullYear(int yy);

// Whether a two-digit year is one the system takes: 0..99 with the window, 78..99 when the
// machine configuration keeps the years of the 1900s only. Anything else (negative, 100 up)
// is no two-digit year.
bool YearAccepted(double yy);

// The date's place in time, the one rule by which two dates are compared: YYMMDD of a year
// below 78 is put after 991231 (as 1YYMMDD), every other number stays as it is, so that 0 (no
// date) comes before every date and 1978-1999 keep their plain order.
inline double DateOrder(double date) {
  return date > 0 && date < kWindowFirstYear * 10000 ? date + 1000000 : date;
}

// The open period 1..4 of the date, 0 when it lies outside the open periods. Sets the routine
// name "fnPeriod". With MultiplePeriods false every date, even 0, is in period 1; with
// MultiplePeriods true and no period open no date is in any. An OpenPeriods outside 0..4 (a
// damaged file) is the runtime's "Subscript out of range", error 9.
int fnPeriod(double date, const PeriodTable& periods);

// The dates that fnPeriod puts in the period it finds for a date, as a range of DateOrder:
// above `after`, from `from` on and up to `to`. A caller that asks for many dates of the same
// table may keep it and ask fnPeriod again only for a date outside it. For a date in no
// period, the span is period 0 and holds no date.
struct PeriodSpan {
  int period = 0;
  double after = 0;
  double from = 0;
  double to = -1;

  bool Holds(double date) const {
    const double when = DateOrder(date);
    return when > after && when >= from && when <= to;
  }
};

// fnPeriod's answer for the date (the routine name and the errors are its own) with the span
// of the dates that share it.
PeriodSpan PeriodSpanOf(double date, const PeriodTable& periods);

// Format 1: "Mon DD" (Mar 05); format 2: "MM/DD/YY" (03/05/85). The date 0 gives the pattern
// text itself, "Mon DD" or "MM/DD/YY". Any other format is a programming error: the program
// writes "*Date Format%*" and ends. A month 13 or above has no name (the text starts with the
// blank); month 00 is the runtime's "Illegal function call" (error 5).
std::string FormatDate(double date, int format);

// Check code of a date: 0 valid, 1 invalid month, 2 invalid day, 3 invalid year (not one
// YearAccepted takes).
// Sets the routine name "FnChkDat".
enum DateCheck : int { kDateValid = 0, kBadMonth = 1, kBadDay = 2, kBadYear = 3 };
int FnChkDat(double date);

// The following day; after 991231 comes 000101, the number 101 (1 January 2000). After 771231,
// the last day of the window, comes 780101, which the window reads as 1978: no period can run
// past 2077.
double NextDay(double date);

// The day-of-month rule of the entry screens, which ask month, day and year in that order.
// The day must be 1..31, at most 30 in April, June, September and November and at most 29 in
// February; when the year is known (typed before, or kept from the previous entry) and is not
// divisible by 4, February has 28 days. A screen that takes the year after the day asks again
// with the year and, on false, shows the day message and has the day re-entered.
bool DayAllowed(int day, int month, std::optional<int> year);

// The range messages for a date outside the open periods, from PeriodStart(1) to
// PeriodEnd(OpenPeriods) in "MM/DD/YY" form.
std::string ValidDatesMessage(const PeriodTable& periods);   // "Valid Dates Begin On ... And End On ..."
std::string AsOfDateRangeMessage(const PeriodTable& periods);  // "As-of Date Must Be Within ... And ..."

// True when the company works with periods and none is open: no date can be valid.
bool NoOpenPeriod(const PeriodTable& periods);
inline constexpr std::string_view kNoOpenPeriodMessage = "You Must First Open a New Accounting Period";

// "MM/DD/YY" to YYMMDD: the digits of characters 7-8, 1-2 and 4-5 put together and read as a
// number the way the runtime's VAL reads them (blanks skipped, stopping at the first character
// that is not a digit), so "  /  /  " is 0.
double DateTextToNumber(std::string_view text);
// YYMMDD to "MM/DD/YY" (FormatDate format 2).
std::string DateNumberToText(double date);

}  // namespace common
