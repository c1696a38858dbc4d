// Dates and accounting periods: formats, checks, the next day, the entry screens' day rule and
// the period of a date.
#include "common/dates.h"

#include <gtest/gtest.h>

#include "common/routine.h"
#include "platform/error.h"
#include "tests/harness/year_range.h"

namespace {

using namespace common;

using testing_support::YearsOf1900sOnly;

// January to March 1985 are open, with dates held as YYMMDD numbers. The fourth period is filled
// in as well, so a search that trusts the filled entries instead of OpenPeriods gives a wrong
// answer.
PeriodTable ThreeOpen() {
  PeriodTable t;
  t.MultiplePeriods = true;
  t.OpenPeriods = 3;
  t.PeriodStart[1] = 850101;
  t.PeriodEnd[1] = 850131;
  t.PeriodStart[2] = 850201;
  t.PeriodEnd[2] = 850228;
  t.PeriodStart[3] = 850301;
  t.PeriodEnd[3] = 850331;
  t.PeriodStart[4] = 850401;
  t.PeriodEnd[4] = 850430;  // not open: never a bound
  return t;
}

// A date is the number YYMMDD, so leading zeros vanish: 50105 is year 05, month 01, day 05, and
// 101 is the first day of year 00. Only 0 stands for no date and gives the placeholder.
TEST(FormatDate, BothFormatsAndThePlaceholders) {
  const struct {
    double date;
    int format;
    const char* text;
  } cases[] = {
      {50105, 2, "01/05/05"},  // a year below 10 keeps its leading zero
      {850105, 1, "Jan 05"},
      {850305, 1, "Mar 05"},
      {850305, 2, "03/05/85"},
      {851231, 1, "Dec 31"},
      {991231, 2, "12/31/99"},
      {101, 2, "01/01/00"},
      {101, 1, "Jan 01"},
      {0, 1, "Mon DD"},
      {0, 2, "MM/DD/YY"},
      {851315, 1, " 15"},  // month 13 has no name: the runtime's MID$ past the end is empty
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDate(c.date, c.format), c.text) << c.date << " " << c.format;
}

// Only format 1 needs the month's name, so month 0 fails there while format 2 prints its digits
// unchecked.
TEST(FormatDate, MonthZeroIsIllegalFunctionCall) {
  try {
    FormatDate(850015, 1);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kIllegalFunctionCall);
  }
  EXPECT_EQ(FormatDate(850015, 2), "00/15/85");
}

TEST(FormatDateDeathTest, OtherFormatIsAProgrammingError) {
  EXPECT_DEATH(FormatDate(850101, 3), "\\*Date Format%\\*");
  // Date 0 does not excuse a wrong format: the placeholder is not returned before the format is
  // checked.
  EXPECT_DEATH(FormatDate(0, 0), "\\*Date Format%\\*");
}

TEST(FnChkDat, CheckCodes) {
  const struct {
    double date;
    int code;
  } cases[] = {
      {-850101, kBadYear}, {780101, kDateValid}, {1000101, kBadYear},
      {851301, kBadMonth}, {850001, kBadMonth}, {850100, kBadDay},   {850132, kBadDay},
      {850229, kBadDay},   {840229, kDateValid}, {850228, kDateValid}, {850431, kBadDay},
      {850430, kDateValid}, {850631, kBadDay},  {850931, kBadDay},   {851131, kBadDay},
      {850731, kDateValid}, {850831, kDateValid}, {851231, kDateValid}, {850331, kDateValid},
      {840230, kBadDay},   {991231, kDateValid},
      // The window: 00..77 are 2000-2077; 2000 is a leap year, as every year divisible by 4
      // in the window is.
      {770101, kDateValid}, {101, kDateValid},  {261230, kDateValid}, {771231, kDateValid},
      {229, kDateValid},    {260229, kBadDay},  {280229, kDateValid}, {261301, kBadMonth},
      {0, kBadMonth},  // year 00, month 00: no date is no valid date
  };
  for (const auto& c : cases) EXPECT_EQ(FnChkDat(c.date), c.code) << c.date;
  EXPECT_EQ(RoutineName(), "FnChkDat");
}

