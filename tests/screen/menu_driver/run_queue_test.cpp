// Running the queue: the data disk write test, the company, password, as-of and memory
// checks, the printing warnings, the configuration checks, the caution after posting, the
// program disk, and what a refused run does to the queue.
#include "tests/screen/menu_driver/hub_fixture.h"

#include <cmath>
#include <filesystem>

#include "common/routine.h"
#include "menu_driver/command_acceptance.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/run_queue.h"
#include "menu_driver/screen_text.h"

namespace hub_test {
namespace {

using namespace common;
using namespace menu_driver;

// These are std::string objects so that a literal can be joined to them with +, as in "no" +
// kEnter.
const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

// Each test begins with a company on drive B, queuing on, an as-of date set and the driver
// started. Command() and Run() give the results of RunUntilStopped: -1 when the driver waits for a
// key that is not there, -2 when it returns, otherwise the kind of hand-over.
class RunQueueTest : public HubTest {
 protected:
  void SetUp() override {
    // The base class has to go first: it makes the machine that WriteCompany and area() work on.
    HubTest::SetUp();
    Prepare(CompanySetup{});
  }
  // May be called again within a test. The area is filled before Start(), which reads it and
  // begins with an empty queue; settings not named here, such as the print destination, are not
  // touched.
  void Prepare(const CompanySetup& setup, bool queuing = true) {
    setup_ = setup;
    WriteCompany(setup);
    area().SetAcct(acct::kQueueEnabled, queuing ? 1 : 0);
    area().SetAcctText(acct::kAsOfDate, "03/31/91", 8);
    Start();
  }
  int Command(const std::string& text) {
    const double v = BasicVal(text);
    // A command with an option is passed as hundredths: "11.1" becomes 1110 and "73.99" becomes
    // 7399. Adding 0.5 before floor guards against a product that falls just below the whole
    // number.
    const double number = text.find('.') == std::string::npos ? v : std::floor(v * 100 + 0.5);
    return RunUntilStopped([&] { HandleCommand(s_, text, number); });
  }
  void Queue(std::initializer_list<const char*> texts) {
    // -2 means that HandleCommand returned, neither waiting at a message nor handing over. A
    // failed ASSERT leaves only this helper, not the test that called it.
    for (const char* t : texts) ASSERT_EQ(Command(t), -2) << t << ": " << Message();
  }
  int Run() { return RunUntilStopped([&] { RunQueue(s_); }); }
  CompanySetup setup_;
};

// number is the error raised when the write test opens its file XYZ, and message is what row 24
// must then show.
struct DiskFault {
  int number;
  bool diagnostics;
  const char* message;
};

TEST_F(RunQueueTest, WriteTestMessagesKeepTheQueue) {
  const DiskFault cases[] = {
      {70, false, "Data Diskette Write Protected"}, {71, false, "Data Disk Not Ready"},
      {75, false, "Data Disk Not Ready"},           {57, false, "Data Disk Not Ready"},
      {67, false, "Data Disk Capacity Exceeded"},   {64, false, "Incorrect Data Disk"},
      {76, true, "Incorrect Data Disk Error = 76"},
  };
  for (const DiskFault& c : cases) {
    area().SetAcct(acct::kDiagnostics, c.diagnostics ? 1 : 0);
    // Starting again takes over the diagnostics setting, which adds the error number to the
    // message, and drops the entry kept by the case before.
    Start();
    Queue({"13"});
    platform::AddFault(platform::kFaultOpen, "XYZ", c.number);
    EXPECT_EQ(Run(), -1) << c.number;
    EXPECT_EQ(Message(), c.message) << c.number;
    EXPECT_EQ(QueueTexts(), "13") << c.number;  // queuing on: kept for another try
    platform::ClearFaults();
  }
}

TEST_F(RunQueueTest, AFailedWriteTestEmptiesTheQueueWhenQueuingIsOff) {
  Prepare(setup_, false);
  platform::AddFault(platform::kFaultOpen, "XYZ", 70);
  // With queuing off the command runs at once, inside Command(). This key answers the error
  // message; without it the result would be -1 instead of -2.
  Type(kEnter);
  EXPECT_EQ(Command("13"), -2);
  EXPECT_EQ(s_.queue.count, 0);
  EXPECT_EQ(AreaQueue(), "");
}

TEST_F(RunQueueTest, ANearlyFullDiskOnlyWarns) {
  Queue({"13"});
  platform::AddFault(platform::kFaultOpen, "XYZ", 61);
  EXPECT_EQ(Run(), -1);
  EXPECT_NE(Row(24).find(" CAUTION: Data Disk Is Nearly Full"), std::string::npos);
  // Bit 0x80 of a text attribute makes the character blink.
  EXPECT_EQ(machine_->Attribute(24, Row(24).find("CAUTION")) & 0x80, 0x80);  // blinking
  // Any key goes on with the run.
  platform::AddFault(platform::kFaultOpen, "XYZ", 61);
  // Counted after the first run, whose warning may have sounded too, so that the difference
  // belongs to the second run alone.
  const uint64_t beeps = Beeps();
  Type("x");
  EXPECT_EQ(Run(), HandOver::kDispatcher);
  EXPECT_EQ(Beeps(), beeps + 1);
  // The hand-over puts the queue into the area: no flags, command 13, no option.
  EXPECT_EQ(AreaQueue(), "0/13/0");
}

TEST_F(RunQueueTest, TheWriteTestLeavesNoFileAndRunsOnlyForWritingCommands) {
  Queue({"13"});
  EXPECT_EQ(Run(), HandOver::kDispatcher);
  EXPECT_FALSE(machine_->FileExists('B', "XYZ"));
  Start();
  Queue({"33"});
  // 33 does not write to the data disk. If the write test ran for it all the same, this fault
  // would stop it with the write-protect message.
  platform::AddFault(platform::kFaultOpen, "XYZ", 70, 0, -1);
  Type(kEnter);  // the printing warning
  EXPECT_EQ(Run(), HandOver::kDispatcher);
  platform::ClearFaults();
}

TEST_F(RunQueueTest, CompanyGoneAtRunTime) {
  Queue({"13"});
  // The configuration file goes after the command was accepted, so only a check made by the run
  // itself can notice it.
  std::filesystem::remove(machine_->DriveDirectory('B') + "/G-ACME01.CNF");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Message(), "Incorrect Data Disk");
  EXPECT_NE(ScreenText().find("Drive B does  not contain  valid"), std::string::npos);
  EXPECT_EQ(QueueTexts(), "13");
}

TEST_F(RunQueueTest, PasswordCheckedAgain) {
  CompanySetup locked;
  locked.password = "SECRET";
  Prepare(locked);
  Queue({"13"});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Message(), "Invalid Password");
  // The refused run kept the queue, so the right password is all that the second run needs.
  s_.entered_password = "SECRET";
  EXPECT_EQ(Run(), HandOver::kDispatcher);
}

