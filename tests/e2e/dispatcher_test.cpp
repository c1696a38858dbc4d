// Q01NXT under Q99HOME in a pseudo-terminal: the system start-up, the hand-over to the menu
// driver, a queued command whose program file is missing, and the start-up that cannot read
// its configuration file.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/harness/pty_session.h"
#include "tests/screen/dispatcher/system_config_text.h"

namespace {

using testing_support::PtySession;

void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The real dispatcher, and the stand-in for the menu driver.
void PlacePrograms(PtySession& s) {
  s.PlaceProgram("Q01NXT.EXE", PtySession::BuiltProgram("Q01NXT"));
  s.PlaceProgram("Q01HUB.EXE", PtySession::TestProgram("hub_standin"));
}

void WriteSystemConfig(PtySession& s) {
  WriteTextFile(s.ProgramDirectory() + "/Q01SYCNF.ZAL", dispatcher_test::SystemConfigText());
}

std::string Trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// Polls the terminal output written after `offset` for the beep of a new error report.
bool WaitForBeepSince(PtySession& s, size_t offset) {
  for (int i = 0; i < 500; ++i) {
    if (s.OutputSince(offset).find('\a') != std::string::npos) return true;
    ::usleep(10000);
  }
  return false;
}

TEST(DispatcherEndToEnd, StartUpHandsOverAndAMissingProgramFileReturnsToTheMenuDriver) {
  PtySession s;
  PlacePrograms(s);
  WriteSystemConfig(s);
  s.Start();

  // The start-up prepared the area and asked the resident loader for the menu driver.
  ASSERT_TRUE(s.WaitForText("HUB STAND-IN")) << s.ScreenText();
  EXPECT_EQ(Trimmed(s.Row(3)), "COMPANY XXXXXX DATA DRIVE C CAPACITY 8000 BLOCKS 3") << s.ScreenText();
  EXPECT_EQ(Trimmed(s.Row(4)), "CURRENT 0 WAITING 0 0");
  EXPECT_EQ(Trimmed(s.Row(5)), "HANDOVER WORD " + std::to_string(80 + 4 * 8000 + 10 + 263 + 14));

  // The stand-in queues 21.1 and 31 and chains to the dispatcher: the title and the disk
  // prompt for the missing Q01LIST.EXE (which clears the queue display below row 2).
  s.Type("q");
  ASSERT_TRUE(s.WaitForText("Post/Print disk is in drive C.")) << s.ScreenText();
  EXPECT_NE(s.Row(0).find("G/A - Print Cash Disbursements"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(0).find(" 21.1"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(6).find("Please  ensure  that  the"), std::string::npos);

  // Escape: back to the menu driver with the rest of the queue in place.
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("HUB STAND-IN")) << s.ScreenText();
  EXPECT_EQ(Trimmed(s.Row(4)), "CURRENT 21.1 WAITING 31 0") << s.ScreenText();
  EXPECT_EQ(Trimmed(s.Row(3)), "COMPANY XXXXXX DATA DRIVE C CAPACITY 8000 BLOCKS 4") << "the ledger index block was made";

  s.Type("x");
  ASSERT_TRUE(s.WaitForText(" Top Menu ")) << s.ScreenText();
}

// A missing configuration file fails the start-up at every restart; at the third report the
// operator reaches the top menu, can put the file in place and enter G/A again.
TEST(DispatcherEndToEnd, MissingConfigurationFileLeavesToTheTopMenuAndG_AStartsOnceItIsThere) {
  PtySession s;
  PlacePrograms(s);
  s.Start();

  // Each Enter restarts the dispatcher, whose start-up fails again: a new report, with its
  // beep, and not the top menu, until the third.
  uint64_t waits = 0;
  for (int report = 1; report <= 3; ++report) {
    // The report waits for its Enter, with its beep sent; the top menu is not there.
    ASSERT_TRUE(s.WaitForKeyWait(5000, waits)) << report << "\n" << s.ScreenText();
    const std::string screen = s.ScreenText();
    ASSERT_NE(screen.find("Terminal error  53  at line  1300  of program  103"), std::string::npos)
        << report << "\n" << screen;
    EXPECT_NE(screen.find("Error in Routine: 1300 Read SYCNF"), std::string::npos) << screen;
    EXPECT_EQ(screen.find(" Top Menu "), std::string::npos) << "at report " << report << "\n" << screen;
    waits = s.KeyWaits();
    const size_t offset = s.Output().size();
    s.Type(PtySession::Enter());
    if (report < 3) ASSERT_TRUE(WaitForBeepSince(s, offset)) << "no new report after report " << report;
  }
  ASSERT_TRUE(s.WaitForText(" Top Menu ")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForText("Q01NXT.EXE failed at three starts in a row, so G/A was left.")) << s.ScreenText();
  // Without the system configuration no error-log entry is written, and none is promised.
  EXPECT_EQ(s.ScreenText().find("error log"), std::string::npos) << s.ScreenText();

  WriteSystemConfig(s);
  s.Type("1");
  ASSERT_TRUE(s.WaitForText("HUB STAND-IN")) << s.ScreenText();
  s.Type("x");
  ASSERT_TRUE(s.WaitForText(" Top Menu ")) << s.ScreenText();
}

// A number of the configuration file that does not fit: the report names the step, and the
// error log says which number of which file to correct.
TEST(DispatcherEndToEnd, ANumberThatDoesNotFitIsNamedInTheErrorLog) {
  PtySession s;
  PlacePrograms(s);
  dispatcher_test::ConfigNumbers numbers = dispatcher_test::kPlainNumbers;
  numbers[3] = 300;  // number 4, the lines per page
  WriteTextFile(s.ProgramDirectory() + "/Q01SYCNF.ZAL", dispatcher_test::SystemConfigText(numbers));
  s.Start();
  ASSERT_TRUE(s.WaitForText("Terminal error  5  at line  1310  of program  103")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForText("Error in Routine: 1310 SYCNF Numbers")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForKeyWait());  // its beep sent
  const size_t offset = s.Output().size();
  s.Type(PtySession::Enter());
  ASSERT_TRUE(WaitForBeepSince(s, offset));  // the next report: the first is logged by then
  // No company yet: the logs have no company code in their names. The error log's entry is
  // its eleven lines; the number and the file to correct are in the diagnostics log.
  std::ifstream in(s.ProgramDirectory() + "/G-.LOG", std::ios::binary);
  std::ostringstream log;
  log << in.rdbuf();
  EXPECT_EQ(log.str().find("Detail"), std::string::npos) << log.str();
  const std::string entry = log.str().substr(0, log.str().find("------------------------\r\n") + 26);
  EXPECT_EQ(std::count(entry.begin(), entry.end(), '\n'), 11) << log.str();
  std::ifstream din(s.ProgramDirectory() + "/X-.DIA", std::ios::binary);
  std::ostringstream diagnostics;
  diagnostics << din.rdbuf();
  EXPECT_NE(diagnostics.str().find(" Program 103 error 5 at line 1310 in 1310 SYCNF Numbers: number 4 of the system "
                                   "configuration (300) does not fit"),
            std::string::npos)
      << diagnostics.str();
  EXPECT_NE(diagnostics.str().find("does not fit the accounting block; correct it in C:Q01SYCNF.ZAL\r\n"),
            std::string::npos)
      << diagnostics.str();
}

// Too little memory: the start-up ends at once, and the top menu shows why before its menu.
TEST(DispatcherEndToEnd, TooLittleMemoryIsShownBeforeTheTopMenu) {
  testing_support::PtySessionOptions options;
  options.extra_config = "free memory = 5000\n";  // 80000 bytes
  PtySession s(options);
  PlacePrograms(s);
  WriteSystemConfig(s);
  s.Start();
  ASSERT_TRUE(s.WaitForText("INSUFFICIENT MEMORY")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText("Press any key to continue.")) << s.ScreenText();
  // The key wait is the message's: the top menu comes only after the key.
  ASSERT_TRUE(s.WaitForKeyWait());
  EXPECT_EQ(s.ScreenText().find(" Top Menu "), std::string::npos) << s.ScreenText();
  s.Type(" ");
  ASSERT_TRUE(s.WaitForText(" Top Menu ")) << s.ScreenText();
}

// A machine set up for 40 columns: G/A's screens need 80, and the start-up switches.
TEST(DispatcherEndToEnd, StartUpSwitchesA40ColumnScreenTo80) {
  testing_support::PtySessionOptions options;
  options.extra_config = "screen width = 40\nvideo mode = 1\n";
  PtySession s(options);
  PlacePrograms(s);
  WriteSystemConfig(s);
  s.Start();
  ASSERT_TRUE(s.WaitForText("HUB STAND-IN")) << s.ScreenText();
  EXPECT_EQ(s.Row(2).size(), 80u);
  EXPECT_EQ(Trimmed(s.Row(2)), "HUB STAND-IN");
}

}  // namespace
