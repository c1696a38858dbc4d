// Printer devices: a file appended to, a command fed through a pipe, and the not-ready status.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/printer.h"
#include "tests/harness/printer_waits.h"

namespace {

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zal-printer-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf " + dir_).c_str()), 0); }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
};

TEST_F(PrinterTest, AFileIsAppendedToAcrossOpens) {
  {
    platform::PrinterDevice p("file:" + dir_ + "/lpt1.txt");
    EXPECT_EQ(p.Status(), platform::kPrinterReady);
    p.WriteText("first\r\n");
    p.WriteChar('\f');
    p.Close();
  }
  platform::PrinterDevice p("file:" + dir_ + "/lpt1.txt");
  p.WriteText("second\r\n");
  p.Close();
  EXPECT_EQ(Read("lpt1.txt"), "first\r\n\fsecond\r\n");
}

TEST_F(PrinterTest, APipeFeedsTheCommandAndCloseWaitsForIt) {
  platform::PrinterDevice p("pipe:tr a-z A-Z > " + dir_ + "/out.txt");
  p.SetWait(testing_support::kEndingCommandWait);
  EXPECT_EQ(p.Status(), platform::kPrinterReady);
  p.WriteText("check no. 1041\n");
  p.WriteChar('x');
  p.Close();
  EXPECT_EQ(Read("out.txt"), "CHECK NO. 1041\nX");
}

TEST_F(PrinterTest, ADeviceThatCannotBeWrittenIsNotReadyAndWritesFailWith57) {
  // No device at all.
  platform::PrinterDevice none("");
  EXPECT_EQ(none.Status(), platform::kPrinterNotConfigured);
  try {
    none.WriteChar('a');
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kDeviceIoError);
  }
  // A file that cannot be created.
  platform::PrinterDevice missing_dir("file:" + dir_ + "/no/such/dir/lpt1.txt");
  EXPECT_EQ(missing_dir.Status(), platform::kPrinterNotWritable);
  EXPECT_THROW(missing_dir.WriteText("x"), platform::Error);
  // A setting of neither kind.
  platform::PrinterDevice odd("lpt1");
  EXPECT_NE(odd.Status(), platform::kPrinterReady);
}

// How a command's run ends, whatever the timing: a command is judged once it has ended.
TEST_F(PrinterTest, ACommandIsJudgedByWhatItTookAndHowItEnded) {
  struct Case {
    const char* what;
    std::string command;
    platform::PrinterEnding ending;
  };
  const std::string out = dir_ + "/out.txt";
  const std::vector<Case> cases = {
      {"takes all, succeeds", "cat > " + out, platform::PrinterEnding::kPrinted},
      {"takes nothing", "false", platform::PrinterEnding::kNotTaken},
      {"does not exist", "no-such-printer-command-here", platform::PrinterEnding::kNotTaken},
      {"takes part of it", "head -c 100 > " + out, platform::PrinterEnding::kNotTaken},
      {"cannot open its own output", "cat > " + dir_ + "/no/such/dir/out", platform::PrinterEnding::kNotTaken},
      {"takes all, then fails", "cat > " + out + "; exit 4", platform::PrinterEnding::kFailedAtEnd},
  };
  const std::string run(3000, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::PrinterDevice p("pipe:" + c.command);
    p.SetWait(testing_support::kEndingCommandWait);
    bool written = true;
    try {
      for (int i = 0; i < 3; ++i) p.WriteText(run);  // a command that has ended may be seen here already
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kDeviceIoError);
      written = false;
    }
    EXPECT_TRUE(written || c.ending == platform::PrinterEnding::kNotTaken);
    EXPECT_EQ(p.Finish(), c.ending);
    if (c.ending == platform::PrinterEnding::kPrinted) EXPECT_EQ(Read("out.txt"), run + run + run);
    ::unlink(out.c_str());
  }
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "a closed pipe is an error, not a signal";
}