TEST_F(RunQueueTest, AsOfDateNeededByTheseCommands) {
  area().SetAcctText(acct::kAsOfDate, "MM/DD/YY", 8);
  Start();
  // 13 runs without an as-of date; the four commands in the loop do not.
  Queue({"13"});
  EXPECT_EQ(Run(), HandOver::kDispatcher);
  for (const char* c : {"17", "23", "27", "31"}) {
    Start();
    Queue({c});
    EXPECT_EQ(Run(), -1) << c;
    EXPECT_EQ(Message(), "As-of Date Has Not Been Set") << c;
    EXPECT_EQ(QueueTexts(), c);
  }
}

TEST_F(RunQueueTest, MemoryTooSmallAtRunTime) {
  Queue({"13"});
  // The company has six accounts. The capacity is lowered only after queuing, so the run has to
  // check it again.
  s_.capacity = 3;
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Message(), "Memory Too Small For This Company");
}

TEST_F(RunQueueTest, ConfigurationNeverSpecified) {
  CompanySetup fresh;
  fresh.specified = false;
  Prepare(fresh);
  Queue({"72", });
  EXPECT_EQ(Run(), HandOver::kDispatcher);  // 72 is how it gets specified
  Start();
  Queue({"13", "16"});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Message(), "No Company Configuration");
  EXPECT_NE(Row(7).find("The company configuration has never been"), std::string::npos);
  EXPECT_NE(Row(8).find("specified for company (B) ACME01."), std::string::npos);
  // The screen names the first command waiting, 13, and not 16 behind it.
  EXPECT_NE(Row(9).find("Before   command  13  can  be  executed,"), std::string::npos);
  EXPECT_EQ(QueueTexts(), "13,16");
}

