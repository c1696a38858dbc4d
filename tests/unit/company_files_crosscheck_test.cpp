// Cross-checks of the company files against an independent BASIC interpreter: it writes ledger
// and journal records with FIELD, LSET and PUT, status and configuration files with PRINT #,
// and a saved memory image with BSAVE; our encoders must write the same bytes and our readers
// read its files. It reads ours back (GET, CVI, CVS, CVD, INPUT #, LINE INPUT #) to the same
// values. Skipped, with a message saying so, when the interpreter is not installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/company_config.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/status_files.h"
#include "company_fixture.h"
#include "platform/basic_number.h"
#include "tests/harness/pcbasic.h"

namespace {

using namespace common;
using testing_support::BasicRun;
using testing_support::PcbasicAvailable;
using testing_support::RunBasic;

// Each test skips itself unless the interpreter is there, runs a BASIC program through RunBasic,
// requires an empty console through Checked, and then compares. In one direction the files the
// program wrote are held against our encoders' output or given to our parsers. In the other our
// bytes go in as an input file, and the text the program prints is split by Lines and compared
// with literal values. The skip is a macro because GTEST_SKIP returns from the function it stands
// in, so it must be expanded in the test body itself, ahead of the first RunBasic.
#define SKIP_WITHOUT_INTERPRETER() \
  if (!PcbasicAvailable()) GTEST_SKIP() << testing_support::kPcbasicMissing

// Splits at CR LF and drops a last piece that is only the 0x1A end-of-file mark, so "a", CR LF,
// 0x1A gives one line. Empty lines are kept, and so is a last line without CR LF.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < file.size()) {
    const size_t end = file.find("\r\n", start);
    if (end == std::string::npos) {
      if (file.substr(start) != "\x1a") lines.push_back(file.substr(start));
      break;
    }
    lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Used where a text file of the interpreter is compared with text we build, which carries no
// end-of-file mark.
std::string WithoutCtrlZ(std::string s) {
  while (!s.empty() && s.back() == '\x1a') s.pop_back();
  return s;
}

// The check does not stop the test, so a failed program is reported together with the comparisons
// that follow. The result refers to the argument itself and must not outlive it.
const BasicRun& Checked(const BasicRun& run) {
  EXPECT_EQ(run.console, "") << "the BASIC program stopped with an error";
  return run;
}

std::string Str(const LedgerBytes& b) { return std::string(b.begin(), b.end()); }

// These values are repeated in kLedgerProgram and in the reading test's expected lines, so a
// change here has to be made there too. They cover a negative word, both ends of the 16-bit range,
// a fraction and amounts too long for single precision.
LedgerRecord Account() {
  LedgerRecord r;
  r.ClassCode = 3;
  // Stored doubled in a 16-bit integer: 1010 becomes the 2020 of the BASIC program.
  r.AccountNumber = 1010;
  r.Name = "Cash in Bank";
  r.AddressRecord = 5;
  r.AuxWord = -7;
  r.Balance = -99999999999.0;
  r.BucketAmount = {-250000, 1e11, 0.5, 12345};
  r.BucketWordA = {1, 2, 3, 4};
  r.BucketWordB = {-1, -2, 32767, -32768};
  return r;
}

LedgerRecord Employee() {
  LedgerRecord r;
  r.ClassCode = 1;
  // Doubling is what lets a half be stored in an integer: 101.5 becomes 203.
  r.AccountNumber = 101.5;
  // This fills the 27-byte field exactly. The BASIC program assigns a longer name, which LSET cuts
  // to the same 27 characters.
  r.Name = "A Name Of Exactly 27 Letter";
  r.Reference = "EMP-0001";
  r.AddressRecord = 2;
  r.EarningsRecord = {40, 41, 0, 0};
  r.BucketWordA = {5, 6, 7, 8};
  r.BucketWordB = {-5, -6, -7, -8};
  return r;
}

// The records as the interpreter lays them out, by the steps the ledger routines follow.
const char* const kLedgerProgram = R"(10 OPEN "R",#1,"L.DAT",91
20 FIELD #1, 2 AS C$, 2 AS K$, 27 AS N$, 2 AS A$, 2 AS X$, 8 AS B$, 48 AS T$
30 LSET C$=MKI$(3): LSET K$=MKI$(2020): LSET N$="Cash in Bank": LSET A$=MKI$(5): LSET X$=MKI$(-7)
40 LSET B$=MKD$(-99999999999#)
50 T1$=SPACE$(48): RESTORE 500
60 FOR I=1 TO 4: READ V#, WA%, WB%
70 MID$(T1$,12*I-11,8)=MKD$(V#): MID$(T1$,12*I-3,2)=MKI$(WA%): MID$(T1$,12*I-1,2)=MKI$(WB%)
80 NEXT: LSET T$=T1$: PUT #1,1
100 FIELD #1, 2 AS C$, 2 AS K$, 27 AS N$, 12 AS R$, 2 AS A$, 8 AS E$, 16 AS W$, 22 AS Z$
110 LSET C$=MKI$(1): LSET K$=MKI$(CINT(2*101.5)): LSET N$="A Name Of Exactly 27 Letters and more"
120 LSET R$="EMP-0001": LSET A$=MKI$(2)
130 E1$=SPACE$(8): MID$(E1$,1,2)=MKI$(40): MID$(E1$,3,2)=MKI$(41): MID$(E1$,5,2)=MKI$(0): MID$(E1$,7,2)=MKI$(0)
140 W1$=SPACE$(16): FOR I=1 TO 4: MID$(W1$,4*I-3,2)=MKI$(4+I): MID$(W1$,4*I-1,2)=MKI$(-4-I): NEXT
150 LSET E$=E1$: LSET W$=W1$: LSET Z$="": PUT #1,2
160 CLOSE: SYSTEM
500 DATA -250000, 1, -1, 1D11, 2, -2, 0.5, 3, 32767, 12345, 4, -32768
)";

TEST(CompanyFilesCrossCheck, LedgerRecordsMatchTheInterpreters) {
  SKIP_WITHOUT_INTERPRETER();
  const BasicRun run = RunBasic(kLedgerProgram);
  Checked(run);
  const std::string theirs = run.files.at("L.DAT");
  // Both layouts add up to one record length: 2+2+27+2+2+8+48 and 2+2+27+12+2+8+16+22 are each 91.
  // A wrong size ends the test here, before substr cuts the records apart.
  ASSERT_EQ(theirs.size(), 2u * 91);
  EXPECT_EQ(Str(EncodeLedgerRecord(kGeneralLedger, Account())), theirs.substr(0, 91));
  EXPECT_EQ(Str(EncodeLedgerRecord(kEmployees, Employee())), theirs.substr(91));
}

TEST(CompanyFilesCrossCheck, TheInterpreterReadsOurLedgerRecords) {
  SKIP_WITHOUT_INTERPRETER();
  const std::string ours = Str(EncodeLedgerRecord(kGeneralLedger, Account())) +
                           Str(EncodeLedgerRecord(kEmployees, Employee()));
  const char* program = R"(10 OPEN "R",#1,"L.DAT",91: OPEN "O",#2,"OUT.TXT"
20 FIELD #1, 2 AS C$, 2 AS K$, 27 AS N$, 2 AS A$, 2 AS X$, 8 AS B$, 48 AS T$
30 GET #1,1: PRINT #2, CVI(C$): PRINT #2, CVI(K$)/2: PRINT #2, N$: PRINT #2, CVI(A$): PRINT #2, CVI(X$)
40 PRINT #2, CVD(B$): FOR I=1 TO 4: PRINT #2, CVD(MID$(T$,12*I-11,8)): PRINT #2, CVI(MID$(T$,12*I-3,2)): PRINT #2, CVI(MID$(T$,12*I-1,2)): NEXT
50 FIELD #1, 4 AS H$, 27 AS N$, 12 AS R$, 2 AS A$, 8 AS E$, 16 AS W$, 22 AS Z$
60 GET #1,2: PRINT #2, CVI(MID$(H$,3,2))/2: PRINT #2, R$: PRINT #2, CVI(E$): PRINT #2, CVI(MID$(E$,3,2)): PRINT #2, CVI(MID$(W$,15,2))
70 CLOSE: SYSTEM
)";
  const BasicRun run = RunBasic(program, {{"L.DAT", ours}});
  Checked(run);
  // PRINT puts a blank or a minus sign before a number and a blank after it, while a string comes
  // out at its full field width, padding included. The stored 2020 and 203 are halved again by the
  // program.
  const std::vector<std::string> want = {
      " 3 ", " 1010 ", "Cash in Bank               ", " 5 ", "-7 ", "-99999999999 ",
      "-250000 ", " 1 ", "-1 ", " 100000000000 ", " 2 ", "-2 ", " .5 ", " 3 ", " 32767 ", " 12345 ", " 4 ", "-32768 ",
      " 101.5 ", "EMP-0001    ", " 40 ", " 41 ", "-8 "};
  EXPECT_EQ(Lines(run.files.at("OUT.TXT")), want);
}

// The entry of the journal writer test, as the interpreter writes it record by record.
const char* const kJournalProgram = R"(10 OPEN "R",#1,"J.DAT",17
20 FIELD #1, 1 AS T$, 4 AS D$, 8 AS R$, 1 AS N$, 1 AS Z1$, 1 AS C$, 1 AS Z2$
30 LSET T$=CHR$(2*16+1): LSET D$=MKS$(-850105): LSET R$="1234": LSET N$=CHR$(1): LSET Z1$=CHR$(0): LSET C$=CHR$(2): LSET Z2$=CHR$(0): PUT #1,1
40 FIELD #1, 1 AS M$, 2 AS A$, 2 AS L$, 8 AS V$, 2 AS W1$, 2 AS W2$
50 LSET M$=CHR$(&H81): LSET A$=MKI$(1010): LSET L$=MKI$(0): LSET V$=MKD$(-12345): LSET W1$=MKI$(0): LSET W2$=MKI$(0): PUT #1,2
60 LSET M$=CHR$(&H82): LSET A$=MKI$(-5000): LSET L$=MKI$(3): LSET V$=MKD$(99999999999#): PUT #1,3
70 FIELD #1, 1 AS Z$, 16 AS X$
80 P$="PAYEE NAME THAT IS 28 CHARS.": LSET Z$=CHR$(0)
90 FOR I=1 TO INT((LEN(P$)+15)/16): LSET X$=MID$(P$,16*I-15,16): PUT #1,3+I: NEXT
100 CLOSE: SYSTEM
)";

class JournalCrossCheck : public CompanyFiles {
 protected:
  // The journal is closed while the machine it was written on still exists, since the base class
  // destroys that machine. Neither call takes the fixture as an argument, so what they reset is
  // shared between tests and has to be cleared here.
  void TearDown() override {
    CloseJournal();
    ClearJournalSlotsWritten();
    CompanyFiles::TearDown();
  }
};

TEST_F(JournalCrossCheck, AnEntryMatchesTheInterpretersRecordsAndReadsBack) {
  SKIP_WITHOUT_INTERPRETER();
  SecondaryStatus s2 = NewSecondaryStatus();
  const std::vector<DistributionLine> lines = {{1010, 0, -12345}, {-5000, 3, 99999999999.0}};
  // 0x21 is the 2*16+1 of the BASIC program and reads back as 33. The 28-character name needs
  // INT((28+15)/16) = 2 text records, which is the 2 in the header record.
  ASSERT_EQ(WriteJournalEntry(company(), s2, 0x21, -850105, "1234", lines, "PAYEE NAME THAT IS 28 CHARS."), 0);
  // The journal is closed first, so that the comparison sees a finished file.
  CloseJournal();
  const std::string ours = Read("G-ACMECO.J1");
  const BasicRun run = RunBasic(kJournalProgram);
  Checked(run);
  // Five records of 17 bytes: the header, two distribution lines marked &H81 and &H82, and two of
  // text. The program does not set W1$ and W2$ again for the second line, because the record
  // buffer still holds their zeros.
  EXPECT_EQ(ours, run.files.at("J.DAT"));

  const char* reader = R"(10 OPEN "R",#1,"J.DAT",17: OPEN "O",#2,"OUT.TXT"
20 FIELD #1, 1 AS T$, 4 AS D$, 8 AS R$, 1 AS N$, 1 AS Z1$, 1 AS C$, 1 AS Z2$
30 GET #1,1: PRINT #2, ASC(T$): PRINT #2, CVS(D$): PRINT #2, R$: PRINT #2, ASC(N$): PRINT #2, ASC(C$)
40 FIELD #1, 1 AS M$, 2 AS A$, 2 AS L$, 8 AS V$
50 FOR I=2 TO 3: GET #1,I: PRINT #2, ASC(M$): PRINT #2, CVI(A$): PRINT #2, CVI(L$): PRINT #2, CVD(V$): NEXT
60 FIELD #1, 1 AS Z$, 16 AS X$: GET #1,5: PRINT #2, ASC(Z$): PRINT #2, X$
70 CLOSE: SYSTEM
)";
  const BasicRun back = RunBasic(reader, {{"J.DAT", ours}});
  Checked(back);
  // The last two values come from record 5, the second piece of the name: its 12 remaining
  // characters padded to 16.
  const std::vector<std::string> want = {" 33 ", "-850105 ", "1234    ", " 1 ", " 2 ",
                                         " 129 ", " 1010 ", " 0 ", "-12345 ",
                                         " 130 ", "-5000 ", " 3 ", " 99999999999 ",
                                         " 0 ", "IS 28 CHARS.    "};
  EXPECT_EQ(Lines(back.files.at("OUT.TXT")), want);
}

