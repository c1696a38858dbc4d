// The external entries reader: line kinds, every check and error code in its order, the place
// of the error, and outside input of any shape.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/external_entries_file.h"
#include "common/subsidiary_kinds.h"
#include "platform/text_items.h"
#include "tests/harness/year_range.h"

namespace {

using common::ExternalEntriesReader;
using common::ExternalEntry;
using Outcome = ExternalEntriesReader::Outcome;

// Stands in for a file on disk: both calls go to one TextItemReader over the bytes, so the place
// reached by ReadLine is the one AtEnd judges.
class MemoryLines : public common::LineSource {
 public:
  explicit MemoryLines(std::string_view bytes) : reader_(bytes) {}
  bool AtEnd() override { return reader_.AtEnd(); }
  std::string ReadLine() override { return reader_.ReadLine(); }

 private:
  platform::TextItemReader reader_;
};

// Periods January and February-March 1985; the accounts of the company of the screen tests.
class FakeChecks : public common::EntryChecks {
 public:
  // Dates are compared as plain yymmdd numbers, not as calendar days, so 850231 falls between
  // 850201 and 850331 and gets period 2. The result 0 means that no open period holds the date,
  // which the reader reports as 102.
  int PeriodOf(double date) const override {
    if (date >= 850101 && date <= 850131) return 1;
    if (date >= 850201 && date <= 850331) return 2;
    return 0;
  }
  // An account in range but absent from this set, such as 3000, leads to error 103.
  bool InGeneralLedger(int account) const override { return accounts.count(account) != 0; }
  // The result 0 marks an account without a section of its own. InKindSection has no branch for 0,
  // so a nonzero link on account 1000 finds nothing and ends in 104.
  int KindOf(int account) const override {
    return account == 1200 ? 1 : account == 2100 ? 2 : account == 5100 ? 3 : 0;
  }
  bool InKindSection(int kind, int number) const override {
    if (kind == 1) return number == 123 || number == 200;
    if (kind == 2) return number == 77;
    if (kind == 3) return number == 5;
    return false;
  }
  std::set<int> accounts{1000, 1100, 1200, 2100, 4000, 5100};
};

// Every line gets its CR LF, the last one too. The test of a missing last line end relies on this
// when it cuts two characters off.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// A good entry: 1000 debit 12.50 (written in units), 4000 credit 1250 cents, one text line.
const std::string kGood = Lines({"1", "15", "85", "2", "1", "1000", "0", "12.5", "4000", "", "-1250", "Sales"});

// The entries read before the end or the first error, then the reader's state as it stood after
// the last call.
struct Result {
  std::vector<ExternalEntry> entries;
  Outcome outcome = Outcome::kEnd;
  int code = 0;
  long record = 0, entry = 0, line = 0;
  std::string last;
};

// Reads until the first outcome other than kEntry. One ExternalEntry serves all calls, so anything
// left over from an earlier entry would show in the copy of the next one.
Result ReadAll(std::string_view bytes) {
  MemoryLines lines(bytes);
  FakeChecks checks;
  ExternalEntriesReader reader(lines, checks);
  Result r;
  ExternalEntry e;
  while ((r.outcome = reader.ReadEntry(e)) == Outcome::kEntry) r.entries.push_back(e);
  r.code = reader.ImportError();
  r.record = reader.RecordNumber();
  r.entry = reader.EntryCount();
  r.line = reader.EntryLine();
  r.last = reader.LastLine();
  return r;
}

// An entry is a run of lines: month, day, year, number of ledger lines, number of text lines (0 or
// 1), then account, link and amount for each ledger line, then the text. The amounts must add up
// to zero.
TEST(ExternalEntriesReader, GoodEntriesBecomeJournalEntries) {
  const Result r = ReadAll(kGood + Lines({"2", "31", "85", "2", "0", "1200", "c123", "-7.5", "5100", "E5", "750"}));
  ASSERT_EQ(r.outcome, Outcome::kEnd);
  ASSERT_EQ(r.entries.size(), 2u);
  const ExternalEntry& a = r.entries[0];
  // 85 * 10000 + 1 * 100 + 15 = 850115.
  EXPECT_EQ(a.date, 850115);
  ASSERT_EQ(a.line_count, 2);
  EXPECT_EQ(a.lines[0].Account, 1000);
  EXPECT_EQ(a.lines[0].Link, 0);
  // The point makes "12.5" units, hence 1250 cents. The credit "-1250" has no point and is taken
  // as cents already, so the two cancel.
  EXPECT_EQ(a.lines[0].Amount, 1250);
  EXPECT_EQ(a.lines[1].Account, 4000);
  EXPECT_EQ(a.lines[1].Amount, -1250);
  // The reader puts its own heading first and closes each line of text with \x14. With no text
  // line, as in the second entry, just the heading and its \x14 remain.
  EXPECT_EQ(a.text, "** External Entry **\x14Sales\x14");
  // February 31 passes: only 1..31 is checked, and the date lies in an open period.
  const ExternalEntry& b = r.entries[1];
  EXPECT_EQ(b.date, 850231);
  // The letter, here in lower case, is checked against the account's kind and dropped. The number
  // 123 must then be in the section of kind 1.
  EXPECT_EQ(b.lines[0].Link, 123);
  EXPECT_EQ(b.lines[0].Amount, -750);
  EXPECT_EQ(b.lines[1].Link, 5);
  EXPECT_EQ(b.text, "** External Entry **\x14");
}

TEST(ExternalEntriesReader, AmountsAreCentsOrUnitsWithAPointAndNeverFractionsOfACent) {
  struct Case {
    const char* line;
    bool refused;  // with 102
    double cents;
  };
  // Without a point the exponent form counts cents: "125E-2" is 1.25 cents and refused, while
  // "1.5E3" is 1500 units. "0.29" times 100 is slightly below 29 in binary, so cutting off instead
  // of rounding would give 28.
  const Case cases[] = {
      {"12.5", false, 1250},   {"1250", false, 1250},  {"-12.50", false, -1250},
      {"0.29", false, 29},     {".07", false, 7},      {"1.5E3", false, 150000},
      {"+3", false, 3},        {"12.340", false, 1234}, {"99999999999", false, 99999999999},
      {"12.345", true, 0},     {"0.001", true, 0},     {"125E-2", true, 0},
      {"1E12", true, 0},       {"1e400", true, 0},     {"-100000000000.5", true, 0},
  };
  for (const Case& c : cases) {
    // The amount is the eighth and last line of this entry. A refused amount gives 102 there, and
    // an accepted one gets as far as the balance check and its 105.
    const Result r = ReadAll(Lines({"1", "15", "85", "1", "0", "1000", "0", c.line}));
    if (c.refused) {
      EXPECT_EQ(r.code, 102) << c.line;
      EXPECT_EQ(r.last, c.line);
    } else {
      // One line never balances, unless the amount is zero: the reading reaches the balance.
      EXPECT_EQ(r.code, 105) << c.line;
      const std::string line(c.line);
      // Turns the sign in the text itself, so the same spelling is read once as debit and once as
      // credit: "-12.50" becomes "12.50", "+3" becomes "-3", ".07" becomes "-.07".
      const std::string credit = line[0] == '-' ? line.substr(1) : line[0] == '+' ? "-" + line.substr(1) : "-" + line;
      const std::string file = Lines({"1", "15", "85", "2", "0", "1000", "0", line, "4000", "0", credit});
      MemoryLines lines(file);
      FakeChecks checks;
      ExternalEntriesReader reader(lines, checks);
      ExternalEntry e;
      ASSERT_EQ(reader.ReadEntry(e), Outcome::kEntry) << c.line << " " << reader.ImportError();
      // An exact comparison of doubles on purpose: a leftover fraction of a cent must fail here.
      EXPECT_EQ(e.lines[0].Amount, c.cents) << c.line;
      EXPECT_EQ(e.lines[1].Amount, -c.cents) << c.line;
    }
  }
}

struct ErrorCase {
  std::string file;
  int code;
  long record, entry, line;
  std::string last;
};

// The codes: 102 a number out of range or not whole, 103 an unknown account, 104 a link that does
// not fit the account, 105 no balance, 106 a text too long, 107 not a number, 108 the end inside
// an entry, 109 an empty file.
TEST(ExternalEntriesReader, EveryErrorIsReportedWithItsPlace) {
  const auto entry = [](std::initializer_list<std::string> lines) { return Lines(lines); };
  const ErrorCase cases[] = {
      {"", 109, 0, 1, 0, " "},
      {entry({"1", "15", "85"}), 108, 3, 1, 3, " "},
      {kGood + entry({"1", "15"}), 108, 14, 2, 2, " "},
      {entry({"13"}), 102, 1, 1, 1, "13"},
      {entry({"0"}), 102, 1, 1, 1, "0"},
      {entry({"x"}), 107, 1, 1, 1, "x"},
      {entry({""}), 107, 1, 1, 1, ""},
      {entry({"--5"}), 107, 1, 1, 1, "--5"},
      {entry({"1e400"}), 102, 1, 1, 1, "1e400"},
      {entry({"1.5"}), 102, 1, 1, 1, "1.5"},
      {entry({"1", "32"}), 102, 2, 1, 2, "32"},
      {entry({"1", "15", "78"}), 102, 3, 1, 3, "78"},
      {entry({"1", "15", "100"}), 102, 3, 1, 3, "100"},
      {entry({"4", "1", "85", "1"}), 102, 3, 1, 3, "85"},  // outside the periods
      {entry({"1", "15", "85", "0"}), 102, 4, 1, 4, "0"},
      {entry({"1", "15", "85", "19"}), 102, 4, 1, 4, "19"},
      {entry({"1", "15", "85", "1", "7"}), 102, 5, 1, 5, "7"},
      {entry({"1", "15", "85", "1", "0", "999"}), 102, 6, 1, 6, "999"},
      {entry({"1", "15", "85", "1", "0", "3000"}), 103, 6, 1, 6, "3000"},
      {entry({"1", "15", "85", "1", "0", "1200", "V123"}), 104, 7, 1, 7, "123"},
      {entry({"1", "15", "85", "1", "0", "1200", "123"}), 104, 7, 1, 7, "23"},  // the letter would be 1
      {entry({"1", "15", "85", "1", "0", "1200", "5"}), 104, 7, 1, 7, "5"},      // one character: no letter
      {entry({"1", "15", "85", "1", "0", "1200", "C999"}), 104, 7, 1, 7, "999"},
      {entry({"1", "15", "85", "1", "0", "1200", "C10000"}), 102, 7, 1, 7, "10000"},
      {entry({"1", "15", "85", "1", "0", "1200", "C-5"}), 102, 7, 1, 7, "-5"},
      {entry({"1", "15", "85", "1", "0", "1200", "Cx"}), 107, 7, 1, 7, "x"},
      {entry({"1", "15", "85", "1", "0", "1000", "C5"}), 104, 7, 1, 7, "5"},     // not a special account
      {entry({"1", "15", "85", "1", "0", "1000", "0", "--5"}), 107, 8, 1, 8, "--5"},
      {entry({"1", "15", "85", "1", "0", "1000", "0", "5"}), 105, 8, 1, 8, "5"},
      {entry({"1", "15", "85", "2", "1", "1000", "0", "5", "4000", "0", "-5", std::string(36, 'x')}), 106, 12, 1, 12,
       std::string(36, 'x')},
      {kGood + kGood + entry({"1", "15", "85", "1", "0", "3000"}), 103, 30, 3, 6, "3000"},
  };
  for (const ErrorCase& c : cases) {
    const Result r = ReadAll(c.file);
    EXPECT_EQ(r.outcome, Outcome::kError) << c.file;
    EXPECT_EQ(r.code, c.code) << c.file;
    EXPECT_EQ(r.record, c.record) << c.file;
    EXPECT_EQ(r.entry, c.entry) << c.file;
    EXPECT_EQ(r.line, c.line) << c.file;
    // The last line is a single blank when the input ran out. For a link it lacks the leading
    // letter, so "V123" is reported as "123"; a link of one character is kept whole.
    EXPECT_EQ(r.last, c.last) << c.file;
  }
}

TEST(ExternalEntriesReader, EighteenLinesAreTheMostAndThirtyFiveCharactersTheLongestText) {
  std::string file = Lines({"1", "15", "85", "18", "1"});
  // Seventeen debits of 1 cent against the one credit of 17 make the entry balance at the full 18
  // lines. The cases with 19 lines and with 36 characters in the table of errors are the other
  // side of both limits.
  for (int i = 0; i < 17; ++i) file += Lines({"1000", "0", "1"});
  file += Lines({"4000", "0", "-17", std::string(35, 't')});
  const Result r = ReadAll(file);
  ASSERT_EQ(r.outcome, Outcome::kEnd) << r.code;
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.entries[0].line_count, 18);
  EXPECT_EQ(r.entries[0].text, "** External Entry **\x14" + std::string(35, 't') + "\x14");
}

