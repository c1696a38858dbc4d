// The general journal screen (command 16): dates, lines, subsidiary numbers, the total, the
// explanation, the save, and the next entry.
#include <gtest/gtest.h>

#include "common/area.h"
#include "common/mbf.h"
#include "common/status_files.h"
#include "entry/booking.h"
#include "tests/harness/year_range.h"
#include "tests/screen/general_journal/book_fixture.h"

namespace book_test {
namespace {

class GeneralJournal : public BookTest {
 protected:
  // Types each burst separately (an Escape must end its burst to count as the key).
  void Type(std::initializer_list<std::string> bursts) {
    for (const auto& b : bursts) machine().Type(b);
  }
  std::string Journal1() { return Read("G-ACMECO.J1"); }
};

TEST_F(GeneralJournal, BalancedEntryIsSavedByteForByteAndTheNextEntryStartsAtItsFirstAccount) {
  Type({"1\r15\r85\r", "1000\r1250\r", "4000\r1250-\r", "\r", "Monthly sales\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));

  // The journal batch file of period 1 holds exactly the entry, numbered 58.
  const std::string expected =
      EntryBytes(6, 850115, "58", {{1000, 0, 1250}, {4000, 0, -1250}}, "Monthly sales\x14");
  EXPECT_EQ(Journal1(), expected);
  // Header: type 6, date 850115 as a single, reference "58" blank-padded, N = 1, T = 1.
  ASSERT_EQ(expected.size(), 4u * 17);
  EXPECT_EQ(expected[0], '\x06');
  const auto date = common::EncodeMbfSingle(850115);
  EXPECT_EQ(expected.substr(1, 4), std::string(date.begin(), date.end()));
  EXPECT_EQ(expected.substr(5, 8), "58      ");
  EXPECT_EQ(expected[13], '\x01');
  EXPECT_EQ(expected[15], '\x01');
  EXPECT_EQ(static_cast<uint8_t>(expected[17]), 0x81);
  EXPECT_EQ(static_cast<uint8_t>(expected[34]), 0x82);
  EXPECT_EQ(expected.substr(3 * 17, 17), std::string("\0Monthly sales\x14  ", 17));

  const auto s = StatusOnDisk();
  EXPECT_EQ(s.StatusValue[common::kLastEntryNumber], 58);
  const auto s2 = Status2OnDisk();
  EXPECT_EQ(s2.JournalRecords[1], 4);
  EXPECT_EQ(s2.JournalLines[1], 2);
  EXPECT_EQ(s2.JournalEntries[1], 1);
  EXPECT_EQ(s2.JournalUsed[1], 1);

  // The next screen: JE# 59, the same date, the account prompt waiting.
  EXPECT_EQ(Row(2), "          Month:01         Day:15         Year:85         JE#:59");
  EXPECT_NE(Row(7).find(" Enter Account "), std::string::npos);
  EXPECT_EQ(Row(7).substr(42), "Total $           .00");
}

TEST_F(GeneralJournal, EndOnTheFirstAccountOfTheNextEntryChainsToTheDispatcher) {
  Type({"1\r15\r85\r", "1000\r1250\r", "4000\r1250-\r", "\r", "\r", "Y\r", kEsc});
  ASSERT_TRUE(Run(16));
  EXPECT_EQ(ending_, general_journal::Ending::kEnd);
  const common::ProgramEnd end = Finish();
  EXPECT_EQ(end.kind, common::ProgramEnd::kChain);
  EXPECT_EQ(end.code, "NXT");
  EXPECT_FALSE(end.cut_queue) << "END keeps the queue";
  // An entry without explanation: header and two lines, no text record.
  EXPECT_EQ(Journal1(), EntryBytes(6, 850115, "58", {{1000, 0, 1250}, {4000, 0, -1250}}, ""));
}

TEST_F(GeneralJournal, FlushOnTheMonthCutsTheQueue) {
  Type({F(2)});
  ASSERT_TRUE(Run(16));
  EXPECT_EQ(ending_, general_journal::Ending::kFlush);
  const common::ProgramEnd end = Finish();
  EXPECT_EQ(end.code, "NXT");
  EXPECT_TRUE(end.cut_queue);
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
}

TEST_F(GeneralJournal, UnbalancedEntryIsRefusedUntilItBalances) {
  // One cent left: "Balance Must Be Zero", and the account is asked again.
  Type({"1\r15\r85\r", "1000\r1250\r", "4000\r1249-\r", "\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find("Balance Must Be Zero"), std::string::npos) << ScreenText();
  EXPECT_EQ(Row(9).substr(42), "Total $           .01");
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
}

TEST_F(GeneralJournal, FinishingWithoutAnyLineIsRefused) {
  Type({"1\r15\r85\r", "\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find("Invalid Account Number"), std::string::npos) << ScreenText();
}

TEST_F(GeneralJournal, SubsidiaryNumbersFollowTheSpecialAccounts) {
  // 1200 (receivables) asks a customer number on the row under the account.
  Type({"1\r15\r85\r", "1200\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Row(8).substr(10), " Enter Customer Number");
  EXPECT_EQ(Row(5).substr(16), "C");

  Type({"1\r15\r85\r", "1200\r", "999\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find("Invalid Customer Number"), std::string::npos) << ScreenText();
}

TEST_F(GeneralJournal, LinesCarryTheSubsidiaryNumbers) {
  Type({"1\r15\r85\r", "1200\r123\r1250\r", "2100\r\r", "300-\r", "5100\r5\r950-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Journal1(),
            EntryBytes(6, 850115, "58", {{1200, 123, 1250}, {2100, 0, -300}, {5100, 5, -950}}, ""));
}

TEST_F(GeneralJournal, AVendorSkippedWithEnterTakesItsAmountOnTheAccountRow) {
  Type({"1\r15\r85\r", "2100\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Row(8).substr(10), " Enter Vendor Number");
  Type({"1\r15\r85\r", "2100\r", "\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Row(4), "          2100  Payables                        $           .00");
  EXPECT_EQ(Row(5), "");
}

TEST_F(GeneralJournal, SixLinesWithCustomersFillTheTwelveRows) {
  std::string keys = "1\r15\r85\r";
  for (int i = 0; i < 6; ++i) keys += "1200\r123\r1\r";
  keys += "1000\r";
  Type({keys});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find("Too Many Entries"), std::string::npos) << ScreenText();
  EXPECT_EQ(Row(15).substr(16), "C123-Best Customer Inc          $           .01");
}

TEST_F(GeneralJournal, BackspaceOnAnEmptyAmountReturnsToTheSubsidiaryNumberWhenTheLineHasOne) {
  Type({"1\r15\r85\r", "1200\r123\r", kBack});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Row(8).substr(10), " Enter Customer Number") << ScreenText();

  Type({"1\r15\r85\r", "1000\r", kBack});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Row(7).substr(10, 15), " Enter Account ") << ScreenText();
}

TEST_F(GeneralJournal, BackspaceFromTheFirstAccountLeadsToTheEntryNumberAndThroughTheDate) {
  // Back to the entry number, which is typed anew: the entry is saved under it. The next entry
  // starts at its first account; from there back through the entry number, the year, the day
  // and the month, which are typed again (a day in period 2), and the number with them.
  Type({"1\r15\r85\r", kBack, "200\r", "1000\r5\r", "4000\r5-\r", "\r", "\r", "Y\r", kBack, kBack, kBack, kBack,
        "2\r", "3\r", "85\r", "201\r", "1000\r6\r", "4000\r6-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Journal1(), EntryBytes(6, 850115, "200", {{1000, 0, 5}, {4000, 0, -5}}, ""));
  EXPECT_EQ(Read("G-ACMECO.J2"), EntryBytes(6, 850203, "201", {{1000, 0, 6}, {4000, 0, -6}}, ""));
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 201);
  EXPECT_EQ(Row(2).substr(58), "JE#:202");
}

TEST_F(GeneralJournal, BackspaceToTheEntryNumberKeepsTheProposalForEnter) {
  Type({"1\r15\r85\r", kBack});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Row(2).substr(58), "JE#:58");
  Type({"1\r15\r85\r", kBack, "\r", "1000\r5\r", "4000\r5-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Journal1(), EntryBytes(6, 850115, "58", {{1000, 0, 5}, {4000, 0, -5}}, ""));
  EXPECT_EQ(Row(2).substr(58), "JE#:59");
}

TEST_F(GeneralJournal, AnEntryNumberAbove99999IsAskedFor) {
  CompanySetup c;
  c.last_entry_number = 99999;
  WriteCompany(c);
  Type({"1\r15\r85\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Row(2).substr(58), "JE#:");
  EXPECT_NE(Row(24).find("Invalid Journal Entry Number"), std::string::npos) << ScreenText();

  Type({"1\r15\r85\r", "\r", "5\r", "1000\r5\r", "4000\r5-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Journal1(), EntryBytes(6, 850115, "5", {{1000, 0, 5}, {4000, 0, -5}}, ""));
}

struct DateCase {
  const char* keys;
  const char* message;
};

TEST_F(GeneralJournal, DateFieldsAreCheckedAsTheyAreTyped) {
  const DateCase cases[] = {
      {"13\r", "Invalid Month"},
      {"0\r", "Invalid Month"},
      {"4\r31\r", "Invalid Day"},
      {"2\r30\r", "Invalid Day"},
      {"2\r29\r85\r", "Invalid Day"},  // accepted while the year is unknown, refused with it
      // Years of the century window pass the year check and meet the period check.
      {"1\r15\r77\r", "Valid Dates Begin On"},
      {"1\r15\r78\r", "Valid Dates Begin On"},  // the window's first year, 1978
      {"1\r15\r00\r", "Valid Dates Begin On"},
      {"1\r15\r26\r", "Valid Dates Begin On"},
      {"3\r1\r85\r", "Valid Dates Begin On 01/01/85 And End On 02/28/85"},
      {"12\r31\r84\r", "Valid Dates Begin On 01/01/85 And End On 02/28/85"},
  };
  for (const DateCase& c : cases) {
    Type({c.keys});
    EXPECT_FALSE(Run(16));
    EXPECT_NE(Row(24).find(c.message), std::string::npos) << c.keys << "\n" << ScreenText();
  }
}

// Typed on an entry screen, 78 is the window's first year, 1978, a year as any other: without
// multiple periods no period refuses it and the entry goes on to its first account (the
// import alone refuses the year 78, as it always did).
TEST_F(GeneralJournal, TheYear78TypedWithoutPeriodsIsADateOf1978) {
  CompanySetup single;
  single.multiple_periods = false;
  single.open_periods = 1;
  WriteCompany(single);
  Type({"1\r15\r78\r", "1000\r5\r", "4000\r5-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Journal1(), EntryBytes(6, 780115, "58", {{1000, 0, 5}, {4000, 0, -5}}, ""));
}

TEST_F(GeneralJournal, TheYearsOf1900sOnlyRefuseTheYearsOfTheWindow) {
  const testing_support::YearsOf1900sOnly old_range;
  for (const char* keys : {"1\r15\r77\r", "1\r15\r00\r", "1\r15\r26\r"}) {
    Type({keys});
    EXPECT_FALSE(Run(16));
    EXPECT_NE(Row(24).find("Invalid Year"), std::string::npos) << keys << "\n" << ScreenText();
  }
  Type({"1\r15\r78\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find("Valid Dates Begin On 01/01/85 And End On 02/28/85"), std::string::npos) << ScreenText();
}

TEST_F(GeneralJournal, EntriesOfThisCenturyGoToTheirPeriods) {
  // Periods from December 1999 into January 2000: 01/15/00 is of period 2, and 1985 of none.
  CompanySetup straddle;
  straddle.periods[0][0] = 991201;
  straddle.periods[0][1] = 991231;
  straddle.periods[1][0] = 101;
  straddle.periods[1][1] = 131;
  WriteCompany(straddle);
  Type({"1\r15\r85\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find("Valid Dates Begin On 12/01/99 And End On 01/31/00"), std::string::npos) << ScreenText();
  Type({"1\r15\r00\r", "1000\r5\r", "4000\r5-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Read("G-ACMECO.J2"), EntryBytes(6, 115, "58", {{1000, 0, 5}, {4000, 0, -5}}, ""));
  EXPECT_FALSE(Exists("G-ACMECO.J1"));

  // A year of this century: the stored date is the six digits 261230.
  CompanySetup y2026;
  y2026.periods[0][0] = 261201;
  y2026.periods[0][1] = 261231;
  y2026.periods[1][0] = 270101;
  y2026.periods[1][1] = 270131;
  WriteCompany(y2026);
  Type({"12\r30\r26\r", "1000\r1250\r", "4000\r1250-\r", "\r", "Year end\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Journal1(), EntryBytes(6, 261230, "58", {{1000, 0, 1250}, {4000, 0, -1250}}, "Year end\x14"));
  EXPECT_EQ(Row(2), "          Month:12         Day:30         Year:26         JE#:59");
}

TEST_F(GeneralJournal, FebruaryTheTwentyNinthIsAskedAgainAfterTheYear) {
  // The day is asked again (and then accepted while the year is still unknown), the year 84 is
  // a leap year: the entry lands in period 2's file.
  CompanySetup c;
  WriteCompany(c);
  Type({"2\r29\r85\r", "\r", "28\r85\r", "1000\r5\r", "4000\r5-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Read("G-ACMECO.J2"), EntryBytes(6, 850228, "58", {{1000, 0, 5}, {4000, 0, -5}}, ""));
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
  EXPECT_EQ(Status2OnDisk().JournalEntries[2], 1);
}

TEST_F(GeneralJournal, AmountsMustBeNonZeroAndAtMostOneHundredMillion) {
  Type({"1\r15\r85\r", "1000\r\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find("Invalid Amount"), std::string::npos) << ScreenText();

  // 1E11 cents is the largest amount; one cent more is refused.
  Type({"1\r15\r85\r", "1000\r100000000001\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find("Invalid Amount"), std::string::npos) << ScreenText();
  EXPECT_EQ(Row(4).substr(48), "$           .00") << "the amount it is asked again with\n" << ScreenText();

  Type({"1\r15\r85\r", "1000\r12.5\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Row(4).substr(48), "$         12.50");
  EXPECT_EQ(Row(8).substr(42), "Total $         12.50");
}

TEST_F(GeneralJournal, ExplanationLinesAreLimitedToSevenAndByTheRows) {
  // Seven lines: the confirmation follows the seventh at once.
  std::string keys = "1\r15\r85\r1000\r5\r4000\r5-\r\r";
  for (int k = 1; k <= 7; ++k) keys += "Line " + std::to_string(k) + "\r";
  Type({keys, "Y\r"});
  EXPECT_FALSE(Run(16));
  std::string text;
  for (int k = 1; k <= 7; ++k) text += "Line " + std::to_string(k) + "\x14";
  EXPECT_EQ(Journal1(), EntryBytes(6, 850115, "58", {{1000, 0, 5}, {4000, 0, -5}}, text));

  // Ten lines on the screen leave room for six explanation lines (row 21 is the last).
  keys = "1\r15\r85\r";
  for (int i = 0; i < 9; ++i) keys += "1000\r1\r";
  keys += "4000\r9-\r\r";
  for (int k = 1; k <= 7; ++k) keys += "L" + std::to_string(k) + "\r";
  Type({keys});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find(" Too Many Explanation Lines"), std::string::npos) << ScreenText();
}

TEST_F(GeneralJournal, NoAtTheConfirmationGoesBackToTheLastExplanationLine) {
  Type({"1\r15\r85\r", "1000\r5\r", "4000\r5-\r", "\r", "First\r", "\r", "N\r", "Second\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Journal1(), EntryBytes(6, 850115, "58", {{1000, 0, 5}, {4000, 0, -5}}, "Second\x14"));
}

TEST_F(GeneralJournal, BackspaceOnTheFirstExplanationLineReturnsToTheAccounts) {
  Type({"1\r15\r85\r", "1000\r5\r", "4000\r5-\r", "\r", kBack, "6000\r10\r", "4000\r10-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  // The 10 on 4000 balances the 10 on rent after the first two lines.
  EXPECT_EQ(Journal1(),
            EntryBytes(6, 850115, "58", {{1000, 0, 5}, {4000, 0, -5}, {6000, 0, 10}, {4000, 0, -10}}, ""));
}

TEST_F(GeneralJournal, DiskFullOnSaveKeepsTheEntryUncountedAndOffersItsNumberAgain) {
  // The second record of the entry fails.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 1);
  Type({"1\r15\r85\r", "1000\r5\r", "4000\r5-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find("Disk Capacity Exceeded"), std::string::npos) << ScreenText();
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 57);
  EXPECT_EQ(Status2OnDisk().JournalRecords[1], 0);

  // The next screen offers 58 again; typed again, the entry is saved under it, over the
  // records the failed write had begun.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 1);
  Type({"1\r15\r85\r", "1000\r5\r", "4000\r5-\r", "\r", "\r", "Y\r", "\r", "1000\r7\r", "4000\r7-\r", "\r", "\r",
        "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Journal1(), EntryBytes(6, 850115, "58", {{1000, 0, 7}, {4000, 0, -7}}, ""));
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 58);
}

// A full disk while the status files are saved: before the commit point nothing is booked and
// the program goes on as after a full disk in the journal; after it the entry is booked, the
// error line says so before the error trap, and the next status read finishes the save.
TEST_F(GeneralJournal, AFullDiskWhileTheStatusIsSavedSaysWhetherTheEntryIsBooked) {
  const struct {
    const char* file;  // whose write fails
    int skip;          // writes of it that pass first (the program start writes .S once)
    bool booked;
    const char* message;
  } cases[] = {
      {"G-ACMECO.S$", 0, false, "Disk Capacity Exceeded"},
      {"G-ACMECO.S", 1, true, entry::kBookedMessage},
      {"G-ACMECO.S2", 0, true, entry::kBookedMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    platform::AddFault(platform::kFaultWrite, c.file, platform::kDiskFull, c.skip);
    Type({"1\r15\r85\r", "1000\r5\r", "4000\r5-\r", "\r", "\r", "Y\r"});
    EXPECT_FALSE(Run(16));  // at the message, which waits for its key
    EXPECT_NE(Row(24).find(c.message), std::string::npos) << ScreenText();
    EXPECT_EQ(Exists("G-ACMECO.S$"), c.booked);
    // What the program goes on with: the entry counted, or nothing counted.
    EXPECT_EQ(state_.status.LastEntryNumber(), c.booked ? 58 : 57);
    EXPECT_EQ(state_.status2.JournalRecords[1], c.booked ? 3 : 0);
    platform::ClearFaults();
    ForgetOpenFiles();
    const common::PrimaryStatus s = common::ReadStatus(common::Frame().company);  // finishes a save that passed its commit point
    common::SecondaryStatus s2;
    ASSERT_EQ(common::ReadStatus2(common::Frame().company, s2), 0);
    EXPECT_EQ(s.StatusValue[common::kLastEntryNumber], c.booked ? 58 : 57);
    EXPECT_EQ(s2.JournalRecords[1], c.booked ? 3 : 0);
    EXPECT_FALSE(Exists("G-ACMECO.S$"));
  }
}

TEST_F(GeneralJournal, AJournalAtTheLimitOfItsCounterIsFullAndCountsNothing) {
  // The status file writes its counters with seven significant digits: beyond 9,999,999
  // records it could no longer count every record, and the next entry would be written over
  // the last. Such a journal is full: the entry is refused as on a full disk.
  auto s2 = Status2OnDisk();
  s2.JournalRecords[1] = 9999997;
  s2.JournalEntries[1] = 1;
  Write("G-ACMECO.S2", common::Status2FileText(s2));
  Type({"1\r15\r85\r", "1000\r5\r", "4000\r5-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(16));
  EXPECT_NE(Row(24).find("Disk Capacity Exceeded"), std::string::npos) << ScreenText();
  EXPECT_EQ(Status2OnDisk().JournalRecords[1], 9999997);
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 57);
  EXPECT_EQ(Row(2).substr(58), "JE#:58");
}

}  // namespace
}  // namespace book_test
