// The batch close: the journal writing rules, a batch over two periods, the last numbers, and
// a close that fails or crashes at any moment, which books the whole batch or nothing of it.
#include <cstdlib>

#include "cash_journals/batch_journal.h"
#include "cash_journals/batch_writer.h"
#include "tests/harness/pcbasic.h"
#include "till_fixture.h"

namespace till_test {
namespace {

using cash_journals::BatchWritten;
using cash_journals::PoolLine;
using cash_journals::StoredEntry;
using cash_journals::TillState;

// The exit code of a simulated crash. It must differ from the 0 with which the child process ends
// when WriteBatch returns normally, or a crash point that was never reached would pass.
constexpr int kCrashCode = 42;

// The whole part of the code is the link and the fraction tells the kind: 1234.2 links to vendor
// 1234, while payee 40.4 gives link 0. Commands 11 and 14 keep the sign of the amounts, 12 and 13
// turn it. Command 11 links only the control account, whether pre-set (-2100) or keyed (2100); 13
// and 14 link every line.
TEST(JournalLines, TheLinksOfEachJournal) {
  // The lines are what the entry holds in the pool, and want is what must reach the journal. A
  // negative account number marks a pre-set line and stays negative in the journal.
  struct Case {
    const char* what;
    int command;
    float code;
    std::vector<PoolLine> lines;
    std::vector<common::DistributionLine> want;
  };
  const Case cases[] = {
      {"vendor V1234: the pre-set control and a keyed account", 11, 1234.2f,
       {{-2100, 50000}, {5000, 5000}},
       {{-2100, 1234, 50000}, {5000, 0, 5000}}},
      {"the control account keyed again is linked too", 11, 1234.2f,
       {{-2100, 50000}, {5000, 5000}, {2100, 700}},
       {{-2100, 1234, 50000}, {5000, 0, 5000}, {2100, 1234, 700}}},
      {"a pre-set line left at zero is not written", 11, 1234.2f,
       {{-2100, 0}, {5000, 5000}, {2100, 700}},
       {{5000, 0, 5000}, {2100, 1234, 700}}},
      {"free text: -2 on the pre-set discount line", 11, -2,
       {{-4900, -150}, {5000, 10000}},
       {{-4900, -2, -150}, {5000, 0, 10000}}},
      {"a payee is never linked", 11, 40.4f, {{-6100, 3000}, {6100, 100}}, {{-6100, 0, 3000}, {6100, 0, 100}}},
      {"receipts are credits", 12, 12.1f, {{-1200, 2500}, {4000, 100}}, {{-1200, 12, -2500}, {4000, 0, -100}}},
      {"the invoice register links every line and credits it", 13, 12.1f,
       {{-1200, 10000}, {-4100, 0}, {4000, 500}},
       {{-1200, 12, -10000}, {4000, 12, -500}}},
      {"CASH: the link is 0", 13, 0, {{-1200, 100}}, {{-1200, 0, -100}}},
      {"merchandise purchased: debits, linked to the vendor", 14, 1234.2f,
       {{-2100, -900}, {5000, 900}},
       {{-2100, 1234, -900}, {5000, 1234, 900}}},
      {"a void", 11, -1, {}, {{-1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto got = cash_journals::JournalLinesOf(c.command, c.code, c.lines);
    // Asserted, not expected, because the loop below indexes want by the positions of got.
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].Account, c.want[i].Account) << i;
      EXPECT_EQ(got[i].Link, c.want[i].Link) << i;
      EXPECT_EQ(got[i].Amount, c.want[i].Amount) << i;
    }
  }
}

class BatchClose : public TillTest {
 protected:
  // A disbursement batch of checkbook 2: Paper Supply on January 15 and 20, and City Water on
  // February 3, which falls in the second period.
  TillState Batch() {
    // The February entry is stored between the two January ones, so the close has to switch files
    // and come back. The last reference stored, 703, is the one that must become checkbook 2's
    // last check.
    TillState s = Started(11, 2);
    Add(s, 850115, "701", 1234.2f, "Paper Supply", {{-2100, 50000}, {5000, 5000}});
    Add(s, 850203, "702", 40.4f, "City Water", {{-6100, 1999}});
    Add(s, 850120, "703", -2, "Joe's Diner", {{6000, 12345}});
    return s;
  }
  static void Add(TillState& s, float date, std::string reference, float code, std::string name,
                  const std::vector<PoolLine>& lines) {
    // Text is padded to its stored width, 8 for the reference and 28 for the name. The 28
    // characters need two 16-character text records even for a short name, which is why the
    // headers laid out by hand say 2. The entry goes in behind the last one of the batch.
    StoredEntry e;
    e.date = date;
    reference.resize(8, ' ');
    e.reference = reference;
    e.name_code = code;
    name.resize(28, ' ');
    e.name_text = name;
    ASSERT_TRUE(cash_journals::StoreEntry(s.batch, s.batch.last + 1, e, lines, {}));
  }
  // The files the batch writes, laid out by hand.
  static std::string WantedJ1() {
    // A header gives the type 33, the date, the reference, the number of lines less one, and the
    // number of text records. The first entry takes 1 + 2 + 2 = 5 records and the second 1 + 1 + 2
    // = 4, together the 9 that ExpectBooked wants in the counter.
    HandRecords j;
    j.Header(2 * 16 + 1, -850115, "701     ", 1, 2);
    j.Line(0, -2100, 1234, 50000);
    j.Line(1, 5000, 0, 5000);
    j.Text("Paper Supply    ");
    j.Text("");
    j.Header(2 * 16 + 1, 850120, "703     ", 0, 2);
    j.Line(0, 6000, 0, 12345);
    j.Text("Joe's Diner     ");
    j.Text("");
    return j.bytes;
  }
  static std::string WantedJ2() {
    HandRecords j;
    // The date stays positive although this is the first entry of its file: the negated date marks
    // the first entry of the batch, which is in .J1.
    j.Header(2 * 16 + 1, 850203, "702     ", 0, 2);
    j.Line(0, -6100, 0, 1999);
    j.Text("City Water      ");
    j.Text("");
    return j.bytes;
  }
  // Compares whole files, so a record too many fails as surely as a wrong one. Checkbook 1's last
  // check must keep its 1234, because the batch belongs to checkbook 2. A .S$ file still present
  // would mean that the commit was not finished.
  void ExpectBooked() {
    EXPECT_EQ(Read("G-ACMECO.J1"), WantedJ1());
    EXPECT_EQ(Read("G-ACMECO.J2"), WantedJ2());
    const common::SecondaryStatus s2 = Status2OnDisk();
    EXPECT_EQ(s2.JournalRecords[1], 9);
    EXPECT_EQ(s2.JournalLines[1], 3);
    EXPECT_EQ(s2.JournalEntries[1], 2);
    EXPECT_EQ(s2.JournalRecords[2], 4);
    EXPECT_EQ(s2.JournalEntries[2], 1);
    EXPECT_EQ(s2.LastCheck[2], 703);
    EXPECT_EQ(s2.LastCheck[1], 1234);
    EXPECT_FALSE(Exists("G-ACMECO.S$"));
  }
  // Looks only at the status files. The journals may hold records of the failed close, but these
  // lie beyond the saved counters and so are not booked.
  void ExpectNothingBooked(const std::string& s_before, const std::string& s2_before) {
    EXPECT_EQ(Read("G-ACMECO.S"), s_before);
    EXPECT_EQ(Read("G-ACMECO.S2"), s2_before);
  }
};

TEST_F(BatchClose, ABatchOverTwoPeriodsWritesTwoFilesAndNegatesOnlyTheFirstDate) {
  TillState s = Batch();
  EXPECT_EQ(cash_journals::WriteBatch(s), BatchWritten::kBooked);
  ExpectBooked();
  EXPECT_EQ(s.status2.JournalRecords[1], 9) << "the counters in memory are the saved ones";
}

// The first period's file of the batch, read by an independent BASIC interpreter the way the
// posting program walks a journal batch file: a header, N + 1 distribution records, T text
// records; and written by it from the record layout, byte for byte what the close wrote.
TEST_F(BatchClose, TheBatchFileAsABasicProgramReadsAndWritesIt) {
  // Without the interpreter the test is skipped and not failed; the other tests still compare the
  // same bytes with the records laid out by hand.
  if (!testing_support::PcbasicAvailable()) GTEST_SKIP() << testing_support::kPcbasicMissing;
  TillState s = Batch();
  ASSERT_EQ(cash_journals::WriteBatch(s), BatchWritten::kBooked);
  const std::string ours = Read("G-ACMECO.J1");

  // Each FIELD statement lays another layout over the same 17-byte buffer: header, distribution
  // line, text. R stands on a header and moves on by N + C + 2. The first entry has N=1 and C=2,
  // so R goes from 1 to 6; the second has N=0 and C=2, so R goes to 10, past the 9 records, and
  // the loop ends.
  const char* reader = R"(10 OPEN "R",#1,"J.DAT",17: OPEN "O",#2,"OUT.TXT": R=1
20 FIELD #1, 1 AS T$, 4 AS D$, 8 AS F$, 1 AS N$, 1 AS Z1$, 1 AS C$, 1 AS Z2$
30 IF R > LOF(1)/17 THEN 100
40 GET #1,R: N=ASC(N$): C=ASC(C$): PRINT #2, ASC(T$); CVS(D$); F$; N; C
50 FIELD #1, 1 AS M$, 2 AS A$, 2 AS L$, 8 AS V$
60 FOR I=0 TO N: GET #1,R+1+I: PRINT #2, ASC(M$); CVI(A$); CVI(L$); CVD(V$): NEXT
70 FIELD #1, 1 AS Z$, 16 AS X$
80 FOR I=1 TO C: GET #1,R+N+1+I: PRINT #2, X$: NEXT
90 R=R+N+C+2: GOTO 20
100 CLOSE: SYSTEM
)";
  const testing_support::BasicRun read = testing_support::RunBasic(reader, {{"J.DAT", ours}});
  // An error in the BASIC program would print a message here, so the console is checked before the
  // output file.
  EXPECT_EQ(read.console, "");
  // PRINT puts a blank or a minus sign before a number and a blank after it. The last byte, 1A
  // hex, is the end-of-file mark that BASIC writes when it closes a sequential output file.
  EXPECT_EQ(read.files.at("OUT.TXT"),
            " 33 -850115 701      1  2 \r\n"
            " 129 -2100  1234  50000 \r\n"
            " 130  5000  0  5000 \r\n"
            "Paper Supply    \r\n"
            "                \r\n"
            " 33  850120 703      0  2 \r\n"
            " 129  6000  0  12345 \r\n"
            "Joe's Diner     \r\n"
            "                \r\n"
            "\x1a");

