// The journal batch writer: records byte for byte, the slot switching, the counters, the
// disk-full path and the date guard; and the reader the company tool uses.
#include "common/journal_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/routine.h"
#include "platform/dos_directory.h"
#include "platform/faults.h"
#include "company_fixture.h"

namespace {

using namespace common;

// Builds expected file bytes. Values above 127 and zeros are kept, which a C string literal would
// make awkward.
std::string Rec(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// January and February 1985 as periods 1 and 2, with dates as yymmdd numbers. The arrays are used
// from index 1, so a period's index is also its journal slot.
SecondaryStatus TwoPeriods() {
  SecondaryStatus s = NewSecondaryStatus();
  s.MultiplePeriods = -1;
  s.OpenPeriods = 2;
  s.PeriodStart[1] = 850101;
  s.PeriodEnd[1] = 850131;
  s.PeriodStart[2] = 850201;
  s.PeriodEnd[2] = 850228;
  return s;
}

// Account, link and amount of each line; the two amounts cancel out.
const std::vector<DistributionLine> kCheckLines = {{1010, 0, -12345}, {-5000, 3, 12345}};

class JournalWriter : public CompanyFiles {
 protected:
  // The open slot and the set of written slots outlive a test, so both are reset here, and the
  // journal is closed before the fixture takes its files down.
  void TearDown() override {
    CloseJournal();
    ClearJournalSlotsWritten();
    CompanyFiles::TearDown();
  }
};

TEST_F(JournalWriter, AnEntryIsHeaderLinesAndTextRecords) {
  SecondaryStatus s2 = TwoPeriods();
  ASSERT_EQ(WriteJournalEntry(company(), s2, 2 * 16 + kJournalCashDisbursement, -850105, "1234", kCheckLines,
                              "PAYEE NAME THAT IS 28 CHARS."),
            0);
  CloseJournal();
  EXPECT_EQ(RoutineName(), "6841 Close .J");
  EXPECT_EQ(OpenJournalSlot(), 0);
  const std::string expected =
      // header: type 0x21, date -850105, reference, N = 1, 0, T = 2, 0
      Rec({0x21, 0x90, 0x8B, 0xCF, 0x94, '1', '2', '3', '4', ' ', ' ', ' ', ' ', 1, 0, 2, 0}) +
      // line 0: 0x81, account 1010, link 0, amount -12345, two zero words
      Rec({0x81, 0xF2, 0x03, 0, 0, 0, 0, 0, 0, 0, 0xE4, 0xC0, 0x8E, 0, 0, 0, 0}) +
      // line 1: 0x82, account -5000 (pre-set), link 3, amount 12345
      Rec({0x82, 0x78, 0xEC, 3, 0, 0, 0, 0, 0, 0, 0xE4, 0x40, 0x8E, 0, 0, 0, 0}) +
      Rec({0}) + "PAYEE NAME THAT " + Rec({0}) + "IS 28 CHARS.    ";
  EXPECT_EQ(Read("G-ACMECO.J1"), expected);
  EXPECT_EQ(s2.JournalUsed[1], 1);
  EXPECT_EQ(s2.JournalRecords[1], 5);  // N + T + 2
  EXPECT_EQ(s2.JournalLines[1], 2);
  EXPECT_EQ(s2.JournalEntries[1], 1);
  EXPECT_FALSE(Exists("G-ACMECO.J2"));
}

TEST_F(JournalWriter, EntryShapes) {
  const struct {
    const char* what;
    std::vector<DistributionLine> lines;
    std::string text;
    int records;
  } cases[] = {
      {"empty text: N + 2 records", {{1010, 0, 5}, {4000, 0, -5}}, "", 3},
      {"voided check: one line -1", {{-1, 0, 0}}, "VOID", 3},
      {"exactly 16 characters: one text record", {{1010, 0, 1}}, "0123456789ABCDEF", 3},
      {"17 characters: two", {{1010, 0, 1}}, "0123456789ABCDEFG", 4},
  };
  for (const auto& c : cases) {
    const auto records = JournalEntryRecords(6, 850110, "JE1", c.lines, c.text);
    EXPECT_EQ(static_cast<int>(records.size()), c.records) << c.what;
    // Byte 13 holds N and byte 15 the number of text records. For the 17 characters: 4 records
    // less the header and one line leaves 2.
    EXPECT_EQ(records[0][13], c.lines.size() - 1) << c.what;
    EXPECT_EQ(records[0][15], c.records - 1 - static_cast<int>(c.lines.size())) << c.what;
  }
  // Account -1 is stored as FF FF, and the zero amount as eight zero bytes.
  const auto voided = JournalEntryRecords(0x11, 850110, "1001", std::vector<DistributionLine>{{-1, 0, 0}}, "");
  EXPECT_EQ(std::string(voided[1].begin(), voided[1].end()), Rec({0x81, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // A cash receipt's reference is eight zero bytes, kept as they are.
  const auto receipt = JournalEntryRecords(0x12, 850110, std::string(8, '\0'), kCheckLines, "");
  EXPECT_EQ(std::string(receipt[0].begin() + 5, receipt[0].begin() + 13), std::string(8, '\0'));
  // An entry without lines is refused; N, being the count less one, would be -1.
  EXPECT_EQ(ERROR_OF(JournalEntryRecords(6, 850110, "", std::vector<DistributionLine>{}, "")), platform::kIllegalFunctionCall);
}

TEST_F(JournalWriter, EntriesGoToTheFileOfTheirPeriodAndAppendAfterTheCounter) {
  SecondaryStatus s2 = TwoPeriods();
  // Slot 1 already holds three records of an earlier batch.
  Write("G-ACMECO.J1", std::string(3 * 17, 'x'));
  s2.JournalRecords[1] = 3;
  // A slot's file is opened once in a run however often the entries change periods: a second
  // open would fail here.
  platform::AddFault(platform::kFaultOpen, "G-ACMECO.J1", platform::kDiskNotReady, 1, -1);
  const std::vector<DistributionLine> one = {{1010, 0, 100}};
  ASSERT_EQ(WriteJournalEntry(company(), s2, 6, 850115, "1", one, ""), 0);
  EXPECT_EQ(OpenJournalSlot(), 1);
  ASSERT_EQ(WriteJournalEntry(company(), s2, 6, 850215, "2", one, ""), 0);
  EXPECT_EQ(OpenJournalSlot(), 2);
  ASSERT_EQ(WriteJournalEntry(company(), s2, 6, 850116, "3", one, "AB"), 0);
  EXPECT_EQ(OpenJournalSlot(), 1);
  CloseJournal();
  platform::ClearFaults();
  EXPECT_EQ(JournalSlotsWritten(), (1u << 1) | (1u << 2));

  EXPECT_EQ(s2.JournalRecords[1], 3 + 2 + 3);
  EXPECT_EQ(s2.JournalEntries[1], 2);
  EXPECT_EQ(s2.JournalRecords[2], 2);
  const std::string j1 = Read("G-ACMECO.J1");
  ASSERT_EQ(j1.size(), 8u * 17);
  EXPECT_EQ(j1.substr(0, 51), std::string(51, 'x'));
  EXPECT_EQ(j1.substr(3 * 17 + 5, 1), "1");
  EXPECT_EQ(j1.substr(5 * 17 + 5, 1), "3");  // directly after the first entry

  const std::vector<uint8_t> bytes(j1.begin(), j1.end());
  const auto entries = DecodeJournal(std::span(bytes).subspan(3 * 17), 5);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].Date, 850116);
  EXPECT_EQ(entries[1].Reference, "3       ");
  EXPECT_EQ(entries[1].Text, "AB" + std::string(14, ' '));
  EXPECT_EQ(entries[1].lines[0].Amount, 100);
  EXPECT_EQ(entries[1].problem, "");
  // Closing closed both files (an open file cannot be deleted).
  platform::Kill(company().File(".J1"));
  platform::Kill(company().File(".J2"));
}

// A file shorter than its counter (entries lost outside the system) is never appended to: the
// zero records in the gap would count as entries. It is refused as damaged, with nothing
// written and the counters as they were, each time an entry is tried; a missing file with a
// counter is the same.
TEST_F(JournalWriter, AFileShorterThanItsCounterIsRefusedAsDamaged) {
  for (const long held : {2L, 0L, -1L}) {
    SecondaryStatus s2 = TwoPeriods();
    s2.JournalRecords[1] = 3;
    s2.JournalEntries[1] = 1;
    if (platform::FileExists(company().File(".J1"))) platform::Kill(company().File(".J1"));
    if (held >= 0) Write("G-ACMECO.J1", std::string(static_cast<size_t>(held) * 17, 'x'));
    const SecondaryStatus before = s2;
    const std::vector<DistributionLine> one = {{1010, 0, 100}};
    for (int attempt = 0; attempt < 2; ++attempt) {
      int number = 0;
      try {
        WriteJournalEntry(company(), s2, 6, 850115, "1", one, "");
      } catch (const platform::Error& e) {
        number = e.number();
        EXPECT_NE(e.detail().find("damaged"), std::string::npos) << e.detail();
      }
      EXPECT_EQ(number, platform::kInputPastEnd) << held << " records, attempt " << attempt;
      EXPECT_EQ(RoutineName(), "6801 Open .J");  // found as the file is taken up
    }
    EXPECT_EQ(s2.JournalRecords[1], before.JournalRecords[1]);
    EXPECT_EQ(s2.JournalEntries[1], before.JournalEntries[1]);
    EXPECT_EQ(Read("G-ACMECO.J1"), std::string(static_cast<size_t>(std::max(held, 0L)) * 17, 'x')) << held;
    // The other slot is not concerned.
    EXPECT_EQ(WriteJournalEntry(company(), s2, 6, 850215, "2", one, ""), 0);
    CloseJournal();
    ClearJournalSlotsWritten();
  }
}

// The same holds when the slot's file comes up for another company while this one's file of the
// same slot is open: the other company's file is opened anew, and checked.
TEST_F(JournalWriter, AShortFileOfTheNextCompanyIsRefusedToo) {
  SecondaryStatus s2 = TwoPeriods();
  const std::vector<DistributionLine> one = {{1010, 0, 100}};
  ASSERT_EQ(WriteJournalEntry(company(), s2, 6, 850115, "1", one, ""), 0);
  const Company other{'B', "OTHERC"};
  Write("G-OTHERC.J1", std::string(17, 'x'));
  SecondaryStatus other_s2 = TwoPeriods();
  other_s2.JournalRecords[1] = 3;
  EXPECT_EQ(ERROR_OF(WriteJournalEntry(other, other_s2, 6, 850115, "2", one, "")), platform::kInputPastEnd);
  EXPECT_EQ(Read("G-OTHERC.J1"), std::string(17, 'x'));
  EXPECT_EQ(other_s2.JournalRecords[1], 3);
  // Back to the first company: its file is opened again and appended to after its counter.
  ASSERT_EQ(WriteJournalEntry(company(), s2, 6, 850116, "3", one, ""), 0);
  CloseJournal();
  EXPECT_EQ(Read("G-ACMECO.J1").size(), 4u * 17);  // two entries of two records
}

TEST_F(JournalWriter, WithoutPeriodsEveryDateIsSlotOne) {
  SecondaryStatus s2 = NewSecondaryStatus();
  s2.MultiplePeriods = 0;
  ASSERT_EQ(WriteJournalEntry(company(), s2, 5, 991231, "", kCheckLines, ""), 0);
  EXPECT_EQ(OpenJournalSlot(), 1);
  EXPECT_EQ(s2.JournalRecords[1], 3);
}

TEST_F(JournalWriter, ADateOutsideTheOpenPeriodsIsError205AndWritesNothing) {
  SecondaryStatus s2 = TwoPeriods();
  EXPECT_EQ(ERROR_OF(WriteJournalEntry(company(), s2, 6, 850301, "", kCheckLines, "")), kDateOutsidePeriods);
  EXPECT_EQ(ERROR_OF(WriteJournalEntry(company(), s2, 6, 841231, "", kCheckLines, "")), kDateOutsidePeriods);
  s2.OpenPeriods = 0;
  EXPECT_EQ(ERROR_OF(WriteJournalEntry(company(), s2, 6, 850115, "", kCheckLines, "")), kDateOutsidePeriods);
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
  EXPECT_EQ(s2.JournalRecords[1], 0);
}

// The writer keeps the periods it found between entries: a change of the status's period
// fields, of any one of them, counts from the next entry on.
TEST_F(JournalWriter, AChangeOfThePeriodsCountsFromTheNextEntry) {
  SecondaryStatus s2 = TwoPeriods();
  const auto slot_of = [&](float date) {
    const int status = WriteJournalEntry(company(), s2, 6, date, "", kCheckLines, "");
    return status == 0 ? OpenJournalSlot() : -status;
  };
  EXPECT_EQ(slot_of(850115), 1);
  EXPECT_EQ(slot_of(850215), 2);
  EXPECT_EQ(slot_of(850131), 1);
  EXPECT_EQ(slot_of(850201), 2);
  s2.PeriodEnd[1] = 850220;  // period 1 now takes the dates up to Feb 20
  EXPECT_EQ(slot_of(850215), 1);
  EXPECT_EQ(slot_of(850221), 2);
  s2.PeriodStart[1] = 850110;
  EXPECT_EQ(ERROR_OF(WriteJournalEntry(company(), s2, 6, 850105, "", kCheckLines, "")), kDateOutsidePeriods);
  EXPECT_EQ(RoutineName(), "fnPeriod");
  s2.OpenPeriods = 1;
  EXPECT_EQ(ERROR_OF(WriteJournalEntry(company(), s2, 6, 850225, "", kCheckLines, "")), kDateOutsidePeriods);
  EXPECT_EQ(slot_of(850219), 1);
  s2.MultiplePeriods = 0;
  EXPECT_EQ(slot_of(850225), 1);
  EXPECT_EQ(slot_of(991231), 1);
  SecondaryStatus other = TwoPeriods();  // the same fields in another status
  EXPECT_EQ(WriteJournalEntry(company(), other, 6, 850215, "", kCheckLines, ""), 0);
  EXPECT_EQ(OpenJournalSlot(), 2);
  EXPECT_EQ(s2.JournalEntries[1], 6);
  EXPECT_EQ(s2.JournalEntries[2], 3);
}

TEST_F(JournalWriter, DiskFullReturns101WithTheCountersUnchanged) {
  SecondaryStatus s2 = TwoPeriods();
  const std::vector<DistributionLine> three = {{1010, 0, 1}, {1020, 0, 2}, {4000, 0, -3}};
  ASSERT_EQ(WriteJournalEntry(company(), s2, 6, 850110, "1", three, ""), 0);
  const SecondaryStatus before = s2;
  // The third record of the next entry finds the disk full.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 2, 1);
  EXPECT_EQ(WriteJournalEntry(company(), s2, 6, 850111, "2", three, "TEXT"), kJournalDiskFull);
  EXPECT_EQ(Status2FileText(s2), Status2FileText(before));
  // The next entry overwrites the partial one.
  ASSERT_EQ(WriteJournalEntry(company(), s2, 6, 850112, "3", three, ""), 0);
  CloseJournal();
  const std::string j1 = Read("G-ACMECO.J1");
  EXPECT_EQ(s2.JournalRecords[1], 8);
  EXPECT_EQ(j1.substr(4 * 17 + 5, 1), "3");
  const std::vector<uint8_t> bytes(j1.begin(), j1.end());
  const auto entries = DecodeJournal(bytes, static_cast<long>(s2.JournalRecords[1]));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].Reference, "3       ");
}

TEST_F(JournalWriter, OtherWriteErrorsReachTheErrorTrap) {
  SecondaryStatus s2 = TwoPeriods();
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kPermissionDenied);
  EXPECT_EQ(ERROR_OF(WriteJournalEntry(company(), s2, 6, 850110, "1", kCheckLines, "")), platform::kPermissionDenied);
  EXPECT_EQ(s2.JournalRecords[1], 0);
}