// A general journal entry of 30 December 2026 in a company whose periods are November and
// December 2026: it goes to the second period's file, its date the six digits 261230.
TEST_F(JournalCrossCheck, AnEntryOf2026IsTheInterpretersRecordsToo) {
  SKIP_WITHOUT_INTERPRETER();
  SecondaryStatus s2 = NewSecondaryStatus();
  // -1 is how BASIC writes true.
  s2.MultiplePeriods = -1;
  s2.OpenPeriods = 2;
  s2.PeriodStart[1] = 261101;
  s2.PeriodEnd[1] = 261130;
  s2.PeriodStart[2] = 261201;
  s2.PeriodEnd[2] = 261231;
  const std::vector<DistributionLine> lines = {{6200, 0, 8450}, {1051, 0, -8450}};
  // The 15 characters and the closing 0x14 fill one 16-byte text record exactly, so the header
  // counts 1 and the file ends at record 4.
  ASSERT_EQ(WriteJournalEntry(company(), s2, kJournalGeneral, 261230, "101", lines, "Paper and toner\x14"), 0);
  CloseJournal();
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
  const std::string ours = Read("G-ACMECO.J2");

  const char* writer = R"(10 OPEN "R",#1,"J.DAT",17
20 FIELD #1, 1 AS T$, 4 AS D$, 8 AS R$, 1 AS N$, 1 AS Z1$, 1 AS C$, 1 AS Z2$
30 LSET T$=CHR$(6): LSET D$=MKS$(261230): LSET R$="101": LSET N$=CHR$(1): LSET Z1$=CHR$(0): LSET C$=CHR$(1): LSET Z2$=CHR$(0): PUT #1,1
40 FIELD #1, 1 AS M$, 2 AS A$, 2 AS L$, 8 AS V$, 2 AS W1$, 2 AS W2$
50 LSET M$=CHR$(&H81): LSET A$=MKI$(6200): LSET L$=MKI$(0): LSET V$=MKD$(8450): LSET W1$=MKI$(0): LSET W2$=MKI$(0): PUT #1,2
60 LSET M$=CHR$(&H82): LSET A$=MKI$(1051): LSET L$=MKI$(0): LSET V$=MKD$(-8450): PUT #1,3
70 FIELD #1, 1 AS Z$, 16 AS X$
80 LSET Z$=CHR$(0): LSET X$="Paper and toner"+CHR$(20): PUT #1,4
90 CLOSE: OPEN "R",#1,"J.DAT",17: OPEN "O",#2,"OUT.TXT"
100 FIELD #1, 1 AS T$, 4 AS D$: GET #1,1: PRINT #2, CVS(D$): PRINT #2, INT(CVS(D$)/10000)
110 CLOSE: SYSTEM
)";
  const BasicRun run = RunBasic(writer);
  Checked(run);
  EXPECT_EQ(ours, run.files.at("J.DAT"));
  // The date survives single precision exactly, and dividing by 10000 yields the year 26.
  EXPECT_EQ(Lines(run.files.at("OUT.TXT")), (std::vector<std::string>{" 261230 ", " 26 "}));
}