  // The DATA names are padded to 28 characters, so C = INT((28 + 15) / 16) = 2, and LSET fills the
  // second text record with blanks. W1$ and W2$ are set to zero because the buffer is shared:
  // without that, the last four bytes of a line record would keep text from the record before. A
  // type of 0 ends the data.
  const char* writer = R"(10 OPEN "R",#1,"J.DAT",17: R=0
20 READ TC,DT,RF$,N,NM$: IF TC=0 THEN 100
30 FIELD #1, 1 AS T$, 4 AS D$, 8 AS F$, 1 AS N$, 1 AS Z1$, 1 AS C$, 1 AS Z2$
40 C=INT((LEN(NM$)+15)/16): R=R+1
50 LSET T$=CHR$(TC): LSET D$=MKS$(DT): LSET F$=RF$: LSET N$=CHR$(N): LSET Z1$=CHR$(0): LSET C$=CHR$(C): LSET Z2$=CHR$(0): PUT #1,R
60 FIELD #1, 1 AS M$, 2 AS A$, 2 AS L$, 8 AS V$, 2 AS W1$, 2 AS W2$
70 FOR I=0 TO N: READ AC,LK,AM: R=R+1: LSET M$=CHR$(129+I): LSET A$=MKI$(AC): LSET L$=MKI$(LK): LSET V$=MKD$(AM): LSET W1$=MKI$(0): LSET W2$=MKI$(0): PUT #1,R: NEXT
80 FIELD #1, 1 AS Z$, 16 AS X$: FOR I=1 TO C: R=R+1: LSET Z$=CHR$(0): LSET X$=MID$(NM$,16*I-15,16): PUT #1,R: NEXT
90 GOTO 20
100 CLOSE: SYSTEM
200 DATA 33,-850115,"701",1,"Paper Supply                ",-2100,1234,50000,5000,0,5000
210 DATA 33,850120,"703",0,"Joe's Diner                 ",6000,0,12345
220 DATA 0,0,"",0,""
)";
  const testing_support::BasicRun written = testing_support::RunBasic(writer);
  EXPECT_EQ(written.console, "");
  EXPECT_EQ(written.files.at("J.DAT"), ours);
}

