#pragma once
// The date of an entry, typed as three fields (month, day, year in that order), each a
// two-character text and a single blank while not entered. A field is asked only while it is
// blank; what a screen keeps from one entry to the next it simply leaves filled in.
//
// The rules are the day-of-month rule (`DayAllowed`) while the parts are typed: the month 1 to
// 12 ("Invalid Month"), the day allowed for the month and, when it is known, the year
// ("Invalid Day"), a year of the century window, 00 to 99, or 78 to 99 when the machine
// configuration keeps the years of the 1900s ("Invalid Year"), February 29 of a year not divisible by
// 4 found by the year and re-entered as the day ("Invalid Day"); then the period check: a date
// outside the open periods shows the program's range message and the year is asked again.
// Backspace on an empty field goes to the previous one and opens it. What a screen does with
// its function keys, and with any other result it answers itself, is its own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "common/input.h"

namespace entry {

inline constexpr std::string_view kNotEntered = " ";

// "03" for 3.
std::string TwoDigits(double value);
// The date YYMMDD of the three parts.
float DateOf(std::string_view month, std::string_view day, std::string_view year);
// The year when it is known (typed before, or kept from the previous entry).
std::optional<int> KnownYear(std::string_view year);
// The parts of a YYMMDD date.
void SplitDate(double date, std::string& month, std::string& day, std::string& year);

// The checks of the fields; each returns the message to show, or an empty text.
std::string CheckMonth(double month);
std::string CheckDay(double day, std::string_view month, std::string_view year);
// The year typed after the day: February 29 of a year not divisible by 4 is the day's fault
// (`day_again` is then set), a year common::YearAccepted refuses the year's.
std::string CheckYear(double year, std::string_view month, std::string_view day, bool& day_again);

struct DateParts {
  std::string month{kNotEntered};
  std::string day{kNotEntered};
  std::string year{kNotEntered};
  float Date() const { return DateOf(month, day, year); }
  void Clear() { month = day = year = std::string(kNotEntered); }
  // The parts of a YYMMDD date.
  void Set(double date) { SplitDate(date, month, day, year); }
};

// Where the fields are typed: their row and the input column of each.
struct DatePlaces {
  int row = 0;
  int month = 0;
  int day = 0;
  int year = 0;
};

// Where a screen goes after a field: before the month (Backspace there), to one of the three,
// past the date (kDone), or back to the screen with a result it answers itself (kKey).
enum class DateField { kBefore, kMonth, kDay, kYear, kDone, kKey };

// The range message for a date outside the open periods: each program has its own wording.
using RangeMessage = std::string (*)(const common::PeriodTable& periods);

class DateFlow {
 public:
  // `periods` null: no period check (a date that is not stored). `own_results`: the Input
  // results the screen answers itself, handed back as kKey (END, FLUSH, ...); every other
  // result is checked as the value typed.
  DateFlow(DateParts& parts, DatePlaces places, const common::PeriodTable* periods, RangeMessage range_message,
           std::vector<int> own_results);

  DateField Month();  // kDay, kMonth (asked again), kBefore, kKey
  DateField Day();    // kYear, kDay, kMonth (Backspace: the month opened), kKey
  DateField Year();   // kDone, kYear, kDay (Backspace, or February 29 refused: the day opened), kKey
  // The Input result behind the last kKey.
  int result() const { return result_; }

 private:
  // Asks a field with its value as the default; returns the result.
  common::FieldResult Ask(int column, const std::string& value);
  bool Own(int result);
  void Show(int column, const std::string& value);

  DateParts& parts_;
  DatePlaces places_;
  const common::PeriodTable* periods_;
  RangeMessage range_message_;
  std::vector<int> own_results_;
  int result_ = 0;
};

}  // namespace entry