TEST(CompanyFilesCrossCheck, StatusFilesBothWays) {
  SKIP_WITHOUT_INTERPRETER();
  // The interpreter writes a primary status file as the entry programs do ...
  const char* writer = R"(10 OPEN "O",#1,"S.TXT"
20 DIM V(15), S%(7): V(0)=9: V(2)=37: V(3)=850331: V(4)=1001: V(6)=1: V(9)=.25: V(8)=1/3
30 FOR I=0 TO 7: S%(I)=10*I+1: NEXT
40 FOR I=0 TO V(0): PRINT #1, V(I): NEXT: FOR I=0 TO 7: PRINT #1, S%(I): NEXT
50 CLOSE: SYSTEM
)";
  const BasicRun run = RunBasic(writer);
  Checked(run);
  const std::string theirs = run.files.at("S.TXT");
  // The first value, 9, is the index of the last one, so ten values come before the eight section
  // starts; the last of those is 10*7+1 = 71.
  const PrimaryStatus s = ParseStatusText(theirs);
  EXPECT_EQ(s.StatusValue[3], 850331);
  EXPECT_EQ(s.StatusValue[9], 0.25f);
  EXPECT_EQ(s.SectionStart[7], 71);
  // Writing the parsed values again must give the same digits, which also covers the 1/3 in V(8),
  // a value with no exact binary form.
  EXPECT_EQ(StatusFileText(s), WithoutCtrlZ(theirs));

  // ... and reads our secondary status file with INPUT # and LINE INPUT #.
  SecondaryStatus s2 = NewSecondaryStatus();
  // The comma would end an INPUT # item, so the program takes this line with LINE INPUT #.
  s2.S2Text = "Text, with comma";
  s2.MultiplePeriods = -1;
  s2.OpenPeriods = 3;
  s2.PeriodEnd[3] = 850331;
  s2.JournalRecords[2] = 1234567;
  s2.LastCheck[9] = 0.1f;
  const char* reader = R"(10 OPEN "I",#1,"S2.TXT": OPEN "O",#2,"OUT.TXT"
