#pragma once
// Dates and accounting periods.
//
// A date is the number YYMMDD (two-digit year of the 1900s) held as a single; 0 = no date.
// The accounting block keeps dates as 8-character texts "MM/DD/YY".
#include <optional>
#include <string>
#include <string_view>

namespace common {

// The period fields of the secondary status file. Index 1..4; index 0 is never read from the
// file and stays 0.
struct PeriodTable {
  bool MultiplePeriods = false;  // false: every date belongs to period 1
  int OpenPeriods = 0;           // the last open period, 0..4; 0 = none open
  double PeriodStart[5] = {};    // first day of period p (only PeriodStart[1] bounds the dates)
  double PeriodEnd[5] = {};      // last day of period p
};

// The open period 1..4 of the date, 0 when it lies outside the open periods. Sets the routine
// name "fnPeriod". With MultiplePeriods false every date, even 0, is in period 1; with
// MultiplePeriods true and no period open no date is in any. An OpenPeriods outside 0..4 (a
// damaged file) is the runtime's "Subscript out of range", error 9.
int fnPeriod(double date, const PeriodTable& periods);

// Format 1: "Mon DD" (Mar 05); format 2: "MM/DD/YY" (03/05/85). The date 0 gives the pattern
// text itself, "Mon DD" or "MM/DD/YY". Any other format is a programming error: the program
// writes "*Date Format%*" and ends. A month 13 or above has no name (the text starts with the
// blank); month 00 is the runtime's "Illegal function call" (error 5).
std::string FormatDate(double date, int format);

// Check code of a date: 0 valid, 1 invalid month, 2 invalid day, 3 invalid year (below 78).
// Sets the routine name "FnChkDat".
enum DateCheck : int { kDateValid = 0, kBadMonth = 1, kBadDay = 2, kBadYear = 3 };
int FnChkDat(double date);

// The following day; after 991231 comes 000101, the number 101.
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