// The company starts with last check 1234 and last invoice 500, so those values in a row mean
// "unchanged". Command 11 sets the check number, command 13 the invoice number but only with
// numbering 1, and command 14 neither. "12AB" counts as 12, and "99999" gives 0.
TEST_F(BatchClose, TheLastNumbersAreTheNumberOfTheLastReference) {
  struct Case {
    int command;
    int numbering;
    const char* last_reference;
    float last_check;
    float last_invoice;
  };
  const Case cases[] = {
      {11, 1, "4711", 4711, 500}, {11, 1, "99999", 0, 500}, {11, 1, "12AB", 12, 500}, {13, 1, "88", 1234, 88},
      {13, 2, "88", 1234, 500},  {14, 1, "88", 1234, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " " + c.last_reference);
    // A new company for each case, as the numbers saved by one case would otherwise show up in the
    // next.
    CompanySetup setup;
    setup.invoice_numbering = c.numbering;
    WriteCompany(setup);
    TillState s = Started(c.command, c.command == 11 ? 1 : 0);
    // Reference "1" appears in no expected result, so taking the number from the first entry would
    // be noticed.
    Add(s, 850115, "1", 12.1f, "A", {{-1200, 100}});
    Add(s, 850115, c.last_reference, 12.1f, "B", {{-1200, 100}});
    ASSERT_EQ(cash_journals::WriteBatch(s), BatchWritten::kBooked);
    EXPECT_EQ(Status2OnDisk().LastCheck[1], c.last_check);
    EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastInvoiceNumber], c.last_invoice);
  }
}

