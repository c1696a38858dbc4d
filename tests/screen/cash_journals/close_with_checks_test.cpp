// The batch close of disbursements with check printing: the checks come out before the batch
// is written, and a close that failed after its checks were printed does not print them twice.
#include <sys/stat.h>

#include <fstream>

#include "common/report_output.h"
#include "platform/machine_image.h"
#include "platform/printer.h"
#include "tests/harness/printer_waits.h"
#include "till_fixture.h"

namespace till_test {
namespace {

// A check to Paper Supply for its invoice A1 of 100.00: the address kept, one stub, the
// distribution preset from it, OK; then the next entry's day, up to its name field, where the
// function keys work.
const std::string kOneCheck = Keys({"01", kEnter, "15", kEnter, "85", kEnter, "V1234", kEnter, kEnter, kEnter, kEnter,
                                    "A1", kEnter, "10000", kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, "Y", kEnter,
                                    "15", kEnter});

class CloseWithChecks : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    CompanySetup c;
    c.check_printing = true;
    c.purchase_discount = 4900;
    WriteCompany(c);
    printout_ = machine().DriveDirectory('A') + "/lpt1.txt";
    platform::Printer(platform::PrinterPort::kParallel).Configure("file:" + printout_);
    common::Area a = machine().area();
    a.SetAcct(common::acct::kPrintDestination, common::report::kParallelPrinter);
    a.SetAcct(common::acct::kCrLfOption, 1);
    a.SetAcct(common::acct::kLinesPerPage, 42);
  }
  void TearDown() override {
    platform::Printer(platform::PrinterPort::kParallel).Configure("");
    TillTest::TearDown();
  }
  // The printout's lines (CR LF ended).
  std::vector<std::string> Printed() {
    std::ifstream in(printout_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
      const size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos) break;
      lines.push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  // The record of checks printed and not booked is gone: the operator voided them.
  void VoidPrintedChecks() { ::unlink((machine().DriveDirectory('B') + "/X-ACMECO.CHK").c_str()); }
  std::string printout_;
};

TEST_F(CloseWithChecks, TheCheckIsPrintedAndConfirmedBeforeTheBatchIsWritten) {
  Type(kOneCheck + Keys({F(3), "Y", kEnter, "GO", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(12), "                       successfully? (Y/N)") << ScreenText();
  EXPECT_FALSE(Exists("G-ACMECO.J1")) << "nothing is written before the answer";

  VoidPrintedChecks();
  ::unlink(printout_.c_str());
  Type(kOneCheck + Keys({F(3), "Y", kEnter, "GO", kEnter, "Y", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  const auto lines = Printed();
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[1], "Paper Supply" + std::string(41, ' ') + " DATE       CHECK NO.");
  EXPECT_EQ(lines[2], std::string(52, ' ') + "01/15/85" + std::string(5, ' ') + " 1235 ");
  EXPECT_EQ(lines[25], "*** One Hundred Dollars and no Cents ***");
  EXPECT_EQ(lines[29], std::string(46, ' ') + "01/15/85" + std::string(4, ' ') + "$********100.00 ");
  EXPECT_EQ(Journal().size(), 1u);
  EXPECT_EQ(Status2OnDisk().LastCheck[1], 1235);
}

TEST_F(CloseWithChecks, ARetryAfterAFailedCloseAsksBeforePrintingAgain) {
  // The disk is full for the first journal record, after the check was printed and confirmed.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 0, 1);
  Type(kOneCheck + Keys({F(3), "Y", kEnter, "GO", kEnter, "Y", kEnter, kEnter}));
  // The retry: "N", the default, writes the batch without printing.
  Type(Keys({F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("Checks Already Printed - Print Again? (Y/N) N"), std::string::npos) << ScreenText();
  EXPECT_FALSE(Exists("G-ACMECO.J1") && Status2OnDisk().JournalRecords[1] > 0);

  VoidPrintedChecks();
  ::unlink(printout_.c_str());
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 0, 1);
  Type(kOneCheck + Keys({F(3), "Y", kEnter, "GO", kEnter, "Y", kEnter, kEnter}));
  Type(Keys({F(3), "Y", kEnter, kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Printed().size(), 42u) << "one check, printed once";
  EXPECT_EQ(Journal().size(), 1u);
  EXPECT_EQ(Status2OnDisk().LastCheck[1], 1235);
}

TEST_F(CloseWithChecks, AfterTheFallBackToTheScreenTheQuestionKeepsTheTitleAndShowsNoHints) {
  platform::Printer(platform::PrinterPort::kParallel).Configure("");  // never ready
  Type(kOneCheck + Keys({F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  const std::string title = Row(0);
  EXPECT_NE(title.find("Cash Disbursements"), std::string::npos) << ScreenText();
  EXPECT_EQ(Row(24), "") << "the dialogue takes no function key";

  Type(kOneCheck + Keys({F(3), "Y", kEnter, "GO", kEnter, kEnter, kEnter, kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(12), "                       successfully? (Y/N)") << ScreenText();
  EXPECT_EQ(Row(0), title) << "the screen report scrolled the title away";
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(machine().area().Acct(common::acct::kPrintDestination), common::report::kScreen);
}

// Whatever the printer does, the check is printed once (on it or on the screen), the operator
// is asked, and Y books the batch at once.
TEST_F(CloseWithChecks, EveryPrinterEndsInTheQuestionAndYBooks) {
  const std::string dir = machine().DriveDirectory('A');
  const std::string out = dir + "/out.txt";
  const std::string gate = dir + "/gate";
  ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string printer;
    int messages;       // "Printer Not Ready", each waiting for a key
    bool on_screen;     // the check fell back to the screen, and later reports go there
    size_t out_bytes;   // what the command's file got
  };
  const std::vector<Case> cases = {
      {"a command that takes nothing", "pipe:false", 3, true, 0},
      {"a command that does not exist", "pipe:no-such-printer-command-here", 3, true, 0},
      {"a command taking 100 bytes", "pipe:head -c 100 > " + out, 3, true, 100},
      {"a FIFO nobody reads", "file:" + gate, 3, true, 0},
      {"a command that never ends", "pipe:cat > " + out + "; read x < " + gate, 0, false, 0},
      {"a command that fails at its end", "pipe:cat > " + out + "; exit 3", 1, false, 0},
      {"a good command", "pipe:cat > " + out, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(out.c_str());
    const size_t booked = Exists("G-ACMECO.J1") ? Journal().size() : 0;
    platform::Printer(platform::PrinterPort::kParallel).Configure(c.printer);
    platform::Machine().Private().printer_wait_ms = c.printer.find("read x") != std::string::npos ? 200 : testing_support::kEndingCommandWait;
    machine().area().SetAcct(common::acct::kPrintDestination, common::report::kParallelPrinter);
    const uint64_t beeps = machine().Beeps();
    std::string answers;
    for (int i = 0; i < c.messages; ++i) answers += Keys({kEnter});
    Type(kOneCheck + Keys({F(3), "Y", kEnter, "GO", kEnter}) + answers + Keys({"Y", kEnter}));
    EXPECT_FALSE(Run(11, 1));
    EXPECT_EQ(machine().Beeps() - beeps, static_cast<uint64_t>(c.messages)) << ScreenText();
    EXPECT_EQ(Journal().size(), booked + 1) << "booked on Y";
    EXPECT_EQ(machine().area().Acct(common::acct::kPrintDestination),
              c.on_screen ? common::report::kScreen : common::report::kParallelPrinter);
    if (c.printer.find("read x") != std::string::npos) std::ofstream(gate) << "\n";  // lets it end
    std::ifstream printed(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(printed)), {});
    if (c.printer.find("cat >") != std::string::npos) {
      EXPECT_NE(bytes.find("*** One Hundred Dollars and no Cents ***"), std::string::npos);
    } else {
      EXPECT_EQ(bytes.size(), c.out_bytes);
    }
    platform::Printer(platform::PrinterPort::kParallel).Configure("");
  }
}

constexpr int kCrashCode = 42;

// A kill at any step from the record of the checks to the booking's commit point: the next
// start tells exactly the checks printed, and the next batch starts after them; from the commit
// point on the batch is booked and nothing is told.
TEST_F(CloseWithChecks, ChecksPrintedAndNotBookedAreToldAfterAKillAtAnyStep) {
  const struct {
    const char* point;
    bool booked;
  } cases[] = {
      {"checks-recorded", false},        {"checks-printed", false},     {"batch-entry-written", false},
      {"commit-journals-synced", false}, {"commit-redo-written", true}, {"commit-files-flushed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    TearDown();
    SetUp();
    platform::AddFault(platform::kFaultCrash, c.point, kCrashCode);
    EXPECT_EXIT(
        {
          Type(kOneCheck + Keys({F(3), "Y", kEnter, "GO", kEnter, "Y", kEnter}));
          Run(11, 1);
          std::exit(0);
        },
        ::testing::ExitedWithCode(kCrashCode), "");
    platform::ClearFaults();
    EXPECT_FALSE(Run(11, 1));  // the restart
    if (c.booked) {
      EXPECT_EQ(Row(2).substr(10, 15), "Check No: 1236 ") << ScreenText();
      EXPECT_FALSE(Exists("X-ACMECO.CHK")) << "a booked batch's record goes";
      EXPECT_EQ(Journal().size(), 1u);
      continue;
    }
    EXPECT_EQ(Row(2), std::string(23, ' ') + "Checks Printed - Batch Not Booked") << ScreenText();
    EXPECT_EQ(Row(5), std::string(21, ' ') + "These checks of checkbook 1 were");
    EXPECT_EQ(Row(6), std::string(21, ' ') + "printed, but their batch was not");
    EXPECT_EQ(Row(9), std::string(21, ' ') + "1235");
    EXPECT_EQ(Row(15), std::string(21, ' ') + "Void these checks.  A batch keyed");
    EXPECT_EQ(Row(19), std::string(21, ' ') + "starts at check number 1236.");
    // Enter: the entry proposes the number after them, and the batch books as 1236.
    ::unlink(printout_.c_str());
    Type(Keys({kEnter}) + kOneCheck + Keys({F(3), "Y", kEnter, "GO", kEnter, "Y", kEnter}));
    EXPECT_FALSE(Run(11, 1));
    ASSERT_EQ(Printed().size(), 42u);
    EXPECT_EQ(Printed()[2], std::string(52, ' ') + "01/15/85" + std::string(5, ' ') + " 1236 ");
    ASSERT_EQ(Journal().size(), 1u);
    EXPECT_EQ(Journal()[0].Reference, "1236    ");
    EXPECT_FALSE(Exists("X-ACMECO.CHK")) << "the checkbook's batch is booked";
  }
}

TEST_F(CloseWithChecks, ABatchKeyedAgainWithThePrintedNumbersAsksBeforePrintingThemAgain) {
  platform::AddFault(platform::kFaultCrash, "checks-printed", kCrashCode);
  EXPECT_EXIT(
      {
        Type(kOneCheck + Keys({F(3), "Y", kEnter, "GO", kEnter}));
        Run(11, 1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(kCrashCode), "");
  platform::ClearFaults();
  ::unlink(printout_.c_str());
  // The notice, then the batch again with check 1235 typed over the proposed 1236.
  Type(Keys({kEnter, kBack, "1235", kEnter}) + kOneCheck + Keys({F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("Checks Already Printed - Print Again? (Y/N) N"), std::string::npos) << ScreenText();
  // N books it without printing.
  Type(Keys({kEnter, kBack, "1235", kEnter}) + kOneCheck + Keys({F(3), "Y", kEnter, kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_TRUE(Printed().empty());
  ASSERT_EQ(Journal().size(), 1u);
  EXPECT_EQ(Journal()[0].Reference, "1235    ");
  EXPECT_FALSE(Exists("X-ACMECO.CHK"));
}

}  // namespace
}  // namespace till_test
