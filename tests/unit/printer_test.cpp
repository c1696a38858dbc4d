// Printer devices: a file appended to, a command fed through a pipe, and the not-ready status.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/error.h"
#include "platform/printer.h"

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

TEST_F(PrinterTest, ACommandThatTakesNothingFailsWithoutEndingTheProgram) {
  // The reader is gone at once: the writes meet a closed pipe, which must be an error (57),
  // not a SIGPIPE that ends the program.
  platform::PrinterDevice p("pipe:exit 3");
  ASSERT_EQ(p.Status(), platform::kPrinterReady);
  const std::string block(65536, 'x');
  bool failed = false;
  for (int i = 0; i < 64 && !failed; ++i) {
    try {
      p.WriteText(block);
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kDeviceIoError);
      failed = true;
    }
  }
  EXPECT_TRUE(failed);
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
  // Asked again, the command is started again and ends at once with a failure: not ready
  // once it has gone.
  int status = platform::kPrinterReady;
  for (int i = 0; i < 200 && status == platform::kPrinterReady; ++i) {
    ::usleep(5000);
    status = p.Status();
  }
  EXPECT_EQ(status, platform::kPrinterNotWritable);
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