TEST(ExternalEntriesReader, OutsideInputOfAnyShapeEndsInAnErrorCode) {
  // Binary bytes, a line far longer than a line may be, a missing last line end, Ctrl-Z.
  EXPECT_EQ(ReadAll(std::string("\x01\x02\xff\x00zz", 6)).code, 107);
  // The first 255 sevens still form a finite double, so the month fails by its range (102) and not
  // as something that is no number (107).
  EXPECT_EQ(ReadAll(std::string(100000, '7')).code, 102);  // read as 255-character lines
  EXPECT_EQ(ReadAll(kGood.substr(0, kGood.size() - 2)).outcome, Outcome::kEnd);
  // Ctrl-Z ends the input. If the reader went on, "garbage" would be taken as the month of a
  // second entry and give 107.
  EXPECT_EQ(ReadAll(kGood + "\x1a" + "garbage").outcome, Outcome::kEnd);
  const Result r = ReadAll(Lines({"1", "15", "85", "1", "0", "1000", "0", std::string(300, '1')}));
  EXPECT_EQ(r.code, 102);
  EXPECT_EQ(r.last.size(), 255u);
}

}  // namespace

namespace {

// Periods that straddle 2000 and run on into 2026, through the periods' own rule.
class CenturyChecks : public FakeChecks {
 public:
  // Without multiple periods every date is of the one period: only the year check is left.
  explicit CenturyChecks(bool multiple_periods = true) {
    periods_.MultiplePeriods = multiple_periods;
    periods_.OpenPeriods = 3;
    // Periods count from 1, the rows of this table from 0. Dates of 2000 lose their leading zeros:
    // 101 is January 1, 2000, and 201 is February 1. As plain numbers they are smaller than
    // 991231, so the order of the periods can't be seen by comparing them directly.
    const double bounds[][2] = {{991201, 991231}, {101, 131}, {201, 261231}};
    for (int p = 1; p <= 3; ++p) {
      periods_.PeriodStart[p] = bounds[p - 1][0];
      periods_.PeriodEnd[p] = bounds[p - 1][1];
    }
  }
  // Replaces the fixed 1985 periods; the accounts and their sections still come from FakeChecks.
  int PeriodOf(double date) const override { return common::fnPeriod(date, periods_); }