TEST_F(BatchClose, AFullDiskBooksNothingAndTheRetryBooksAllOnce) {
  const std::string s_before = Read("G-ACMECO.S");
  const std::string s2_before = Read("G-ACMECO.S2");
  TillState s = Batch();
  // A copy taken before the close, because WriteBatch works on the counters inside s.
  const common::SecondaryStatus in_memory_before = s.status2;
  // The third entry's text record does not fit: two entries are on the disk by then.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 6, 1);
  // The message waits for its key.
  EXPECT_THROW(cash_journals::WriteBatch(s), platform::KeyboardExhausted);
  EXPECT_NE(Row(24).find("Disk Capacity Exceeded"), std::string::npos) << ScreenText();
  ExpectNothingBooked(s_before, s2_before);
  // Comparing the file text covers every saved counter at once. If they had moved on, the retry
  // would write behind the failed records.
  EXPECT_EQ(common::Status2FileText(s.status2), common::Status2FileText(in_memory_before))
      << "the counters in memory are those before the close";
  EXPECT_EQ(s.batch.Count(), 3) << "the batch is still there";

  // Space is freed; the same batch is closed again.
  platform::ClearFaults();
  // The retry must start again at the old end of the journals: ExpectBooked finds 9 records in .J1
  // and none left from the first attempt.
  EXPECT_EQ(cash_journals::WriteBatch(s), BatchWritten::kBooked);
  ExpectBooked();
}

TEST_F(BatchClose, AFullDiskAtTheStatusCommitBooksNothing) {
  const std::string s_before = Read("G-ACMECO.S");
  const std::string s2_before = Read("G-ACMECO.S2");
  TillState s = Batch();
  // The .S$ file is written before .S and .S2 are touched, so a failure here still comes before
  // the commit point.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.S$", platform::kDiskFull);
  // This key dismisses the error message, so WriteBatch can return kNotBooked. With no key waiting
  // it would end in KeyboardExhausted, as in the test above.
  Type(kEnter);
  EXPECT_EQ(cash_journals::WriteBatch(s), BatchWritten::kNotBooked);
  ExpectNothingBooked(s_before, s2_before);
  EXPECT_FALSE(Exists("G-ACMECO.S$"));
  platform::ClearFaults();
  EXPECT_EQ(cash_journals::WriteBatch(s), BatchWritten::kBooked);
  ExpectBooked();
}