TEST(FnChkDat, TheOldRangeRefusesTheYearsBelow78) {
  const YearsOf1900sOnly old_range;
  const struct {
    double date;
    int code;
  } cases[] = {
      {770101, kBadYear}, {0, kBadYear}, {101, kBadYear}, {261230, kBadYear},
      {780101, kDateValid}, {991231, kDateValid}, {840229, kDateValid}, {850229, kBadDay},
  };
  for (const auto& c : cases) EXPECT_EQ(FnChkDat(c.date), c.code) << c.date;
}

TEST(CenturyWindow, YearsAndTheOrderOfDatesOverTheBoundaries) {
  const struct {
    int yy, full;
  } years[] = {{78, 1978}, {85, 1985}, {99, 1999}, {0, 2000}, {26, 2026}, {77, 2077}};
  for (const auto& y : years) {
    EXPECT_EQ(FullYear(y.yy), y.full) << y.yy;
    EXPECT_TRUE(YearAccepted(y.yy)) << y.yy;
  }
  for (double bad : {-1.0, 100.0, 1985.0}) EXPECT_FALSE(YearAccepted(bad)) << bad;

  // Each date comes before the next one in time, whatever their numbers.
  const double in_time[] = {0, 780101, 851231, 991231, 101, 102, 261230, 771231};
  for (std::size_t i = 1; i < std::size(in_time); ++i) {
    EXPECT_LT(DateOrder(in_time[i - 1]), DateOrder(in_time[i])) << in_time[i - 1] << " " << in_time[i];
  }
  EXPECT_EQ(DateOrder(851231), 851231);  // 1978-1999 keep their numbers
  EXPECT_EQ(DateOrder(261230), 1261230);

  const YearsOf1900sOnly old_range;
  for (int yy : {78, 99}) EXPECT_TRUE(YearAccepted(yy)) << yy;
  for (int yy : {0, 26, 77}) EXPECT_FALSE(YearAccepted(yy)) << yy;
}

TEST(NextDay, MonthYearAndCenturyEnds) {
  const struct {
    double date, next;
  } cases[] = {
      {841231, 850101}, {840228, 840229}, {850228, 850301}, {840229, 840301}, {991231, 101},
      {850131, 850201}, {850430, 850501}, {850930, 851001}, {850315, 850316}, {851130, 851201},
      {851031, 851101}, {1231, 10101},  // year 00 is a leap year: 000228 -> 000229
      {228, 229},       {260228, 260301}, {261231, 270101},
      // The last day of the window is followed by 01/01/78, which the window reads as 1978:
      // it orders before, so no period can run on past 2077.
      {771231, 780101},
  };
  for (const auto& c : cases) EXPECT_EQ(NextDay(c.date), c.next) << c.date;
  EXPECT_GT(DateOrder(NextDay(991231)), DateOrder(991231));
  EXPECT_LT(DateOrder(NextDay(771231)), DateOrder(771231));
}

// While the year is unknown February is allowed its leap length of 29, but the limits that need no
// year already hold.
TEST(DayAllowed, YearKnownAndYearTypedLater) {
  EXPECT_TRUE(DayAllowed(29, 2, std::nullopt));  // the year is still empty
  EXPECT_FALSE(DayAllowed(29, 2, 85));           // rejected as soon as 85 is typed
  EXPECT_TRUE(DayAllowed(29, 2, 84));
  EXPECT_TRUE(DayAllowed(28, 2, 85));
  EXPECT_FALSE(DayAllowed(30, 2, std::nullopt));
  for (int month : {4, 6, 9, 11}) {
    EXPECT_TRUE(DayAllowed(30, month, 85)) << month;
    EXPECT_FALSE(DayAllowed(31, month, std::nullopt)) << month;
  }
  for (int month : {1, 3, 5, 7, 8, 10, 12}) EXPECT_TRUE(DayAllowed(31, month, 85)) << month;
  EXPECT_FALSE(DayAllowed(0, 1, std::nullopt));
  EXPECT_FALSE(DayAllowed(32, 1, std::nullopt));
  EXPECT_FALSE(DayAllowed(-1, 1, 85));
}