TEST_F(JournalWriter, OpenForSlotZeroIsSlotOneAndTheSameSlotIsKept) {
  OpenJournal(company(), 0);
  EXPECT_EQ(RoutineName(), "6801 Open .J");
  EXPECT_EQ(OpenJournalSlot(), 1);
  OpenJournal(company(), 1);
  EXPECT_EQ(OpenJournalSlot(), 1);
  OpenJournal(company(), 3);
  EXPECT_EQ(OpenJournalSlot(), 3);
  EXPECT_TRUE(Exists("G-ACMECO.J3"));
}

TEST(JournalReading, DamagedFilesAreReportedNotOverrun) {
  const auto good = JournalEntryRecords(6, 850110, "1", kCheckLines, "TEXT");
  std::vector<uint8_t> file;
  for (const auto& r : good) file.insert(file.end(), r.begin(), r.end());
  // The counter claims more records than the file has.
  auto entries = DecodeJournal(file, 10);
  // The good entry has 4 records: a header, two lines and one text record. The counter's claim of
  // 10 yields a second entry that carries the problem, while the first stays usable.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].problem, "");
  EXPECT_NE(entries[1].problem.find("beyond the end"), std::string::npos);
  // A line mark out of place.
  file[17] = 0x85;
  entries = DecodeJournal(file, 4);
  // Byte 17 is the mark of the first line, which should be 0x81. The damaged entry is still
  // returned, with its problem, and decoding stops there.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NE(entries[0].problem.find("should be distribution line 1"), std::string::npos);
  // A file cut in the middle of a record.
  file.resize(40);
  entries = DecodeJournal(file, 4);
  EXPECT_FALSE(entries.back().problem.empty());
}

}  // namespace