TEST_F(RunQueueTest, MissingControlAccountsAreListed) {
  CompanySetup missing;
  missing.receipts_control = 0;
  missing.receivables = 0;
  missing.cash_sales = 0;
  Prepare(missing);
  // 12.1, 13 and 23 lack an account and must be listed; 14 and 16 must not be. 23 also prints,
  // which is why a printing warning has to be answered first.
  Queue({"12.1", "13", "14", "23", "16"});
  Type(kEnter);  // the printing warning comes first
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Message(), "Control Account or Indicator Missing");
  // The text block starts 20 columns to the left of the middle of an 80-column screen.
  const int column = 40 - 20;
  EXPECT_EQ(Row(11).substr(column), "The following  command(s) cannot  be");
  EXPECT_EQ(Row(15).substr(column), "specified:");
  EXPECT_EQ(Row(17).substr(column), "12.1 - Enter Cash Receipts");
  EXPECT_EQ(Row(18).substr(column), "13 - Enter Invoice Register");
  EXPECT_EQ(Row(19).substr(column), "23 - Print Invoice Register");
  EXPECT_EQ(Row(20), "");

  // A cash-sales account alone is enough for the invoice register.
  missing.cash_sales = 4000;
  Prepare(missing);
  Queue({"13"});
  EXPECT_EQ(Run(), HandOver::kDispatcher);
}

TEST_F(RunQueueTest, CautionAfterPostingBeforeTheEndOfPeriod) {
  // A period value of 2 elsewhere in the period's lines is no posting.
  CompanySetup other;
  other.period_c = {2, 2, 2, 2};
  Prepare(other);
  Queue({"16"});
  EXPECT_EQ(Run(), HandOver::kDispatcher);

  CompanySetup posted;
  // The mark is in the third period although only one period is open, so a posting beyond the
  // first one is enough for the caution.
  posted.journal_used = {0, 0, 2, 0};
  Prepare(posted);
  Queue({"16"});
  // Neither "no" nor an empty answer is accepted; the run keeps waiting until the keys are used
  // up.
  Type("no" + kEnter + kEnter);
  EXPECT_EQ(Run(), -1);
  EXPECT_NE(Row(10).find(" CAUTION"), std::string::npos);
  EXPECT_NE(Row(17).find("enter 'GO'"), std::string::npos);
  EXPECT_EQ(Row(20).substr(34), "press   ESC");
  Type(kEsc);
  // ESC returns to the caller with the queue intact, so the same entry can be run again with GO.
  EXPECT_EQ(Run(), -2);
  EXPECT_EQ(QueueTexts(), "16");
  Type("GO" + kEnter);
  EXPECT_EQ(Run(), HandOver::kDispatcher);

  // Not for print commands, nor with several periods.
  Start();
  Queue({"26"});
  Type(kEnter);
  EXPECT_EQ(Run(), HandOver::kDispatcher);
  // journal_used still contains the 2; having several periods is what suppresses the caution.
  posted.multiple_periods = true;
  Prepare(posted);
  Queue({"16"});
  EXPECT_EQ(Run(), HandOver::kDispatcher);
}

// rows pairs a screen row with a text that must appear somewhere in it.
struct Warning {
  int destination;
  const char* request;
  const char* queued;
  std::vector<std::pair<int, const char*>> rows;
};

TEST_F(RunQueueTest, PrintingWarningForEachDestination) {
  const Warning cases[] = {
      {0, "A printing command has been requested.", "26",
       {{10, "==>  Screen  <=="}, {14, "To continue,  press Enter"}, {16, "Otherwise"}, {18, "Press   ESC"}}},
      {2, "A printing command has been requested.", "26",
       {{7, "The computer now prints on the"}, {10, "==>  Printer  <=="}, {15, "verify that  the printer paper is"},
        {16, "aligned, then press Enter"}, {20, "Press   ESC"}}},
      {4, "A printing command has been requested.", "73.99",
       {{7, "The computer now prints on"}, {10, "==>  Disk  <=="}, {18, "Press   ESC"}}},
      {0, "Check  printing has been requested.", "11.1", {{4, " CAUTION"}}},
  };
  for (const Warning& w : cases) {
    area().SetAcct(acct::kPrintDestination, static_cast<uint8_t>(w.destination));
    Start();
    Queue({w.queued});
    // The first run stops with the warning on the screen for the checks below. The queue is kept,
    // so the second run shows the warning again and Enter lets it go on.
    EXPECT_EQ(Run(), -1) << w.queued;
    // The caution, the request on the next row, the destination three rows below that.
    EXPECT_EQ(Row(4), std::string(CentredColumn(9), ' ') + " CAUTION") << w.queued;
    EXPECT_EQ(Row(5), std::string(CentredColumn(static_cast<int>(std::string(w.request).size())), ' ') + w.request);
    EXPECT_EQ(Row(6), "");
    for (const auto& [row, text] : w.rows) EXPECT_NE(Row(row).find(text), std::string::npos) << row << ": " << Row(row);
    Type(kEnter);
    EXPECT_EQ(Run(), HandOver::kDispatcher) << w.queued;
  }
  // No print and no check request: no warning at all.
  CompanySetup no_checks;
  // Without the checks-printed option 11.1 only enters data and asks for no printing.
  no_checks.options = 0;
  Prepare(no_checks);
  Queue({"11.1", "13"});
  EXPECT_EQ(Run(), HandOver::kDispatcher);
}

