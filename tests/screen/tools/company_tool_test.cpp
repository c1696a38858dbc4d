// The company tool: description mistakes by line, the companies it makes as the programs read
// them, `show` of a journal batch file written by the batch writer, and `check` finding what is
// wrong.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/company_config.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/password.h"
#include "common/prompts.h"
#include "common/status_files.h"
#include "platform/error.h"
#include "platform/faults.h"
#include "tests/harness/pcbasic.h"
#include "tests/harness/test_machine.h"
#include "tools/check.h"
#include "tools/export.h"
#include "tools/company_writer.h"
#include "tools/description.h"
#include "tools/show.h"
#include "tools/company_directory.h"

namespace {

using namespace tools;

// Opens the file in binary, so the parser gets the bytes exactly as stored, carriage returns
// included. A file that cannot be opened gives an empty string here, so a wrong path shows up only
// when the caller parses the text.
std::string DemoText(const std::string& name) {
  std::ifstream in(std::string(ZAL_SOURCE_DIR) + "/demo/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Other tests patch the files made from this text at fixed byte offsets, so its order matters. The
// ledger gets three accounts as records 1 to 3, the customer as record 4, the employee as record 5
// and the earnings as record 6. A new line in the middle would shift these records, and the index
// slots with them. The single period line is also searched for and replaced by two tests.
const char* const kSmall =
    "company = SMALL1\n"
    "name = Small Co\n"
    "[periods]\n"
    "01/01/85 01/31/85\n"
    "[configuration]\n"
    "receivables control = 1200\n"
    "payroll item = 6100 Wages\n"
    "[accounts]\n"
    "1000 1 10.00 Cash\n"
    "1200 1 0 Receivables\n"
    "6100 6 0 Wages\n"
    "[customers]\n"
    "101 1 5.5 Customer One\n"
    "[employees]\n"
    "301 3 - Pat\n"
    "  earnings 0 = 1 2 3\n";

// Each case is a description that is correct up to one mistake, with the line the error must carry
// and a fragment of its message. Matching only a fragment leaves the rest of the wording free to
// change.
TEST(Description, MistakesNameTheirLine) {
  const struct {
    std::string text;
    int line;
    const char* says;
  } cases[] = {
      {"company = ABC\n", 1, "six characters"},
      {"company = ABCDEF\nname = X\ncolour = red\n", 3, "unknown setting"},
      {"company = ABCDEF\n[ledger]\n", 2, "unknown section"},
      {"company = ABCDEF\nname = X\n[periods]\n01/01/85 01/31/85\n02/02/85 02/28/85\n", 5, "the day after 01/31/85"},
      {"company = ABCDEF\nname = X\n[periods]\n13/01/85 01/31/85\n", 4, "no valid date"},
      {"company = ABCDEF\nname = X\n[accounts]\n1000 1 1.234 Cash\n", 4, "not an amount"},
      {"company = ABCDEF\nname = X\n[accounts]\n1000 1 0 Cash\n1000 1 0 Again\n", 5, "already described on line 4"},
      {"company = ABCDEF\nname = X\n[accounts]\n1000 1 0 A name that is longer than 27\n", 4, "longer than 27"},
      {"company = ABCDEF\nname = X\n[accounts]\n1000 x 0 Cash\n", 4, "class"},
      {"company = ABCDEF\nname = X\n[customers]\n  address = 1 Main St\n", 4, "belongs under a customer"},
      {"company = ABCDEF\nname = X\n[periods]\n01/01/85 01/31/85\n[accounts]\n1000 1 0 Cash\n"
       "[standard entry]\nline = 1000 0 5.00\n", 7, "does not balance"},
      {"company = ABCDEF\nname = X\n[periods]\nmultiple periods = yes\n01/01/85 01/31/85\n[accounts]\n1000 1 0 Cash\n"
       "[external entry]\ndate = 02/01/85\nline = 1000 0 0\n", 8, "outside the open periods"},
      {"company = ABCDEF\nname = X\n[periods]\n01/01/85 01/31/85\n[configuration]\ncash sales = 4000\n", 0,
       "cash sales 4000 is not among the [accounts]"},
      {"company = ABCDEF\nname = X\n[periods]\n01/01/85 01/31/85\n[employees]\n1 3 - Pat\n  earnings 0 = 1 2 3\n", 6,
       "only 0 payroll items"},
      {"company = ABCDEF\nname = X\n[periods]\n01/01/85 01/31/85\n02/01/85 02/28/85\nmultiple periods = no\n", 0,
       "single period"},
      {"company = ABCDEF\nname = X\x01\n", 2, "control character"},
      {"name = X\n[periods]\n01/01/85 01/31/85\n", 0, "names no company"},
      {"company = ABCDEF\nname = X\n[periods]\n01/01/85 01/31/85\n[status]\nvalue 12 = 5\n", 6, "above the count of 9"},
      {"company = ABCDEF\nname = X\nformat = new\n", 3, "write old or current"},
      {"company = ABCDEF\nname = X\nformat = old\n[periods]\n01/01/85 01/31/85\n", 0, "no secondary status file"},
      {"company = ABCDEF\nname = X\nformat = old\n[customers]\n101 1 0 Brown\n  address = 1 Main St\n", 5,
       "no payee address file"},
      {"company = ABCDEF\nname = X\nformat = old\n[payees]\n401 4 12.00 0 0 Power Co\n", 5, "write 0"},
      {"company = ABCDEF\nname = X\n[periods]\n01/01/1977 01/31/1977\n", 4, "years run from 1978 to 2077"},
      {"company = ABCDEF\nname = X\n[periods]\n01/01/26 01/31/2078\n", 4, "years run from 1978 to 2077"},
      {"company = ABCDEF\nname = X\n[periods]\n01/01/26 01/31/026\n", 4, "not a date MM/DD/YY or MM/DD/YYYY"},
      {"company = ABCDEF\nname = X\n[periods]\n02/01/26 01/31/26\n", 4, "ends before it starts"},
      {"company = ABCDEF\nname = X\n[periods]\n12/01/99 12/31/99\n01/01/00 02/29/01\n", 5, "no valid date"},
      {"company = ABCDEF\nname = X\n[periods]\nmultiple periods = yes\n12/01/77 12/31/77\n01/01/78 01/31/78\n", 6,
       "after 12/31/77"},
      // A setting given twice, whichever was meant.
      {"company = ABCDEF\nname = X\n[status]\ncount = 12\ncount = 15\n", 5, "count is given twice"},
      {"company = ABCDEF\nname = X\n[status]\nvalue 7 = 1\nvalue 7 = 2\n", 5, "value 7 is given twice"},
      {"company = ABCDEF\nname = X\nname = Y\n", 3, "name is given twice"},
      {"company = ABCDEF\nname = X\nmultiple periods = yes\n[periods]\nmultiple periods = no\n", 5,
       "multiple periods is given twice"},
      {"company = ABCDEF\nname = X\n[periods]\nmultiple periods = yes\n01/01/78 01/31/78\n[accounts]\n1000 1 0 Cash\n"
       "[external entry]\ndate = 01/15/78\nline = 1000 0 0\n", 8, "refuses the year 78"},
  };
  for (const auto& c : cases) {
    try {
      ParseDescription(c.text);
      // Reached only when the parse throws nothing. Without it an accepted mistake would pass
      // silently, since the expectations stand in the handler.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const DescriptionError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text << "\n" << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// The company form's rule: a letter first, then letters, digits or "-"; the tool also refuses
// the mark of no company.
TEST(Description, TakesExactlyTheCodesTheCompanyFormTakes) {
  // The last code has a valid form, six letters, and is refused only because it is the mark of no
  // company. Lower case is accepted as well as upper case.
  const struct {
    const char* code;
    bool made;
  } cases[] = {
      {"AB-123", true}, {"ab-123", true}, {"Z-----", true}, {"ACME01", true}, {"1ABCDE", false},
      {"-ABCDE", false}, {"AB 123", false}, {"AB_123", false}, {"XXXXXX", false},
  };
  for (const auto& c : cases) {
    bool made = true;
    try {
      ParseDescription(std::string("company = ") + c.code + "\nname = X\n[periods]\n01/01/85 01/31/85\n");
    } catch (const DescriptionError& e) {
      made = false;
      EXPECT_EQ(e.line(), 1) << c.code;
    }
    EXPECT_EQ(made, c.made) << c.code;
  }
}

// Dates are kept as the number YYMMDD, whichever way the year was typed. Years 78 to 99 belong to
// the 1900s and 00 to 77 to the 2000s, so 12/01/99 becomes 991201, while 01/01/2000 becomes
// 000101, which as a number is just 101.
TEST(Description, DatesOfTheCenturyWindowInTwoOrFourDigits) {
  const CompanyDescription d = ParseDescription(
      "company = ABCDEF\nname = X\nposted through = 11/30/1999\n[periods]\nmultiple periods = yes\n"
      "12/01/99 12/31/1999\n01/01/2000 01/31/00\n02/01/00 12/31/26\n");
  ASSERT_EQ(d.periods.size(), 3u);
  EXPECT_EQ(d.posted_through, 991130);
  // The description counts periods from 0, whereas the status file's PeriodStart and PeriodEnd are
  // used from 1 in the tests below.
  EXPECT_EQ(d.periods[0].start, 991201);
  EXPECT_EQ(d.periods[0].end, 991231);
  EXPECT_EQ(d.periods[1].start, 101);
  EXPECT_EQ(d.periods[1].end, 131);
  EXPECT_EQ(d.periods[2].start, 201);
  EXPECT_EQ(d.periods[2].end, 261231);
  // The first and the last month of the window, then a leap day: 2000 is a leap year, so
  // 02/29/2000 must pass, while the mistakes above include 02/29/01.
  for (const char* period : {"01/01/1978 01/31/1978", "12/01/2077 12/31/2077", "02/01/2000 02/29/2000"}) {
    EXPECT_NO_THROW(ParseDescription(std::string("company = ABCDEF\nname = X\n[periods]\n") + period + "\n")) << period;
  }
}

// The demo texts are held to minimum sizes for the sections, so that they can grow without
// breaking this test, but to exact settings where the two companies are meant to differ.
TEST(Description, TheDemoCompaniesParse) {
  const CompanyDescription rich = ParseDescription(DemoText("acmehw.company"));
  EXPECT_EQ(rich.code, "ACMEHW");
  EXPECT_GE(rich.accounts.size(), 30u);
  for (int t = 1; t <= 4; ++t) EXPECT_GE(rich.Section(t).size(), 10u) << t;
  EXPECT_EQ(rich.periods.size(), 3u);
  EXPECT_TRUE(rich.multiple_periods);
  EXPECT_FALSE(rich.password.empty());
  // One value holds two settings: the quotient by 256 is the check printing and the remainder is
  // the invoice numbering. The plain company below has quotient 0 and remainder 2, so its stored
  // value is 2; with printed checks the same numbering would be 256 + 2 = 258.
  EXPECT_EQ(static_cast<int>(rich.config_values[3]) / 256, 1);  // checks printed
  EXPECT_FALSE(rich.standard_entries.empty());
  EXPECT_FALSE(rich.external_entries.empty());
  const CompanyDescription plain = ParseDescription(DemoText("bakery.company"));
  EXPECT_TRUE(plain.password.empty());
  EXPECT_EQ(plain.periods.size(), 1u);
  EXPECT_FALSE(plain.multiple_periods);
  EXPECT_NE(plain.config_values[5], 0);                         // cash journals with checkbooks
  EXPECT_EQ(static_cast<int>(plain.config_values[3]) / 256, 0);  // checks not printed
  EXPECT_EQ(static_cast<int>(plain.config_values[3]) % 256, 2);  // invoice numbers typed
}

// Gives each test its own machine and an empty place on drive B for a company. Make must run
// before Show or a check, because it sets company_, which both of them read.
class CompanyTool : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::TestMachineOptions o;
    o.company = "SMALL1";
    machine_ = std::make_unique<testing_support::TestMachine>(o);
    dir_ = machine_->DriveDirectory('B');
  }
  // The journal functions take no object, so what they remember outlives the fixture. It is closed
  // and cleared while the machine still exists; otherwise an open journal or a list of written
  // slots would carry over into the next test.
  void TearDown() override {
    common::CloseJournal();
    common::ClearJournalSlotsWritten();
    machine_.reset();
  }
  // Parses first, so a bad description throws before anything is written. The directory is then
  // bound to the company code, and the files are written through the drive that binding gives.
  // Exceptions pass through to the caller, which one test below relies on.
  void Make(const std::string& text) {
    const CompanyDescription d = ParseDescription(text);
    company_ = UseCompanyDirectory(dir_, d.code);
    WriteCompany(company_.drive, d);
  }
  // Takes the parts to list by their file endings, such as "S", "L" or "J1", and returns the
  // listing as one string for searching.
  std::string Show(const std::vector<std::string>& parts) {
    std::ostringstream out;
    ShowCompany(out, company_, parts);
    return out.str();
  }

  std::unique_ptr<testing_support::TestMachine> machine_;
  // The host directory behind drive B. Messages name files by this path, so the expected texts are
  // built from it.
  std::string dir_;
  common::Company company_;
};

TEST_F(CompanyTool, TheRichDemoReadsAsTheProgramsReadIt) {
  Make(DemoText("acmehw.company"));
  // An empty list means that nothing was found. Comparing with an empty vector, rather than
  // testing for emptiness, makes a failure print the problems themselves.
  EXPECT_EQ(CheckCompany(company_), std::vector<std::string>{});
  const common::PrimaryStatus s = common::ReadStatus(company_);
  common::SecondaryStatus s2;
  // These readers and writers return 0 on success and hand their result back through the argument,
  // so nothing in it may be used until the code has been checked.
  ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
  EXPECT_EQ(s2.OpenPeriods, 3);
  common::CompanyConfig k;
  ASSERT_EQ(common::ReadConfig(company_, k), 0);
  EXPECT_EQ(common::DecodePassword(k.PasswordField), "ACME  ");  // six characters, as the form stores it
  EXPECT_EQ(k.ItemName.size(), 5u);
  EXPECT_GT(common::ReadPrompts(company_, 3).Count(), 0);

  // The menu driver's way in: the index into block 4, a lookup, the record.
  common::MakeLedgerIndexBlock();
  // The block has to exist before the index is loaded into it, and the lookups below go through
  // the loaded index. The ledger must be open before a record is fetched.
  common::LoadIndex(company_);
  common::OpenLedger(company_);
  const int slot = common::FindAccountSlot(s.SectionStart, common::kGeneralLedger, 1001);
  // Slot 0 stands for "not found", so it has to be ruled out before the slot is used to fetch a
  // record.
  ASSERT_NE(slot, 0);
  EXPECT_EQ(common::GetLedgerRecord(slot, common::kGeneralLedger).Name, "Operating Checking");
  // The checkbooks follow the base account in the file.
  const int base = common::FindAccountSlot(s.SectionStart, 0, 1000);
  // A slot is a place in the index, and SlotRecord is the place in the ledger file it points to.
  // Comparing the record numbers therefore tests the order of the file, which comparing the slots
  // would not.
  EXPECT_EQ(common::GetIndexSlot(slot).SlotRecord, common::GetIndexSlot(base).SlotRecord + 1);
  const int emp = common::FindAccountSlot(s.SectionStart, common::kEmployees, 301);
  const common::LedgerRecord anna = common::GetLedgerRecord(emp, common::kEmployees);
  // Amounts are whole cents: 55080 is 550.80.
  EXPECT_EQ(common::ReadEarnings(anna).EarningsValue(2, 1), 55080);
  const int payee = common::FindAccountSlot(s.SectionStart, common::kPayees, 403);
  const common::LedgerRecord ins = common::GetLedgerRecord(payee, common::kPayees);
  EXPECT_EQ(ins.BucketWordA[0], 6400);
  EXPECT_EQ(ins.BucketWordB[0], 1400);
  EXPECT_NE(ins.AddressRecord, 0);
  // TearDown closes the journal but not the ledger, so the test closes what it opened.
  common::CloseLedger();
}

TEST_F(CompanyTool, CheckFindsPeriodsWithAGapAndPeriodDatesThatAreNoDates) {
  // The 17 is the length of "01/01/85 01/31/85": two dates of 8 characters and the space between
  // them. The position is found in one copy of kSmall and used in another, which works because the
  // copies are identical.
  Make(std::string(kSmall).replace(std::string(kSmall).find("01/01/85 01/31/85"), 17,
                                   "multiple periods = yes\n01/01/85 01/31/85\n02/01/85 02/28/85\n03/01/85 03/31/85"));
  EXPECT_EQ(CheckCompany(company_), std::vector<std::string>{});
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
  s2.PeriodStart[2] = 850205;  // four days after period 1
  // Month 13 and day 40. The parser refuses such a date, so the test puts it straight into the
  // status file, where only the check can find it.
  s2.PeriodEnd[3] = 851340;
  ASSERT_EQ(common::WriteStatus2(company_, s2), 0);
  const std::vector<std::string> problems = CheckCompany(company_);
  std::string all;
  // Joining the problems lets the test look for each message without fixing their order or number.
  for (const std::string& p : problems) all += p + "\n";
  for (const char* want : {"period 2 does not follow period 1: it starts on 02/05/85, not on 02/01/85, the day after 01/31/85",
                           "the end of period 3 is 851340 (not a date)"}) {
    EXPECT_NE(all.find(want), std::string::npos) << want << "\n" << all;
  }
}

// Compared as plain numbers, 991231 is greater than 101, so January 2000 would seem to come before
// December 1999. The check has to place both years in the window first, and the unchanged company
// must come out without a problem.
TEST_F(CompanyTool, CheckOrdersPeriodsThroughTheCenturyWindow) {
  Make(std::string(kSmall).replace(std::string(kSmall).find("01/01/85 01/31/85"), 17,
                                   "multiple periods = yes\n12/01/99 12/31/99\n01/01/00 01/31/00\n02/01/00 12/31/26"));
  EXPECT_EQ(CheckCompany(company_), std::vector<std::string>{});
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
  s2.PeriodEnd[2] = 771231;   // to the last day of the window: then period 3 would begin in 1978
  s2.PeriodStart[3] = 780101;
  s2.PeriodEnd[3] = 780131;
  s2.PeriodEnd[1] = 991130;   // before its start
  ASSERT_EQ(common::WriteStatus2(company_, s2), 0);
  std::string all;
  for (const std::string& p : CheckCompany(company_)) all += p + "\n";
  for (const char* want : {"period 1 ends before it starts",
                           "period 3 would start after 12/31/77, the last day the two-digit years reach (2077)"}) {
    EXPECT_NE(all.find(want), std::string::npos) << want << "\n" << all;
  }
  // Period 2 now runs from 01/01/2000 to 12/31/2077, which is long but in order, so it must not be
  // reported along with period 1.
  EXPECT_EQ(all.find("period 2 ends before it starts"), std::string::npos) << all;
}

// A count beyond the fifteen values the programs hold: named whole, as a count.
TEST_F(CompanyTool, AStatusFileOfSixteenValuesIsNamedWhole) {
  Make(kSmall);
  std::string status = machine_->ReadFile('B', "G-SMALL1.S");
  // Replaces only the first line, the count, and leaves the values below it as they were. The
  // search for the carriage return finds the end of that line.
  status.replace(0, status.find('\r'), " 16 ");
  machine_->WriteFile('B', "G-SMALL1.S", status);
  const std::string message = "(the status file counts 16 values; at most 15 fit)\n";
  EXPECT_NE(Show({"S"}).find(message), std::string::npos) << Show({"S"});
  const std::vector<std::string> problems = CheckCompany(company_);
  // Exactly one problem: a status file that cannot be read must not set off further messages about
  // the files whose counters it holds.
  ASSERT_EQ(problems.size(), 1u);
  // The message ends with a line end, as the listing prints it, while a problem in the list has
  // none, so one is added before comparing.
  EXPECT_EQ(problems[0] + "\n", dir_ + "/G-SMALL1.S does not read as the programs read it: error 9 " + message);
}

TEST_F(CompanyTool, ACounterThatIsNoCountIsNamedAsTheFileHoldsIt) {
  Make(kSmall);
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
  // The counters are floating-point numbers, so a file can hold a fraction. Index 1 belongs to
  // period 1, whose journal is the file ending in J1.
  s2.JournalRecords[1] = 4.5f;
  ASSERT_EQ(common::WriteStatus2(company_, s2), 0);
  const std::vector<std::string> problems = CheckCompany(company_);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0], dir_ + "/G-SMALL1.J1: JournalRecords is 4.5, not a count");
}

TEST_F(CompanyTool, ShowListsAStatusFileOfFifteenValues) {
  // The count has to be raised along with the values: with the usual count of 9, "value 12" is
  // refused, as the mistakes above show.
  Make(std::string(kSmall) + "[status]\ncount = 15\nvalue 12 = 5\nvalue 15 = 7\n");
  const std::string out = Show({"S"});
  for (const char* want : {"G-SMALL1: the current format\n", "StatusValue(0) = n = 15", "StatusValue(12) = 5", "StatusValue(15) = 7"}) {
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  }
}

// The old-format demo company as the interpreter reads the older version's records: an
// account's balance in its second amount, a payee's pre-set accounts as its amounts, an
// employee's earnings record numbers, the earnings items two to a record.
TEST_F(CompanyTool, AnOldFormatCompanyHoldsTheOlderVersionsRecords) {
  Make(DemoText("millrd.company"));
  EXPECT_FALSE(machine_->FileExists('B', "G-MILLRD.S2"));
  EXPECT_FALSE(machine_->FileExists('B', "G-MILLRD.ADD"));
  const std::string ledger = machine_->ReadFile('B', "G-MILLRD.L");
  // An older record has 51 bytes, against 91 in the current format, and 29 of them make 1479
  // bytes.
  EXPECT_EQ(ledger.size(), 29u * 51);
  const common::PrimaryStatus s = common::ReadStatus(company_);
  EXPECT_EQ(s.SectionStart, (common::SectionStarts{1, 18, 20, 22, 24, 26, 30, 30}));
  EXPECT_EQ(CheckCompany(company_).size(), 1u) << "check says the company is in the old format, and no more";
  // Show reads the older version's records and says which format they are in.
  const std::string shown = Show({"L"});
  for (const char* want : {": the company is in the older version's format: convert it first", "29 records of 51 bytes",
                           "record 2  class 1  \"Farmers Bank Checking\"  balance 9120.40\n",
                           "\"Walt Ferris\"  earnings records 23 24 0 0\n",
                           "\"Mill Road Realty\"  pre-set accounts 6200 6900\n",
                           "record 24  earnings: 137.70 413.10 0.00 0.00 0.00 0.00\n"}) {
    EXPECT_NE(shown.find(want), std::string::npos) << want << "\n" << shown;
  }
  // What follows needs the interpreter. The expectations above have already run by now, so a
  // machine without it still tests the layout through the tool's own reader.
  if (!testing_support::PcbasicAvailable()) GTEST_SKIP() << testing_support::kPcbasicMissing;
  // Lays three field maps over the same 51-byte record: 2 + 2 + 27 + 2 + 2 + 8 + 8 bytes for an
  // account or payee, three record numbers from byte 35 on for an employee, and a key with four
  // amounts for earnings. Keys are stored doubled, so account 1001 is held as 2002 and the program
  // halves it. The key of the earnings record is printed as stored.
  const char* program = R"(10 OPEN "R",#1,"G-MILLRD.L",51: OPEN "O",#2,"OUT.TXT"
20 FIELD #1, 2 AS C$, 2 AS K$, 27 AS N$, 2 AS WA$, 2 AS WB$, 8 AS A1$, 8 AS A2$
30 GET #1,2: PRINT #2, CVI(C$): PRINT #2, CVI(K$)/2: PRINT #2, N$: PRINT #2, CVD(A2$)
40 GET #1,29: PRINT #2, CVI(K$)/2: PRINT #2, CVD(A1$): PRINT #2, CVD(A2$)
50 FIELD #1, 35 AS H$, 2 AS E1$, 2 AS E2$, 2 AS E3$
60 GET #1,22: PRINT #2, CVI(E1$): PRINT #2, CVI(E2$): PRINT #2, CVI(E3$)
70 FIELD #1, 2 AS EK$, 8 AS V1$, 8 AS V2$, 8 AS V3$, 8 AS V4$
80 GET #1,24: PRINT #2, CVI(EK$): PRINT #2, CVD(V1$): PRINT #2, CVD(V2$): PRINT #2, CVD(V4$)
90 CLOSE: SYSTEM
)";
  const testing_support::BasicRun run = testing_support::RunBasic(program, {{"G-MILLRD.L", ledger}});
  // A BASIC error would be printed on the console, so an empty console shows that the program ran
  // to its end.
  EXPECT_EQ(run.console, "");
  // PRINT puts a space before a number that is not negative and one after every number, hence " 1
  // " but "-602 ". The balance is in cents, so 912040 is the 9120.40 that the listing shows. The
  // last byte is the end-of-file mark BASIC writes when it closes a sequential file.
  EXPECT_EQ(run.files.at("OUT.TXT"), " 1 \r\n 1001 \r\nFarmers Bank Checking      \r\n 912040 \r\n"
                                     " 402 \r\n 6200 \r\n 6900 \r\n"
                                     " 23 \r\n 24 \r\n 0 \r\n"
                                     "-602 \r\n 13770 \r\n 41310 \r\n 0 \r\n\x1a");
}

TEST_F(CompanyTool, ShowReadsBackEveryFieldOfAJournal) {
  Make(kSmall);
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
  // Each line is account, link and cents. A negative account marks a pre-set line, which the
  // listing shows with its sign and its plain number.
  const std::vector<common::DistributionLine> lines = {{1200, 101, 12345}, {-6100, 301, -12345}};
  // The low four bits of the type code give the kind and the high four the checkbook: 0x21 is 33,
  // a disbursement on checkbook 2. This entry takes five records, one for the head, two for its
  // lines and two for the text, which is padded from 28 to 32 characters. The next one takes two
  // and so starts at record 6, making 7 in all. The writer counts them in s2 only; the status file
  // learns of them at the commit.
  ASSERT_EQ(common::WriteJournalEntry(company_, s2, 0x21, -850105, "CHK 77", lines, "PAYEE NAME THAT IS 28 CHARS."), 0);
  ASSERT_EQ(common::WriteJournalEntry(company_, s2, 0x12, 850106, std::string(8, '\0'), std::vector<common::DistributionLine>{{-1, 0, 0}}, ""), 0);
  common::CloseJournal();  // the batch's file 1 before the status file's
  common::CommitStatus(company_, common::ReadStatus(company_), s2);
  const std::string out = Show({"J1"});
  for (const char* want : {"type code 33 = cash disbursement, checkbook 2", "date 01/05/85, first of a batch (stored -850105)",
                           "reference \"CHK 77  \"", "N 1, T 2", "line 1: account 1200  link 101  amount 123.45",
                           "line 2: account -6100 (pre-set 6100)  link 301  amount -123.45",
                           "text \"PAYEE NAME THAT IS 28 CHARS.    \"", "type code 18 = cash receipt, checkbook 1",
                           "reference: 8 zero bytes", "account -1 (voided check)", "read: 2 entries, 3 lines, 7 records",
                           "JournalRecords 7, JournalLines 3, JournalEntries 2, JournalUsed 1"}) {
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  }
  // The layout reads whole, but the books cannot take these entries as they stand (the
  // company has no checkbooks, 301 is no customer): check finds what the export and the
  // posting find.
  EXPECT_EQ(CheckCompany(company_),
            (std::vector<std::string>{
                "G-SMALL1.J1, entry at record 1 (Cash Disbursements CHK 77 of 01/05/85): customer 301 is not in the ledger",
                "G-SMALL1.J1, entry at record 1 (Cash Disbursements CHK 77 of 01/05/85): checkbook 2 is not one of the "
                "company's 0 checkbooks",
                "G-SMALL1.J1, entry at record 6 (Cash Receipts of 01/06/85): checkbook 1 is not one of the company's 0 "
                "checkbooks"}));
}

// What the export flags in an entry, check finds too: one rule for both.
TEST_F(CompanyTool, CheckFindsEveryEntryTheExportFlags) {
  Make(kSmall);
  struct Bad {
    int type_code;
    float date;
    std::vector<common::DistributionLine> lines;
    const char* says;
  };
  // One mistake each: lines that are off by 100 cents, an account that does not exist, prompt
  // numbers in a company without prompts, February 31 and month 13.
  const Bad bad[] = {
      {6, 850110, {{1000, 0, 500}, {6100, 0, -400}}, "does not balance"},
      {6, 850111, {{1000, 0, 500}, {9999, 0, -500}}, "account 9999 is not in the ledger"},
      {5, 850112, {{1, 0, 500}, {2, 0, -500}}, "prompt"},
      {6, 850231, {{1000, 0, 500}, {6100, 0, -500}}, "850231"},
      {6, 781301, {{1000, 0, 500}, {6100, 0, -500}}, "781301"},
  };
  std::string journal;
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
  for (const Bad& b : bad) {
    // The records are built in memory and appended by hand, so entries that an entry program would
    // not book can still be put into a journal.
    for (const auto& r : common::JournalEntryRecords(b.type_code, b.date, "1", b.lines, "")) {
      journal.append(reinterpret_cast<const char*>(r.data()), r.size());
      // The counters follow what is appended, so the check has no reason to complain about them
      // and its journal problems concern the entries alone.
      s2.JournalRecords[1] += 1;
    }
    s2.JournalEntries[1] += 1;
    s2.JournalLines[1] += static_cast<float>(b.lines.size());
  }
  s2.JournalUsed[1] = 1;
  machine_->WriteFile('B', "G-SMALL1.J1", journal);
  ASSERT_EQ(common::WriteStatus2(company_, s2), 0);

  const std::vector<std::string> problems = CheckCompany(company_);
  std::ostringstream out, err;
  const ExportResult exported = ExportCompany(out, err, company_, {});
  // The same problems in the same entries (the export's others are the ledger's opening
  // balances, which this small company's ledger does not make add up).
  std::vector<std::string> in_check, in_export;
  for (const std::string& p : problems)
    if (p.find("G-SMALL1.J1, entry at record") != std::string::npos) in_check.push_back(p);
  std::istringstream lines(err.str());
  // The export puts its own name before each problem. Cutting the line at the file name leaves the
  // same text that the check returns.
  for (std::string line; std::getline(lines, line);)
    if (line.find("G-SMALL1.J1, entry at record") != std::string::npos) in_export.push_back(line.substr(line.find("G-SMALL1")));
  EXPECT_GE(exported.problems, static_cast<long>(in_export.size()));
  EXPECT_EQ(in_check, in_export);
  // Two empty lists would also be equal, so each planted mistake must be found by its own words as
  // well.
  for (const Bad& b : bad) {
    bool found = false;
    for (const std::string& p : problems) found = found || p.find(b.says) != std::string::npos;
    EXPECT_TRUE(found) << b.says << " not among:\n" << ::testing::PrintToString(problems) << "\nexport:\n" << err.str();
  }
}

TEST_F(CompanyTool, CheckNamesWhatIsWrong) {
  Make(kSmall);
  // A journal counter that runs ahead of the file, records beyond another one's counter, an
  // index out of order, an earnings record of somebody else, a pending commit and the temporary
  // file of a replacement a crash interrupted.
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
  s2.JournalRecords[1] = 4;
  s2.JournalUsed[1] = 1;
  ASSERT_EQ(common::WriteStatus2(company_, s2), 0);
  // One record is 17 bytes long, so this is a single record in a journal whose counter is still 0.
  machine_->WriteFile('B', "G-SMALL1.J2", std::string(17, '\x06'));
  std::string x = machine_->ReadFile('B', "G-SMALL1.X");
  // The index has a head of 7 bytes and then 4 bytes to a slot, starting with the two bytes of the
  // key. The bytes for slot 0 go unused, so slot 1 starts at 7 + 4.
  std::swap(x[7 + 4], x[7 + 8]);  // the keys of slots 1 and 2
  std::swap(x[7 + 5], x[7 + 9]);
  machine_->WriteFile('B', "G-SMALL1.X", x);
  std::string l = machine_->ReadFile('B', "G-SMALL1.L");
  l[5 * 91 + 0] = 0x01;  // the employee's earnings record (record 6) now names another key
  machine_->WriteFile('B', "G-SMALL1.L", l);
  machine_->WriteFile('B', "G-SMALL1.S$", "ZAL STATUS COMMIT\r\n");
  machine_->WriteFile('B', ".G-SMALL1.S2.zal-Qw3rTy", "half a status file");  // a crashed replacement's
  // A directory whose name has the form of a temporary file. The check must look at what the entry
  // is, not only at its name, and say something different about it.
  ASSERT_EQ(::mkdir((dir_ + "/.G-SMALL1.S.zal-Dr12Ab").c_str(), 0755), 0);      // and something else's
  machine_->WriteFile('B', ".X-SMALL1.CNV.zal-Pr0gr5", "half a progress file");  // a killed conversion's
  machine_->WriteFile('B', ".G-TEMP.P.zal-Te3mp1", "half a converted file");
  // The customer (record 4) names an address record, and there is no address file; and the
  // general ledger's slot 3 takes the key of slot 2, one account twice in a section.
  l[3 * 91 + 31] = 0x02;
  // The employee (record 5) names a second earnings record: one payroll item reserves one.
  l[4 * 91 + 45 + 2] = 0x07;
  machine_->WriteFile('B', "G-SMALL1.L", l);
  // After the swap above, slot 2 holds account 1000. Keys are stored doubled, which is why the
  // expected message speaks of key 2000.
  x[7 + 4 * 3] = x[7 + 4 * 2];  // slot 3 (account 6100) gets the key of slot 2
  x[7 + 4 * 3 + 1] = x[7 + 4 * 2 + 1];
  machine_->WriteFile('B', "G-SMALL1.X", x);

  // Files are named by the directory the tool was given, never by the tool's drive letter.
  const std::vector<std::string> problems = CheckCompany(company_);
  const std::string all = [&] {
    std::string s;
    for (const auto& p : problems) s += p + "\n";
    return s;
  }();
  for (const char* want : {"status commit is pending", "G-SMALL1.J1: JournalRecords counts 4 records but the file holds 0",
                           "G-SMALL1.J2: 1 records beyond JournalRecords", "is out of order", "belongs to key",
                           "names address record 2, outside the payee address file's 0 records",
                           "index slot 3 (general ledger, key 2000) repeats the key of slot 2",
                           "employee 301 has 2 earnings records; 1 payroll items reserve room for 1, the others are "
                           "records of the next account",
                           "/.G-SMALL1.S2.zal-Qw3rTy is the temporary file of a replacement a crash interrupted",
                           "/.X-SMALL1.CNV.zal-Pr0gr5 is the temporary file of a replacement a crash interrupted",
                           "/.G-TEMP.P.zal-Te3mp1 is the temporary file of a replacement a crash interrupted",
                           "/.G-SMALL1.S.zal-Dr12Ab has the name of a replacement's temporary file but is no regular file"}) {
    EXPECT_NE(all.find(want), std::string::npos) << want << "\n" << all;
  }
  EXPECT_NE(all.find(dir_ + "/.G-SMALL1.S2.zal-Qw3rTy is"), std::string::npos) << all;
  EXPECT_EQ(all.find("D:"), std::string::npos) << all;
}

TEST_F(CompanyTool, AnExistingCompanyIsNeverOverwritten) {
  Make(kSmall);
  const std::string before = machine_->ReadFile('B', "G-SMALL1.L");
  // The second Make gets past the parse and fails while writing. The ledger is then compared byte
  // for byte with the copy taken before.
  EXPECT_THROW(Make(kSmall), std::runtime_error);
  EXPECT_EQ(machine_->ReadFile('B', "G-SMALL1.L"), before);
}

TEST_F(CompanyTool, AFailedWriteLeavesNothing) {
  const CompanyDescription d = ParseDescription(kSmall);
  company_ = UseCompanyDirectory(dir_, d.code);
  // Makes writing the configuration file fail as if the disk were full. The files checked below
  // must be absent whether they come before or after it in the writing order.
  platform::AddFault(platform::kFaultWrite, "G-SMALL1.CNF", platform::kDiskFull);
  EXPECT_THROW(WriteCompany(company_.drive, d), platform::Error);
  // EXPECT_THROW does not end the test when it fails, so this line is reached either way and the
  // fault cannot reach a later test.
  platform::ClearFaults();
  EXPECT_FALSE(machine_->FileExists('B', "G-SMALL1.L"));
  EXPECT_FALSE(machine_->FileExists('B', "G-SMALL1.S"));
  EXPECT_FALSE(machine_->FileExists('B', "G-SMALL1.CNF"));
}

}  // namespace