20 LINE INPUT #1, T$: PRINT #2, T$
30 FOR I=1 TO 6: INPUT #1, F%: PRINT #2, F%: NEXT
40 FOR I=1 TO 11: INPUT #1, X!: PRINT #2, X!: NEXT
50 FOR P=1 TO 4: INPUT #1, A!, B!, C!, U%, E%, F!, R!, L!, N!: PRINT #2, B!: PRINT #2, R!: NEXT
60 CLOSE: SYSTEM
)";
  const BasicRun back = RunBasic(reader, {{"S2.TXT", Status2FileText(s2)}});
  Checked(back);
  const std::vector<std::string> lines = Lines(back.files.at("OUT.TXT"));
  // One text line, six integers, eleven single values, and two printed values for each of four
  // periods. Period p therefore starts at index 18+2*(p-1), which puts period 2 at 20 and period 3
  // at 22.
  ASSERT_EQ(lines.size(), 1u + 6 + 11 + 8);
  EXPECT_EQ(lines[0], "Text, with comma");
  EXPECT_EQ(lines[1], "-1 ");
  EXPECT_EQ(lines[3], "-1 ");
  EXPECT_EQ(lines[4], " 3 ");
  EXPECT_EQ(lines[17], " .1 ");
  EXPECT_EQ(lines[21], " 1234567 ");  // period 2's JournalRecords
  EXPECT_EQ(lines[22], " 850331 ");   // period 3's PeriodEnd
}

