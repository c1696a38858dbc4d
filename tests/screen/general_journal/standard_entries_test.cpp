// Standard entries: creating the set (72.11) on the general journal screen and booking it
// into the period of the as-of date (17).
#include <gtest/gtest.h>

#include "common/area.h"
#include "tests/screen/general_journal/book_fixture.h"

namespace book_test {
namespace {

// Scripts keys into commands 72.11 and 17, then checks the screen, the status files and the
// journal bytes. Command 72.11 writes the set to G-ACMECO.SJ, and command 17 reads that file and
// books it into the journal of the period holding the as-of date. Keys must be queued before Run,
// which gives true when the command came to its end and false when the keys ran out while it still
// waited, so many tests expect false and then look at the screen left standing. Files on disk
// carry over from one Run to the next within a test.
class StandardEntries : public BookTest {
 protected:
  // Queues the bursts in the order given. A minus typed after the digits makes the amount
  // negative, so "50000-\r" is stored as -50000.
  void Type(std::initializer_list<std::string> bursts) {
    for (const auto& b : bursts) machine().Type(b);
  }
  // Puts a period into the state that a finished run of command 17 leaves. The record is read from
  // disk first and written back whole, so the other counters keep their values.
  void MarkPeriod(int p, bool multiple = true) {
    auto s2 = Status2OnDisk();
    s2.StandardEntriesMade[p] = -1;
    s2.MultiplePeriods = multiple ? -1 : 0;
    Write("G-ACMECO.S2", common::Status2FileText(s2));
  }
};

// Three entries: two lines without text; three lines with a two-line explanation; two lines
// with a customer.
const char kThreeEntries[] =
    " 1 \r\n 0 \r\n 0 \r\n 6000 \r\n 0 \r\n 50000 \r\n 1100 \r\n 0 \r\n-50000 \r\n"
    " 2 \r\n 0 \r\n 1 \r\n 5100 \r\n 5 \r\n 1000 \r\n 1000 \r\n 0 \r\n-600 \r\n 4000 \r\n 0 \r\n-400 \r\n"
    "Monthly wages\x14Jane\x14\r\n"
    " 1 \r\n 0 \r\n 0 \r\n 1200 \r\n 123 \r\n 99 \r\n 4000 \r\n 0 \r\n-99 \r\n"
    "-1 \r\n";

TEST_F(StandardEntries, CreatingTheSetStoresEntriesWithoutDatesAndReturnsToTheAccountEditor) {
  // The date is checked as a date but not against the periods (12/01/90 lies outside them).
  Type({"12\r1\r90\r", "6000\r50000\r", "1100\r50000-\r", "\r", "\r", "Y\r",
        "5100\r5\r1000\r", "1000\r600-\r", "4000\r400-\r", "\r", "Monthly wages\r", "Jane\r", "\r", "Y\r"});
  // The keys run out on the third entry, so the command is still waiting. In each entry an empty
  // account ends the lines, an empty text line ends the explanation and Y saves. Account 5100 also
  // takes a subsidiary, 5, while 6000 goes straight on to the amount.
  EXPECT_FALSE(Run(72, 11));
  EXPECT_EQ(Row(0), "                    G/A - Create Standard Entries: (B) ACMECO           72.11");
  EXPECT_EQ(Row(2).substr(58), "JE#:3");

  // END on the first account of the third entry ends the run.
  Type({"12\r1\r90\r", "6000\r50000\r", "1100\r50000-\r", "\r", "\r", "Y\r",
        "5100\r5\r1000\r", "1000\r600-\r", "4000\r400-\r", "\r", "Monthly wages\r", "Jane\r", "\r", "Y\r"});
  machine().Type(kEsc);
  ASSERT_TRUE(Run(72, 11));
  common::Area a = machine().area();
  // The 9 is planted so that the zero below can only come from the program's end. This relies on a
  // viewing the machine's own memory: a separate copy would still hold 9.
  a.SetAcct(common::acct::kEditorFlag, 9);
  const common::ProgramEnd end = Finish();
  EXPECT_EQ(end.code, "CHART");
  EXPECT_EQ(a.Acct(common::acct::kEditorFlag), 0);
  EXPECT_FALSE(end.cut_queue);
  // Two lines without text are seven lines: 1, 0, 0 and the two triples.
  EXPECT_EQ(Read("G-ACMECO.SJ"),
            " 1 \r\n 0 \r\n 0 \r\n 6000 \r\n 0 \r\n 50000 \r\n 1100 \r\n 0 \r\n-50000 \r\n"
            " 2 \r\n 0 \r\n 1 \r\n 5100 \r\n 5 \r\n 1000 \r\n 1000 \r\n 0 \r\n-600 \r\n 4000 \r\n 0 \r\n-400 \r\n"
            "Monthly wages\x14Jane\x14\r\n"
            "-1 \r\n");
  // Nothing was booked or counted.
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 57);
}

// The entry is saved with Y, but the keys end before END is given on the next first account. Until
// then the old file must stay byte for byte.
TEST_F(StandardEntries, ASetCutShortKeepsTheOldOne) {
  Write("G-ACMECO.SJ", kThreeEntries);
  Type({"1\r1\r85\r", "6000\r1\r", "1100\r1-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(72, 11));
  EXPECT_EQ(Read("G-ACMECO.SJ"), kThreeEntries);
}

TEST_F(StandardEntries, DiskFullWhileCreatingStartsANewSet) {
  // The third line of the first entry's file lines fails: the set begins again from entry 1.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.SJ", platform::kDiskFull, 2);
  Type({"1\r1\r85\r", "6000\r1\r", "1100\r1-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(72, 11));
  EXPECT_NE(Row(24).find("Disk Capacity Exceeded"), std::string::npos) << ScreenText();
  // The number is back at 1 although Y was given, because the failed entry does not count.
  EXPECT_EQ(Row(2).substr(58), "JE#:1");

  // The fault is set again because the first one was used up by the run above.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.SJ", platform::kDiskFull, 2);
  // The lone return after the first Y answers the disk message. The date is not asked again, so
  // the accounts follow at once.
  Type({"1\r1\r85\r", "6000\r1\r", "1100\r1-\r", "\r", "\r", "Y\r", "\r", "6000\r2\r", "1100\r2-\r", "\r", "\r", "Y\r"});
  machine().Type(kEsc);
  ASSERT_TRUE(Run(72, 11)) << ScreenText();
  Finish();
  // Amounts of 2 instead of 1 show that only the entry keyed after the failure is in the file,
  // with nothing left of the first try.
  EXPECT_EQ(Read("G-ACMECO.SJ"), " 1 \r\n 0 \r\n 0 \r\n 6000 \r\n 0 \r\n 2 \r\n 1100 \r\n 0 \r\n-2 \r\n-1 \r\n");
}

TEST_F(StandardEntries, BackspaceOnTheFirstAccountLeadsToTheYear) {
  // Only the year is typed again after the backspace. Month and day keep their values, and the new
  // date is carried on to entry 2.
  Type({"1\r1\r85\r", kBack, "86\r", "6000\r1\r", "1100\r1-\r", "\r", "\r", "Y\r"});
  EXPECT_FALSE(Run(72, 11));
  EXPECT_EQ(Row(2), "          Month:01         Day:01         Year:86         JE#:2");
}

// A damaged entry number beyond any integer ("1E+30" in the status file) is the runtime's
// Overflow, never an entry number made up from it; nothing is booked.
TEST_F(StandardEntries, AnEntryNumberBeyondAnIntegerIsAnOverflow) {
  BookTest::WriteCompany(CompanySetup{.last_entry_number = 1e30f});
  Write("G-ACMECO.SJ", kThreeEntries);
  Type({"go\r"});
  int number = 0;
  try {
    Run(17);
  } catch (const platform::Error& e) {
    number = e.number();
  }
  EXPECT_EQ(number, platform::kOverflow);
  // The number has to be checked before the counters are written, or the period would count
  // entries that have no valid number.
  EXPECT_EQ(Status2OnDisk().JournalEntries[1], 0);
}

TEST_F(StandardEntries, TheSetIsBookedOnTheAsOfDateWithConsecutiveNumbers) {
  Write("G-ACMECO.SJ", kThreeEntries);
  // With no keys queued the run stops at the 'GO' question, which leaves the start screen to be
  // checked. The next run answers in small letters, and other tests use capitals.
  EXPECT_FALSE(Run(17));
  EXPECT_EQ(Row(0), "                    G/A - Enter Standard Entries: (B) ACMECO               17");
  EXPECT_EQ(Row(3), "                                 As of 01/31/85");
  EXPECT_EQ(Row(8), "                            To  enter  the  standard");
  EXPECT_EQ(Row(9), "                            entries  for  the period");
  EXPECT_EQ(Row(10), "                               01/01/85 - 01/31/85,");
  EXPECT_EQ(Row(13), "                                enter 'GO':");

  Type({"go\r"});
  ASSERT_TRUE(Run(17));
  const std::string s = "** Standard Entry **\x14";
  // Each entry gets the as-of date as 850131 and the next number after 57. The fixed text line
  // comes before the entry's own explanation, and stands alone where there is none.
  EXPECT_EQ(Read("G-ACMECO.J1"),
            EntryBytes(6, 850131, "58", {{6000, 0, 50000}, {1100, 0, -50000}}, s) +
                EntryBytes(6, 850131, "59", {{5100, 5, 1000}, {1000, 0, -600}, {4000, 0, -400}},
                           s + "Monthly wages\x14Jane\x14") +
                EntryBytes(6, 850131, "60", {{1200, 123, 99}, {4000, 0, -99}}, s));
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 60);
  const auto s2 = Status2OnDisk();
  EXPECT_EQ(s2.StandardEntriesMade[1], -1);
  EXPECT_EQ(s2.JournalEntries[1], 3);
  // The three entries have 2 + 3 + 2 lines; text records are not counted here.
  EXPECT_EQ(s2.JournalLines[1], 7);

  // A second run for the same period is refused.
  EXPECT_FALSE(Run(17));
  EXPECT_EQ(Row(8), "                           The  standard  entries have");
  EXPECT_EQ(Row(9), "                           already been  made for  the");
  EXPECT_EQ(Row(10), "                           period 01/01/85 - 01/31/85.");
  EXPECT_NE(Row(24).find("Standard Entries Already Made"), std::string::npos) << ScreenText();
}

TEST_F(StandardEntries, WithoutPeriodsTheRefusalNamesNoPeriod) {
  // Slot 1 is the one looked at even when the company keeps no periods; only the dates drop out of
  // the message.
  MarkPeriod(1, false);
  EXPECT_FALSE(Run(17));
  EXPECT_EQ(Row(10), "                           period .");
}

TEST_F(StandardEntries, AnEmptySetBooksNothingAndLeavesThePeriodOpenForALaterSet) {
  Write("G-ACMECO.SJ", "-1 \r\n");
  Type({"GO\r"});
  EXPECT_FALSE(Run(17));
  EXPECT_NE(Row(24).find("Standard Entries Do Not Exist"), std::string::npos) << ScreenText();
  // The period must not be marked here, or the real set written next would be refused as already
  // made.
  EXPECT_EQ(Status2OnDisk().StandardEntriesMade[1], 0);

  Write("G-ACMECO.SJ", kThreeEntries);
  Type({"GO\r"});
  EXPECT_TRUE(Run(17));
  EXPECT_EQ(Status2OnDisk().JournalEntries[1], 3);
}

TEST_F(StandardEntries, AnAsOfDateOutsideThePeriodsEndsTheCommand) {
  // The default periods run from 01/01/85 to 02/28/85, so this date is one month too late.
  machine().area().SetAcctText(common::acct::kAsOfDate, "03/31/85", 8);
  EXPECT_FALSE(Run(17));
  EXPECT_NE(Row(24).find("As-of Date Must Be Within 01/01/85 And 02/28/85"), std::string::npos) << ScreenText();
}

TEST_F(StandardEntries, AnAsOfDateOf2026IsBookedInItsPeriod) {
  CompanySetup c;
  c.periods[0][0] = 261101;
  c.periods[0][1] = 261130;
  c.periods[1][0] = 261201;
  c.periods[1][1] = 261231;
  WriteCompany(c);
  Write("G-ACMECO.SJ", kThreeEntries);
  // Year 00 lies before both periods. The message names the start of the first period and the end
  // of the last, not one period's own dates.
  machine().area().SetAcctText(common::acct::kAsOfDate, "01/15/00", 8);
  EXPECT_FALSE(Run(17));
  EXPECT_NE(Row(24).find("As-of Date Must Be Within 11/01/26 And 12/31/26"), std::string::npos) << ScreenText();

  machine().area().SetAcctText(common::acct::kAsOfDate, "12/30/26", 8);
  EXPECT_FALSE(Run(17));
  EXPECT_EQ(Row(10), "                               12/01/26 - 12/31/26,");
  Type({"go\r"});
  ASSERT_TRUE(Run(17));
  const std::string text = "** Standard Entry **\x14";
  // Five records of 17 bytes make up the first entry: the header, two lines, and two for the text,
  // whose 21 characters do not fit into one. December is the second period, so the entry goes to
  // J2 and J1 is never made.
  EXPECT_EQ(Read("G-ACMECO.J2").substr(0, 5 * 17),
            EntryBytes(6, 261230, "58", {{6000, 0, 50000}, {1100, 0, -50000}}, text));
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
  EXPECT_EQ(Status2OnDisk().JournalEntries[2], 3);
}

TEST_F(StandardEntries, AFailedRunCountsNothingAndARepeatedGoBooksEachEntryOnce) {
  Write("G-ACMECO.SJ", kThreeEntries);
  // The first entry is five records (header, two lines, two text records); the second fails.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 5);
  Type({"GO\r"});
  // The first entry's five records are written before the sixth write fails, so the journal file
  // may already hold data that no counter knows of.
  EXPECT_FALSE(Run(17));
  EXPECT_NE(Row(24).find("Disk Capacity Exceeded"), std::string::npos) << ScreenText();
  EXPECT_FALSE(Exists("G-ACMECO.S$"));
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 57);
  // With the record count still 0, the next try starts at the same place and writes over those
  // records instead of adding to them.
  EXPECT_EQ(Status2OnDisk().JournalRecords[1], 0);

  // In one run: the failure, the 'GO' screen again, and 'GO' once more.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 5);
  // The return answers the disk message and brings back the 'GO' screen, where the second GO books
  // the whole set from its first entry.
  Type({"GO\r", "\r", "GO\r"});
  ASSERT_TRUE(Run(17)) << ScreenText();
  const std::string s = "** Standard Entry **\x14";
  EXPECT_EQ(Read("G-ACMECO.J1"),
            EntryBytes(6, 850131, "58", {{6000, 0, 50000}, {1100, 0, -50000}}, s) +
                EntryBytes(6, 850131, "59", {{5100, 5, 1000}, {1000, 0, -600}, {4000, 0, -400}},
                           s + "Monthly wages\x14Jane\x14") +
                EntryBytes(6, 850131, "60", {{1200, 123, 99}, {4000, 0, -99}}, s));
  // The numbers are 58 to 60, not 59 to 61: the failed try used none up.
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 60);
  EXPECT_EQ(Status2OnDisk().JournalEntries[1], 3);
}

}  // namespace
}  // namespace book_test