TEST(FnPeriod, PeriodsAndTheirBounds) {
  const PeriodTable t = ThreeOpen();
  const struct {
    double date;
    int period;
  } cases[] = {
      {850101, 1}, {850115, 1}, {850131, 1}, {850201, 2}, {850228, 2}, {850301, 3}, {850331, 3},
      {850401, 0},  // period 4 is not open
      {841231, 0}, {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(fnPeriod(c.date, t), c.period) << c.date;
  EXPECT_EQ(RoutineName(), "fnPeriod");

  // The copy still holds March, but with two open periods the last accepted date is PeriodEnd(2),
  // 850228.
  PeriodTable two = t;
  two.OpenPeriods = 2;
  EXPECT_EQ(fnPeriod(850228, two), 2);
  EXPECT_EQ(fnPeriod(850301, two), 0);  // the day after PeriodEnd(2)

  // Periods cover the dates after the previous end: a gap before PeriodStart(p) belongs to p.
  PeriodTable gap = t;
  // 850205 lies after PeriodEnd(1), 850131, and before the changed start 850210, yet it belongs to
  // period 2.
  gap.PeriodStart[2] = 850210;
  EXPECT_EQ(fnPeriod(850205, gap), 2);
}

TEST(FnPeriod, PeriodsThatStraddle2000) {
  PeriodTable t;
  t.MultiplePeriods = true;
  t.OpenPeriods = 3;
  t.PeriodStart[1] = 991101;
  t.PeriodEnd[1] = 991130;
  t.PeriodStart[2] = 991201;
  t.PeriodEnd[2] = 991231;
  t.PeriodStart[3] = 101;
  t.PeriodEnd[3] = 131;
  const struct {
    double date;
    int period;
  } cases[] = {
      {991101, 1}, {991130, 1}, {991201, 2}, {991231, 2}, {101, 3}, {115, 3}, {131, 3},
      {201, 0}, {991031, 0}, {0, 0}, {851215, 0}, {780101, 0}, {771231, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(fnPeriod(c.date, t), c.period) << c.date;

  // A year of this century through and through.
  PeriodTable y26;
  y26.MultiplePeriods = true;
  y26.OpenPeriods = 2;
  y26.PeriodStart[1] = 260101;
  y26.PeriodEnd[1] = 260630;
  y26.PeriodStart[2] = 260701;
  y26.PeriodEnd[2] = 261231;
  EXPECT_EQ(fnPeriod(260315, y26), 1);
  EXPECT_EQ(fnPeriod(261230, y26), 2);
  EXPECT_EQ(fnPeriod(270101, y26), 0);
  EXPECT_EQ(fnPeriod(991231, y26), 0);  // 1999, before the periods
  EXPECT_EQ(ValidDatesMessage(y26), "Valid Dates Begin On 01/01/26 And End On 12/31/26");
}

// A span found for one date answers for others as fnPeriod does: every date it holds is in its
// period, and the date it was found for is in it whenever that date is in a period.
TEST(FnPeriod, ASpanHoldsOnlyDatesOfItsPeriod) {
  PeriodTable single;  // MultiplePeriods false: every date is in period 1
  PeriodTable none = ThreeOpen();
  none.OpenPeriods = 0;
  PeriodTable two = ThreeOpen();
  two.OpenPeriods = 2;
  PeriodTable gap = ThreeOpen();
  gap.PeriodStart[2] = 850210;
  PeriodTable backwards = ThreeOpen();  // an end before the one of the period before it
  backwards.PeriodEnd[2] = 850115;
  PeriodTable straddle;
  straddle.MultiplePeriods = true;
  straddle.OpenPeriods = 3;
  straddle.PeriodStart[1] = 991101;
  straddle.PeriodEnd[1] = 991130;
  straddle.PeriodEnd[2] = 991231;
  straddle.PeriodEnd[3] = 131;
  const PeriodTable tables[] = {single, none, ThreeOpen(), two, gap, backwards, straddle};
  const double dates[] = {0,      101,    115,    131,    132,    771231, 780101, 841231, 850101,
                          850114, 850115, 850116, 850131, 850201, 850205, 850210, 850228, 850301,
                          850331, 850401, 851215, 991031, 991101, 991130, 991201, 991231};
  for (size_t k = 0; k < std::size(tables); ++k) {
    for (double date : dates) {
      const PeriodSpan span = PeriodSpanOf(date, tables[k]);
      EXPECT_EQ(span.period, fnPeriod(date, tables[k])) << "table " << k << ", " << date;
      EXPECT_EQ(span.Holds(date), span.period != 0) << "table " << k << ", " << date;
      for (double other : dates) {
        if (!span.Holds(other)) continue;
        EXPECT_EQ(fnPeriod(other, tables[k]), span.period) << "table " << k << ", " << date << " / " << other;
      }
    }
  }
  EXPECT_EQ(RoutineName(), "fnPeriod");
  PeriodTable damaged = ThreeOpen();
  damaged.OpenPeriods = 5;
  try {
    PeriodSpanOf(850101, damaged);
    ADD_FAILURE() << "no error for a damaged table";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), 9);  // Subscript out of range
  }
}

// With MultiplePeriods false the bounds are ignored, and even 0 or a negative date gives period 1.
TEST(FnPeriod, SinglePeriodAndNoOpenPeriod) {
  PeriodTable single;  // MultiplePeriods false
  for (double date : {0.0, 850101.0, 991231.0, -5.0}) EXPECT_EQ(fnPeriod(date, single), 1) << date;

  PeriodTable none;
  none.MultiplePeriods = true;
  none.OpenPeriods = 0;
  // Date 0 equals this start, so it is the zero OpenPeriods that must keep the result at 0.
  none.PeriodStart[1] = 0;  // a new company's file holds zeros
  for (double date : {0.0, 850101.0}) EXPECT_EQ(fnPeriod(date, none), 0) << date;
  EXPECT_TRUE(NoOpenPeriod(none));
  EXPECT_FALSE(NoOpenPeriod(ThreeOpen()));
  EXPECT_FALSE(NoOpenPeriod(single));
  EXPECT_EQ(kNoOpenPeriodMessage, "You Must First Open a New Accounting Period");
}

// A count of 0 is legal and means no open period; 5 and -1 must raise the BASIC error instead of
// indexing the table.
TEST(FnPeriod, DamagedOpenPeriodsIsSubscriptOutOfRange) {
  for (int open : {5, -1}) {
    PeriodTable t = ThreeOpen();
    t.OpenPeriods = open;
    try {
      fnPeriod(850101, t);
      // ADD_FAILURE lets the loop go on to the next count, where FAIL would leave the test.
      ADD_FAILURE() << "no error for " << open;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), 9);  // Subscript out of range
    }
  }
}