// The values are I*100 except for two: index 3 is 258, the one expected under kOptions, and index
// 10 is 2, matching the two names after the numbers. CHR$(20) separates the three parts of line
// one.
TEST(CompanyFilesCrossCheck, ConfigurationLineOneAndValues) {
  SKIP_WITHOUT_INTERPRETER();
  const char* writer = R"(10 OPEN "O",#1,"C.TXT"
20 PRINT #1, "ACME"+CHR$(20)+"YZ[\]^"+CHR$(20)+"third"
30 FOR I=0 TO 18: V=I*100: IF I=10 THEN V=2
40 IF I=3 THEN V=256+2
50 PRINT #1, V: NEXT
60 PRINT #1, "Regular Wages": PRINT #1, "Overtime, weekend": CLOSE: SYSTEM
)";
  const BasicRun run = RunBasic(writer);
  Checked(run);
  const CompanyConfig k = ParseConfigText(run.files.at("C.TXT"));
  EXPECT_EQ(k.CompanyName, "ACME");
  EXPECT_EQ(k.PasswordField, "YZ[\\]^");
  EXPECT_EQ(k.CnfText3, "third");
  EXPECT_EQ(k.ConfigValue[config::kOptions], 258);
  // A name is a whole line, so its comma does not split it.
  EXPECT_EQ(k.ItemName, (std::vector<std::string>{"Regular Wages", "Overtime, weekend"}));
  EXPECT_EQ(ConfigFileText(k), WithoutCtrlZ(run.files.at("C.TXT")));
}

