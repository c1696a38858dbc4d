// Printing a batch's checks: the alignment dialogue and its sample, the checks, the question
// whether they came out right, the destinations that ask nothing, and a batch printed before.
#include "cash_journals/print_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cash_journals/check_form.h"
#include "cash_journals/key_modes.h"
#include "common/area.h"
#include "common/report_output.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/machine_image.h"
#include "platform/printer.h"
#include "tests/unit/company_fixture.h"

namespace {

using cash_journals::CheckEntry;
using cash_journals::CheckPrinting;
using testing_support::TestMachine;
namespace report = common::report;

std::vector<CheckEntry> Batch() {
  CheckEntry paper;
  paper.reference = "1235";
  paper.date = 850115;
  paper.name_type = 2;
  paper.name_text = "Paper Supply";
  paper.address = {"12 Mill Road", "Springfield", "IL 62701"};
  paper.stubs = {{"A1", 10000, 0}};
  CheckEntry diner;  // paid in cash: no check
  diner.reference = "1236";
  diner.date = 850115;
  diner.name_text = "Joe's Diner";
  diner.address = {"#", "", ""};
  CheckEntry water;
  water.reference = "1237";
  water.date = 850116;
  water.name_type = 4;
  water.name_text = "City Water";
  water.address = {"Town Hall", "", ""};
  water.stubs = {{"W-85-01", 4250, 0}};
  return {paper, diner, water};
}

// The bytes a form becomes on a printer with CR LF, no margin and no blank for empty lines.
std::string Bytes(const cash_journals::CheckForm& form) {
  std::string bytes;
  for (const auto& line : form) bytes += (line.blank ? "" : line.text) + "\r\n";
  return bytes;
}

class PrintChecks : public CompanyFiles {
 protected:
  void SetUp() override {
    CompanyFiles::SetUp();
    cash_journals::RegisterKeyModes();  // as the program does at its start
    printout_ = machine().DriveDirectory('A') + "/lpt1.txt";
    platform::Printer(platform::PrinterPort::kParallel).Configure("file:" + printout_);
    common::Area a = machine().area();
    a.SetAcct(common::acct::kCrLfOption, 1);
    a.SetAcct(common::acct::kLinesPerPage, 42);
    a.SetAcct(common::acct::kPrintDestination, report::kParallelPrinter);
    const auto batch = Batch();
    checks_ = Bytes(cash_journals::CheckFormOf(batch[0])) + Bytes(cash_journals::CheckFormOf(batch[2]));
  }
  void TearDown() override {
    platform::AbandonAll();
    platform::Printer(platform::PrinterPort::kParallel).Configure("");
    CompanyFiles::TearDown();
  }
  // Runs the printing with the keys typed so far; false when it was still waiting for one.
  bool Print(CheckPrinting expected = CheckPrinting::kPrinted) {
    try {
      EXPECT_EQ(cash_journals::PrintChecks(Batch(), checks_printed_), expected);
    } catch (const platform::KeyboardExhausted&) {
      return false;
    }
    return true;
  }
  std::string Printout() {
    std::ifstream in(printout_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Row(int row) { return machine().Row(row); }

  std::string printout_;
  std::string checks_;  // the two checks of the batch as the printer gets them
  bool checks_printed_ = false;
};

TEST_F(PrintChecks, TheAlignmentDialogue) {
  EXPECT_FALSE(Print());
  EXPECT_EQ(Row(5), std::string(22, ' ') + "If you have  lined up  the  printer");
  EXPECT_EQ(Row(6), std::string(22, ' ') + "paper and are ready to print checks");
  EXPECT_EQ(Row(7), std::string(22, ' ') + "then enter 'GO'");
  EXPECT_EQ(Row(8), "");
  EXPECT_EQ(Row(9), std::string(22, ' ') + "             Otherwise");
  EXPECT_EQ(Row(11), std::string(22, ' ') + "Align the  paper in the printer and");
  EXPECT_EQ(Row(12), std::string(22, ' ') + "press  Enter  to  print  a sample");
  EXPECT_NE(machine().Attribute(12, 29), machine().Attribute(12, 28));  // the key's name in inverse
  EXPECT_EQ(Row(13), std::string(22, ' ') + "check.");
  EXPECT_EQ(platform::CursorRow(), 14);  // the answer's field, 1-based
  EXPECT_EQ(platform::CursorColumn(), 30);
  EXPECT_TRUE(Printout().empty());
}

TEST_F(PrintChecks, ASampleThenGoThenYesPrintsEveryCheckOnce) {
  machine().Type(TestMachine::kEnter);  // a sample
  machine().Type("x\r");                // not GO: the dialogue again
  machine().Type("go\r");
  EXPECT_FALSE(Print());
  EXPECT_EQ(Row(10), std::string(23, ' ') + "The check printing procedure has");
  EXPECT_EQ(Row(11), std::string(23, ' ') + "ended.  Were the  checks printed");
  EXPECT_EQ(Row(12), std::string(23, ' ') + "successfully? (Y/N)");
  EXPECT_EQ(Printout(), Bytes(cash_journals::SampleCheckForm()) + checks_);
  platform::AbandonAll();

  ::unlink(printout_.c_str());
  for (const char* keys : {"GO\r", "\r", "Y\r"}) machine().Type(keys);  // Enter is no answer
  EXPECT_TRUE(Print());
  EXPECT_EQ(Printout(), checks_);
  EXPECT_TRUE(checks_printed_);
  EXPECT_FALSE(platform::IsOpen(report::kPrinterFileNumber));
}

TEST_F(PrintChecks, NoPrintsEveryCheckAgain) {
  for (const char* keys : {"GO\r", "N\r", "GO\r", "Y\r"}) machine().Type(keys);
  EXPECT_TRUE(Print());
  EXPECT_EQ(Printout(), checks_ + checks_);
}

TEST_F(PrintChecks, BackspaceInTheDialogueReturnsToTheCloseWithNothingPrinted) {
  machine().Type(TestMachine::kBackspace);
  EXPECT_TRUE(Print(CheckPrinting::kBackToClose));
  EXPECT_FALSE(checks_printed_);
  EXPECT_FALSE(platform::IsOpen(report::kPrinterFileNumber));
  EXPECT_TRUE(Printout().empty());
}

TEST_F(PrintChecks, EndStopsTheChecksAndTheOperatorPrintsThemAgain) {
  machine().Type("GO\r");
  machine().TypeAhead(TestMachine::kEscape);  // pressed as the first check starts
  for (const char* keys : {"N\r", "GO\r", "Y\r"}) machine().Type(keys);
  EXPECT_TRUE(Print());
  // The first line, the page fed out with the termination text near its foot, then all again.
  std::string ended = "\r\n";
  for (int i = 0; i < 37; ++i) ended += "\r\n";
  ended += std::string(41, ' ') + " ** TERMINATED BY OPERATOR **\r\n\r\n\r\n\r\n";
  EXPECT_EQ(Printout(), ended + checks_);
}

TEST_F(PrintChecks, WhileTheChecksPrintTheHintRowShowsTheReportKeys) {
  std::string hints, stopped;
  machine().Type("GO\r");
  machine().TypeAhead(TestMachine::F(3));  // STOP as the first check starts
  platform::ScriptAction([&] {
    hints = Row(24);
    stopped = Row(23);
  });
  machine().Type(TestMachine::F(4));  // GO
  machine().Type("Y\r");
  EXPECT_TRUE(Print());
  EXPECT_EQ(hints, std::string(14, ' ') + " ESC: END " + std::string(12, ' ') + "3: STOP " + std::string(14, ' ') +
                       "4: GO");
  EXPECT_NE(stopped.find("==>STOPPED<=="), std::string::npos);
  EXPECT_EQ(Printout(), checks_);  // stopped and gone on: nothing lost, nothing twice
}

TEST_F(PrintChecks, ScreenAndDiskAskNeitherForAlignmentNorForSuccess) {
  // No key is typed: neither destination waits for one.
  machine().area().SetAcct(common::acct::kPrintDestination, report::kScreen);
  const uint64_t paused = platform::Machine().Private().paused_ms;
  EXPECT_TRUE(Print());
  EXPECT_EQ(platform::Machine().Private().paused_ms - paused, 84u * 10);  // two forms, paced
  EXPECT_TRUE(checks_printed_);

  // On the disk, with form feeds: each full page of 42 lines is fed out.
  checks_printed_ = false;
  machine().area().SetAcct(common::acct::kPrintDestination, report::kReportFile);
  machine().area().SetAcct(common::acct::kTopOfForm, 1);
  EXPECT_TRUE(Print());
  const auto batch = Batch();
  EXPECT_EQ(Read("G-ACMECO.RPT"), Bytes(cash_journals::CheckFormOf(batch[0])) + "\f" +
                                      Bytes(cash_journals::CheckFormOf(batch[2])) + "\f");
  EXPECT_TRUE(Printout().empty());
}

TEST_F(PrintChecks, ABatchPrintedBeforeIsPrintedAgainOnlyWhenAskedFor) {
  checks_printed_ = true;
  EXPECT_FALSE(Print());
  EXPECT_EQ(Row(24).find("Checks Already Printed - Print Again? (Y/N) N"), 17u) << Row(24);
  platform::AbandonAll();

  machine().Type(TestMachine::kEnter);  // "N", the default: the batch is written without checks
  EXPECT_TRUE(Print());
  EXPECT_TRUE(Printout().empty());
  EXPECT_TRUE(checks_printed_);

  for (const char* keys : {"Y\r", "GO\r", "Y\r"}) machine().Type(keys);
  EXPECT_TRUE(Print());
  EXPECT_EQ(Printout(), checks_);
}

TEST_F(PrintChecks, ASampleToACommandThatTakesNothingGivesThreeMessagesThenTheScreen) {
  platform::Printer(platform::PrinterPort::kParallel).Configure("pipe:false");
  const uint64_t beeps = machine().Beeps();
  machine().Type(TestMachine::kEnter);                          // a sample
  for (const char* key : {"1", "2", "3"}) machine().Type(key);  // each message's key
  machine().Type(TestMachine::kBackspace);                      // then back to the close
  EXPECT_TRUE(Print(CheckPrinting::kBackToClose));
  EXPECT_EQ(machine().Beeps() - beeps, 3u);
  EXPECT_EQ(machine().area().Acct(common::acct::kPrintDestination), report::kScreen);
}

TEST_F(PrintChecks, APrinterThatGivesUpStillAsksAndPrintsAgainOnThePrinter) {
  // The printer takes the first form's first ten lines, then no more.
  platform::AddFault(platform::kFaultWrite, "LPT1", platform::kDeviceIoError, 10, -1);
  for (const char* keys : {"GO\r", "1", "2", "3", "N\r"}) machine().Type(keys);
  EXPECT_FALSE(Print());
  // The rest went to the screen, yet the operator was asked, and the printer is back.
  EXPECT_EQ(machine().area().Acct(common::acct::kPrintDestination), report::kParallelPrinter);
  EXPECT_EQ(Row(5), std::string(22, ' ') + "If you have  lined up  the  printer");
  EXPECT_FALSE(checks_printed_);
}

}  // namespace