TEST_F(RunQueueTest, AnExistingReportFileIsAppendedToOrErasedWithGo) {
  area().SetAcct(acct::kPrintDestination, 4);
  Start();
  machine_->WriteFile('B', "G-ACME01.RPT", "old report\r\n");
  Queue({"26"});
  EXPECT_EQ(Run(), -1);
  EXPECT_NE(Row(14).find("NOTE: A report file is already present on the Disk."), std::string::npos);
  EXPECT_NE(Row(18).find("Enter `GO'"), std::string::npos);
  EXPECT_NE(Row(22).find("Press   ESC"), std::string::npos);

  // The repeated runs need no new Queue(), because a hand-over leaves the entries in s_.queue.
  Type("XY" + kEnter + kEnter);  // anything else asks again; Enter appends
  EXPECT_EQ(Run(), HandOver::kDispatcher);
  EXPECT_TRUE(machine_->FileExists('B', "G-ACME01.RPT"));

  // Lower case counts as GO too, and here it deletes the old report before the hand-over.
  Type("go" + kEnter);
  EXPECT_EQ(Run(), HandOver::kDispatcher);
  EXPECT_FALSE(machine_->FileExists('B', "G-ACME01.RPT"));

  machine_->WriteFile('B', "G-ACME01.RPT", "old report\r\n");
  // ESC gives up the run and touches neither the file nor the queue.
  Type(kEsc);
  EXPECT_EQ(Run(), -2);
  EXPECT_EQ(QueueTexts(), "26");
  EXPECT_TRUE(machine_->FileExists('B', "G-ACME01.RPT"));
}

TEST_F(RunQueueTest, AReportFileThatCannotBeOpenedGoesToTheErrorTrap) {
  area().SetAcct(acct::kPrintDestination, 4);
  Start();
  machine_->WriteFile('B', "G-ACME01.RPT", "old report\r\n");
  Queue({"26"});
  platform::AddFault(platform::kFaultOpen, "G-ACME01.RPT", platform::kPermissionDenied);
  try {
    RunQueue(s_);
    ADD_FAILURE() << "the run went on";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kPermissionDenied);
  }
  // One that is no regular file (a directory of that name) is error 75 in the report file's
  // own routine, not in that of the file read before it.
  platform::ClearFaults();
  std::filesystem::remove(machine_->DriveDirectory('B') + "/G-ACME01.RPT");
  std::filesystem::create_directory(machine_->DriveDirectory('B') + "/G-ACME01.RPT");
  common::SetRoutine("8121 Read .S2");
  try {
    RunQueue(s_);
    ADD_FAILURE() << "the run went on";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kPathFileAccess);
    EXPECT_EQ(common::RoutineName(), "Open .RPT");
  }
}

TEST_F(RunQueueTest, ProgramDiskCheckedWhenTheProgramsRunFromADiskette) {
  // This replaces the machine, so the company and the queue setting have to be written again. The
  // as-of date can stay unset, as 13 does not need it.
  Make({.program_drive = 'A'});
  WriteCompany(setup_);
  area().SetAcct(acct::kQueueEnabled, 1);
  Start();
  Queue({"13"});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Message(), "Incorrect Program Disk");
  EXPECT_EQ(QueueTexts(), "13");
  // The presence of this file on drive A is what lets the second run through.
  machine_->WriteFile('A', "Q01SYCNF.ZAL", "x\r\n");
  EXPECT_EQ(Run(), HandOver::kDispatcher);
}

TEST_F(RunQueueTest, RunAloneCommandsSkipTheCompanyChecks) {
  area().SetAcct(acct::kDiagnostics, 1);
  area().SetAcctText(acct::kCompany, "XXXXXX", 6);
  Start();
  for (const char* c : {"61", "66", "71"}) {
    Start();
    // These commands hand over at once even though queuing is on, and with a company code that has
    // no files.
    EXPECT_EQ(Command(c), HandOver::kDispatcher) << c;
  }
  // A failing run of a run-alone command empties the queue even with queuing on.
  area().SetAcctText(acct::kCompany, "ACME01", 6);
  Start();
  platform::AddFault(platform::kFaultOpen, "XYZ", 70);
  // Answers the write-test message, so that Command() returns and the emptied queue can be seen.
  Type(kEnter);
  EXPECT_EQ(Command("74"), -2);
  EXPECT_EQ(s_.queue.count, 0);
}

}  // namespace
}  // namespace hub_test