 private:
  common::PeriodTable periods_;
};

// The year line of one entry: the date read, or the error code.
struct YearOutcome {
  double date = 0;
  int code = 0;
};
// All but the year is fixed and valid, and 5 against -5 balances, so a refusal comes from the year
// or from the period of January 15.
YearOutcome ReadYear(const std::string& year, bool multiple_periods = true) {
  const std::string file = Lines({"1", "15", year, "2", "0", "1000", "0", "5", "4000", "0", "-5"});
  MemoryLines lines(file);
  CenturyChecks checks(multiple_periods);
  ExternalEntriesReader reader(lines, checks);
  ExternalEntry e;
  YearOutcome out;
  // The date stays 0 when the entry is refused, which is why the refused years are listed with
  // date 0.
  if (reader.ReadEntry(e) == Outcome::kEntry) out.date = e.date;
  out.code = reader.ImportError();
  return out;
}

TEST(ExternalEntriesReader, YearsOfTheCenturyWindow) {
  const struct {
    const char* year;
    double date;
    int code;
  } cases[] = {
      {"00", 115, 0},      {"0", 115, 0},       {"26", 260115, 0},
      {"78", 0, 102},      // refused here as it always was
      {"77", 0, 102},      // a year of the window, but outside the periods
      {"99", 0, 102},      // 01/15/99 is before the periods
      {"100", 0, 102},     {"-1", 0, 102},
  };
  for (const auto& c : cases) {
    const YearOutcome r = ReadYear(c.year);
    EXPECT_EQ(r.date, c.date) << c.year;
    EXPECT_EQ(r.code, c.code) << c.year;
  }

  // Without multiple periods no period refuses a date: the year 78 is still refused, and the
  // years on both sides of it are taken.
  const struct {
    const char* year;
    double date;
    int code;
  } single[] = {{"78", 0, 102}, {"77", 770115, 0}, {"79", 790115, 0}, {"99", 990115, 0}, {"00", 115, 0}};
  for (const auto& c : single) {
    const YearOutcome r = ReadYear(c.year, false);
    EXPECT_EQ(r.date, c.date) << c.year << " without multiple periods";
    EXPECT_EQ(r.code, c.code) << c.year << " without multiple periods";
  }

  // From here on 00 and 26 are refused, though the same periods took them above, so the checks of
  // the wider range must come first. The object needs a name: a temporary would be gone before the
  // loop.
  const testing_support::YearsOf1900sOnly old_range;
  for (const char* year : {"00", "26"}) EXPECT_EQ(ReadYear(year).code, 102) << year;
  EXPECT_EQ(ReadYear("78", false).code, 102);
}

}  // namespace