TEST_F(BatchClose, AFailureAfterTheCommitPointIsBookedAndNeverKeptForARetry) {
  TillState s = Batch();
  // By the time .S2 is written the batch is already committed through .S$, so this failure must
  // not look like a batch that can be closed again.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.S2", platform::kDiskFull);
  Type(kEnter);  // dismisses the error line that says the batch is booked
  // The error is thrown and not returned as kNotBooked: a caller that kept the batch and closed it
  // again would book it twice.
  EXPECT_THROW(cash_journals::WriteBatch(s), platform::Error);
  platform::ClearFaults();
  // Drops the file state of the failed program, so that the read below starts as a new program
  // would.
  ForgetOpenFiles();
  // The next reader of the status files completes the commit.
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(common::Frame().company, s2), 0);
  ExpectBooked();
}

// The cases follow the order of the close. The outcome changes between "commit-journals-synced"
// and "commit-redo-written": up to the first nothing is booked, from the second on everything is.
// The skip counts passes of the point, so 2 on "batch-entry-written" crashes after the third and
// last entry.
TEST_F(BatchClose, ACrashAtAnyMomentLeavesAllOrNothingOfTheBatch) {
  const struct {
    const char* point;
    int skip;
    bool booked;
  } cases[] = {
      {"batch-entry-written", 0, false},    {"batch-entry-written", 2, false}, {"commit-journals-synced", 0, false},
      {"commit-redo-written", 0, true},     {"commit-s-written", 0, true},     {"commit-s2-written", 0, true},
      {"commit-journals-cut", 0, true},     {"commit-files-deleted", 0, true}, {"commit-files-flushed", 0, true},
  };
  // Read once and used for all cases, because each SetUp writes the same company again.
  const std::string s_before = Read("G-ACMECO.S");
  const std::string s2_before = Read("G-ACMECO.S2");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.point) + " after " + std::to_string(c.skip));
    // The fixture is rebuilt by hand so that no case starts from the files of the one before.
    TearDown();
    SetUp();
    TillState s = Batch();
    platform::AddFault(platform::kFaultCrash, c.point, kCrashCode, c.skip);
    // The statement runs in a child process. Its writes to the drive remain for the parent to
    // examine, while its memory is lost as in a real crash. A normal return exits with 0 and fails
    // the case.
    EXPECT_EXIT(
        {
          cash_journals::WriteBatch(s);
          std::exit(0);
        },
        ::testing::ExitedWithCode(kCrashCode), "");
    // The crash was armed in this process too. Left in place, it could end the test itself when
    // the read below completes the commit or the second batch is written.
    platform::ClearFaults();
    ForgetOpenFiles();
    // The next program opens the company: its first read completes a commit that was made.
    common::PrimaryStatus status = common::ReadStatus(common::Frame().company);
    common::SecondaryStatus s2;
    // Both outcomes must leave readable status files; the cases differ only in which batch state
    // they show.
    ASSERT_EQ(common::ReadStatus2(common::Frame().company, s2), 0);
    if (c.booked) {
      ExpectBooked();
    } else {
      ExpectNothingBooked(s_before, s2_before);
      // And a later batch writes over what the crash left beyond the counters.
      TillState again = Batch();
      EXPECT_EQ(cash_journals::WriteBatch(again), BatchWritten::kBooked);
      ExpectBooked();
    }
  }
}

}  // namespace
}  // namespace till_test

