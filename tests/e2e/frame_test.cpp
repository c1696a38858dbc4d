// The program frame end to end: Q99HOME starts small test programs that chain, fail and hand
// over, in a pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;

constexpr const char* kTopMenu = "Top Menu";

// A session whose program files are all the frame probe, in the given mode.
void Prepare(PtySession& s, const std::string& mode) {
  for (const char* file : {"Q01NXT.EXE", "Q01HUB.EXE", "Q01BOOK.EXE"})
    s.PlaceProgram(file, PtySession::TestProgram("frameprobe"));
  s.SetEnvironment("ZAL_TEST_MODE", mode);
  s.Start();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Frame, ChainKeepsTheScreenAndTypedAheadKeys) {
  PtySession s;
  Prepare(s, "chain");
  ASSERT_TRUE(s.WaitForText("STAGE A")) << s.ScreenText();
  s.Type("gxyz");
  ASSERT_TRUE(s.WaitForText("GOT xyz")) << s.ScreenText();
  // The first program's text is still there: the chain did not clear the screen.
  EXPECT_EQ(s.Row(5).rfind("STAGE A", 0), 0u) << s.ScreenText();
  s.Type("q");
  EXPECT_TRUE(s.WaitForText(kTopMenu)) << s.ScreenText();
}

TEST(Frame, ErrorInTheDispatcherIsReportedLoggedAndRestarts) {
  PtySession s;
  Prepare(s, "fail-once");
  ASSERT_TRUE(s.WaitForText("Terminal error  53  at line  6901  of program  103 ")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForText("Error in Routine: 6901 Read .S"));
  EXPECT_TRUE(s.WaitForText("Press ENTER to continue.")) << s.ScreenText();
  // Only Enter dismisses the report.
  s.Type("x");
  s.Type(PtySession::Escape());
  EXPECT_FALSE(s.WaitForText("RESTARTED", 300));
  s.Type(PtySession::Enter());
  ASSERT_TRUE(s.WaitForText("RESTARTED")) << s.ScreenText();
  const std::string log = ReadFile(s.DriveDirectory('C') + "/G-TESTCO.LOG");
  EXPECT_EQ(log.rfind("Error #     : 53 \r\nError Line  : 6901 \r\nRoutine     : 6901 Read .S\r\n", 0), 0u) << log;
  EXPECT_NE(log.find("Program #   : 103 \r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Today's Date: 03/31/85\r\n------------------------\r\n"), std::string::npos) << log;
  s.Type("q");
  EXPECT_TRUE(s.WaitForText(kTopMenu)) << s.ScreenText();
}

TEST(Frame, ErrorInACommandProgramCutsTheQueueAndChainsToTheDispatcher) {
  PtySession s;
  Prepare(s, "fail-command");
  ASSERT_TRUE(s.WaitForText("Terminal error  61  at line  6811  of program  104 ")) << s.ScreenText();
  s.Type(PtySession::Enter());
  // The dispatcher finds the rest of the queue cut.
  ASSERT_TRUE(s.WaitForText("NEXT 0")) << s.ScreenText();
  s.Type("q");
  EXPECT_TRUE(s.WaitForText(kTopMenu));
}

TEST(Frame, AnErrorAtEveryStartLeavesToTheTopMenuAtTheThirdRestart) {
  PtySession s;
  Prepare(s, "fail-always");
  // Each start fails and its report waits for Enter; after the first two the program is
  // restarted and fails again: the next key wait is a new report's, not the top menu's.
  uint64_t waits = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(s.WaitForKeyWait(5000, waits)) << "report " << i << "\n" << s.ScreenText();
    const std::string screen = s.ScreenText();
    ASSERT_NE(screen.find("Terminal error  76 "), std::string::npos) << "report " << i << "\n" << screen;
    EXPECT_EQ(screen.find(kTopMenu), std::string::npos) << "report " << i << "\n" << screen;
    waits = s.KeyWaits();
    s.Type(PtySession::Enter());
  }
  EXPECT_TRUE(s.WaitForText(kTopMenu)) << s.ScreenText();
  // The top menu says why it came, and that the three entries are in the error log.
  EXPECT_TRUE(s.WaitForText("Q01NXT.EXE failed at three starts in a row, so G/A was left.")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForText("Each of the errors is in the error log (.LOG).")) << s.ScreenText();
  const std::string log = ReadFile(s.DriveDirectory('C') + "/G-.LOG");  // no company yet
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3 * 11) << log;
}

// In diagnostics mode the program ends with its own report, on lines of their own, after the
// log entry; the error's own text is in the diagnostics log beside it.
TEST(Frame, InDiagnosticsModeTheErrorEndsTheProgramWithAReportOnWholeLines) {
  PtySession s;
  Prepare(s, "fail-diagnostics");
  ASSERT_TRUE(s.WaitForText("Terminal error  53 ")) << s.ScreenText();
  s.Type(PtySession::Enter());
  ASSERT_TRUE(s.WaitForText("Press any key to continue.")) << s.ScreenText();
  EXPECT_EQ(s.Row(1).find("Program 103 stopped: error 53 at line 8121 (command 32.43)."), 0u) << s.ScreenText();
  EXPECT_EQ(s.Row(2).find("Routine: 8121 Read .S2"), 0u) << s.ScreenText();
  const std::string log = ReadFile(s.DriveDirectory('C') + "/G-TESTCO.LOG");
  EXPECT_NE(log.find("Command #   : 32.43 \r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Today's Date: 03/31/85\r\n------------------------\r\n"), std::string::npos) << log;
  const std::string diagnostics = ReadFile(s.DriveDirectory('C') + "/X-TESTCO.DIA");
  EXPECT_NE(diagnostics.find(" Program 103 error 53 at line 8121 in 8121 Read .S2 (command 32.43): G-TESTCO.S2 is not "
                             "on drive C\r\n"),
            std::string::npos)
      << diagnostics;
  s.Type(" ");
  EXPECT_TRUE(s.WaitForText(kTopMenu)) << s.ScreenText();
}

TEST(Frame, HandOverRequestsStartTheNamedProgramAndReturnToTheTopMenu) {
  PtySession s;
  Prepare(s, "handover");
  ASSERT_TRUE(s.WaitForText("HUB RUNNING")) << s.ScreenText();
  s.Type("q");
  ASSERT_TRUE(s.WaitForText(kTopMenu)) << s.ScreenText();
}

TEST(Frame, AProgramFindingAWrongSignatureEndsAtOnce) {
  PtySession s;
  Prepare(s, "badsig");
  ASSERT_TRUE(s.WaitForText(kTopMenu)) << s.ScreenText();
  EXPECT_EQ(s.ScreenText().find("SIGNATURE NOT CHECKED"), std::string::npos);
}

TEST(Frame, ACrashingChildLeavesASaneTerminal) {
  PtySession s;
  Prepare(s, "crash");
  ASSERT_TRUE(s.WaitForText(kTopMenu)) << s.ScreenText();
  // Still in the launcher's raw mode, which it restores on leaving.
  s.Type("2");
  ASSERT_TRUE(s.WaitForExit());
  const auto now = s.TerminalSettings();
  EXPECT_EQ(now.c_lflag, s.InitialSettings().c_lflag);
}

}  // namespace