// The upper bound follows OpenPeriods: with 3 it is PeriodEnd(3), and after the change to 1 it is
// PeriodEnd(1).
TEST(RangeMessages, FirstDayOfPeriodOneToLastDayOfTheLastOpenPeriod) {
  PeriodTable t = ThreeOpen();
  EXPECT_EQ(ValidDatesMessage(t), "Valid Dates Begin On 01/01/85 And End On 03/31/85");
  EXPECT_EQ(AsOfDateRangeMessage(t), "As-of Date Must Be Within 01/01/85 And 03/31/85");
  t.OpenPeriods = 1;
  t.PeriodStart[1] = 50105;
  t.PeriodEnd[1] = 50131;
  EXPECT_EQ(ValidDatesMessage(t), "Valid Dates Begin On 01/05/05 And End On 01/31/05");
}

// The year, month and day are picked by position and joined before they are read as a number, so
// blanks inside shorten the result: 85, " 3" and " 5" give 8535, not 850305.
TEST(DateText, BetweenTextAndNumber) {
  EXPECT_EQ(DateTextToNumber("03/31/85"), 850331);
  EXPECT_EQ(DateTextToNumber("01/05/05"), 50105);
  EXPECT_EQ(DateTextToNumber("12/31/99"), 991231);
  EXPECT_EQ(DateTextToNumber("  /  /  "), 0);
  EXPECT_EQ(DateTextToNumber(" 3/ 5/85"), 8535);  // VAL skips the blanks: "85 3 5"
  EXPECT_EQ(DateTextToNumber("03/31"), 331);       // short text: no year digits
  EXPECT_EQ(DateTextToNumber(""), 0);
  // 50105 and 101 lose leading zeros as numbers, so the way back must pad them to six digits
  // again.
  for (double date : {850331.0, 50105.0, 101.0, 991231.0}) {
    EXPECT_EQ(DateTextToNumber(DateNumberToText(date)), date) << date;
  }
  EXPECT_EQ(DateNumberToText(850331), "03/31/85");
}

}  // namespace