namespace till_test {
namespace {

// Two receipts of 100 and 200 to account 4000. An empty Enter ends the lines of an entry and Y
// accepts it. The second has no date keyed and takes January 15 from the first. Afterwards the
// screen stands at the new, empty entry 3.
const std::string kTwoReceipts = Keys({"01", kEnter, "15", kEnter, "85", kEnter, "Ann", kEnter, "4000", kEnter, "100",
                                       kEnter, kEnter, "Y", kEnter, "Bob", kEnter, "4000", kEnter, "200", kEnter,
                                       kEnter, "Y", kEnter});

// Run gives false when the keys run out with the program still waiting, which leaves the screen to
// be examined. The amounts are keyed in cents, so 100 + 200 shows as 3.00.
TEST_F(TillTest, TheCloseScreen) {
  Type(kTwoReceipts + F(3));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_EQ(Row(10), "                         Entries  in  the   batch :  2");
  EXPECT_EQ(Row(11), "                         Batch Total = $          3.00");
  EXPECT_EQ(Row(14), "                               Batch OK? (Y/N)");
  // "N" goes back to entry, at the new entry where BATCH was pressed.
  Type(kTwoReceipts + Keys({F(3), "N", kEnter}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_EQ(Row(1), "                               Entry No:  3 of 3");
}

TEST_F(TillTest, AFailedCloseKeepsTheBatchForTheRetry) {
  const std::string s_before = Read("G-ACMECO.S");
  // The disk is full for the first record of the close; then space is freed.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 0, 1);
  // F3 and Y start the close, and the last Enter dismisses the disk message.
  Type(kTwoReceipts + Keys({F(3), "Y", kEnter, kEnter}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_EQ(Row(1), "                               Entry No:  3 of 3") << "the batch is intact";
  EXPECT_EQ(Read("G-ACMECO.S"), s_before);
  EXPECT_EQ(Status2OnDisk().JournalRecords[1], 0);

  // The fault strikes once, so in this run the first close fails and the second, started by the
  // later F3 and Y, goes through.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 0, 1);
  Type(kTwoReceipts + Keys({F(3), "Y", kEnter, kEnter, "1", kEnter, "Y", kEnter, F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(12, 1));
  const auto entries = Journal();
  // Two entries and not four: the failed close left nothing that the second one added to.
  ASSERT_EQ(entries.size(), 2u) << ScreenText();
  EXPECT_EQ(entries[0].Date, -850115);
  EXPECT_EQ(entries[1].Date, 850115);
  // A reference that was not keyed is stored as eight zero bytes, not as blanks.
  EXPECT_EQ(entries[0].Reference, std::string(8, '\0'));
  EXPECT_EQ(Status2OnDisk().JournalRecords[1], 8);
  // Eight records of 17 bytes, four for each entry, so the file ends exactly where the counter
  // says.
  EXPECT_EQ(Read("G-ACMECO.J1").size(), 8u * 17);
}

// Esc after a failed close brings up the question in place of leaving at once, because the unsaved
// entries would be lost.
TEST_F(TillTest, LeavingAFailedBatchAsksFirst) {
  const std::string s_before = Read("G-ACMECO.S");
  const std::string s2_before = Read("G-ACMECO.S2");
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 0, 1);
  Type(kTwoReceipts + Keys({F(3), "Y", kEnter, kEnter, kEsc}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_NE(Row(24).find("Batch Not Saved - Discard It? (Y/N)"), std::string::npos) << ScreenText();

  // Anything but Y goes back to the entries; Y leaves as END does, nothing written.
  const std::pair<const char*, std::string> answers[] = {{"N", Keys({"N", kEnter})}, {"Enter", kEnter}, {"Backspace", kBack}};
  for (const auto& [what, answer] : answers) {
    SCOPED_TRACE(what);
    // Set anew for each answer, since the fault strikes only once and each run needs its own
    // failed close.
    platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 0, 1);
    // After the answer, F2 and Y leave the program. Had the answer itself been taken as Y, the
    // later keys would not have been needed.
    Type(kTwoReceipts + Keys({F(3), "Y", kEnter, kEnter, kEsc, answer, F(2), "Y", kEnter}));
    EXPECT_TRUE(Run(12, 1)) << ScreenText();
    // Leaving ends with kFlush, and both status files must still be what they were before the
    // first run.
    EXPECT_EQ(ending_, cash_journals::Ending::kFlush);
    EXPECT_EQ(Read("G-ACMECO.S"), s_before);
    EXPECT_EQ(Read("G-ACMECO.S2"), s2_before);
    platform::ClearFaults();
  }
}

}  // namespace
}  // namespace till_test