TEST_F(PrinterTest, ACommandStartedAgainAfterAFailedRunGetsTheWholeRun) {
  // The first command fails without reading; the one started again prints.
  const std::string flag = dir_ + "/fixed";
  platform::PrinterDevice p("pipe:if [ -e " + flag + " ]; then cat > " + dir_ + "/out.txt; else touch " + flag +
                            "; exit 1; fi");
  p.SetWait(testing_support::kEndingCommandWait);
  p.WriteText("first line\r\n");
  p.WriteText("second line\r\n");
  ASSERT_EQ(p.Finish(), platform::PrinterEnding::kNotTaken);
  p.Open();
  EXPECT_EQ(p.Finish(), platform::PrinterEnding::kPrinted);
  EXPECT_EQ(Read("out.txt"), "first line\r\nsecond line\r\n");
  // A run printed is forgotten: the next run is only its own.
  ::unlink((dir_ + "/out.txt").c_str());
  p.WriteText("next\r\n");
  EXPECT_EQ(p.Finish(), platform::PrinterEnding::kPrinted);
  EXPECT_EQ(Read("out.txt"), "next\r\n");
}

// A command that never ends, a FIFO nobody reads, a command that reads nothing: none keeps the
// program waiting longer than the printer wait.
TEST_F(PrinterTest, NoPrinterKeepsTheProgramWaitingBeyondTheWait) {
  const std::string gate = dir_ + "/gate";
  ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
  // Reads its input, then waits at the gate and fails.
  platform::PrinterDevice hangs("pipe:cat > " + dir_ + "/out.txt; read x < " + gate + "; exit 5");
  hangs.SetWait(100);
  hangs.WriteText("the checks\r\n");
  EXPECT_EQ(hangs.Finish(), platform::PrinterEnding::kStillRunning);
  EXPECT_TRUE(hangs.TakeLateFailures().empty());
  {
    std::ofstream open_gate(gate);  // the command goes on, and fails
    open_gate << "\n";
  }
  std::vector<std::string> late;
  for (int i = 0; i < 1000 && late.empty(); ++i) {
    ::usleep(10000);
    late = hangs.TakeLateFailures();
  }
  ASSERT_EQ(late.size(), 1u);
  EXPECT_NE(late[0].find("exit status 5"), std::string::npos) << late[0];
  EXPECT_TRUE(hangs.TakeLateFailures().empty()) << "told once";
  EXPECT_EQ(Read("out.txt"), "the checks\r\n");

  // A FIFO nobody reads is not ready at once.
  platform::PrinterDevice fifo("file:" + gate);
  fifo.SetWait(100);
  EXPECT_EQ(fifo.Status(), platform::kPrinterNotWritable);
  EXPECT_THROW(fifo.WriteText("x"), platform::Error);

  // A command that reads nothing is not ready once its pipe is full and stays full.
  platform::PrinterDevice deaf("pipe:read x < " + gate);
  deaf.SetWait(100);
  const std::string block(65536, 'x');
  bool failed = false;
  for (int i = 0; i < 8 && !failed; ++i) {
    try {
      deaf.WriteText(block);
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kDeviceIoError);
      failed = true;
    }
  }
  EXPECT_TRUE(failed);
  std::ofstream(gate) << "\n";  // lets it end
}

TEST(PrinterNames, TheParallelPrinterDeviceNames) {
  EXPECT_TRUE(platform::IsParallelPrinterName("LPT1"));
  EXPECT_TRUE(platform::IsParallelPrinterName("lpt1:"));
  EXPECT_TRUE(platform::IsParallelPrinterName("PRN"));
  EXPECT_FALSE(platform::IsParallelPrinterName("LPT2"));
  EXPECT_FALSE(platform::IsParallelPrinterName("LPT1.TXT"));
  EXPECT_FALSE(platform::IsParallelPrinterName("G-ACME.RPT"));
}

}  // namespace