// The array is six 16-bit integers, 12 bytes, and makes three slots of two words. The first slot
// is zero because DIM clears the array.
TEST(CompanyFilesCrossCheck, IndexImageIsWhatBsaveWrites) {
  SKIP_WITHOUT_INTERPRETER();
  const char* program = R"(10 DIM A%(5): A%(2)=600: A%(3)=2: A%(4)=-203: A%(5)=300
20 BSAVE "X.X",VARPTR(A%(0)),12: SYSTEM
)";
  const BasicRun run = RunBasic(program);
  Checked(run);
  const std::string theirs = run.files.at("X.X");
  // A BSAVE file opens with a 7-byte header: a marker byte, then segment, offset and length as
  // words.
  ASSERT_GE(theirs.size(), 7u);
  const auto word = [&](size_t at) {
    // Low byte first. The casts to uint8_t keep a byte of 0x80 or more from being sign-extended
    // into the other half.
    return static_cast<uint16_t>(static_cast<uint8_t>(theirs[at]) | (static_cast<uint8_t>(theirs[at + 1]) << 8));
  };
  const std::vector<IndexSlot> slots = {{0, 0}, {600, 2}, {-203, 300}};
  // Segment and offset depend on where the interpreter placed the array, so they are taken from
  // its file instead of being fixed here.
  EXPECT_EQ(IndexImage(slots, word(1), word(3)), theirs);
}

}  // namespace
