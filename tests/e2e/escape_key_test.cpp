// The Escape key on a terminal that can report it unambiguously (the progressive keyboard
// enhancement): Q99HOME asks for the report when it takes the terminal, the programs take
// Escape as reported at once, whatever the Escape wait, and every way out takes the request
// back, so the terminal is left with the keyboard flags it had.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;
using testing_support::PtySessionOptions;

constexpr const char* kEscapeReported = "\x1b[27u";

// A session on such a terminal, at the menu; a bare ESC byte would wait five seconds.
void StartAtTheMenu(PtySession& s) {
  ASSERT_EQ(testing_support::InstallDemo(s, {"Q01NXT", "Q01HUB", "Q99HOME"}, "bakery"), "");
  s.Start();
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  EXPECT_EQ(s.KeyboardEnhancement(), 1) << "the terminal was not asked to report Escape";
}

PtySessionOptions ReportingTerminal() {
  PtySessionOptions o;
  o.keyboard_enhancement = true;
  o.escape_wait_ms = 5000;
  return o;
}

TEST(EscapeKey, EscapeAsReportedIsAKeyAtOnceAndLeavingTakesTheRequestBack) {
  PtySession s(ReportingTerminal());
  StartAtTheMenu(s);
  s.Type(kEscapeReported);
  ASSERT_TRUE(s.WaitForText("Exit G/A?", 4000)) << "Escape waited: " << s.ScreenText();
  s.Type("Y\r");
  ASSERT_TRUE(s.WaitForText(" Top Menu ")) << s.ScreenText();
  EXPECT_EQ(s.KeyboardEnhancement(), 1);
  s.Type("2");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
  EXPECT_EQ(s.KeyboardEnhancement(), 0);
}

// Ended by a signal, or killed outright while a program runs (the program then gives the
// terminal back in the launcher's place): the request is taken back all the same.
TEST(EscapeKey, TheRequestIsTakenBackWhenTheLauncherIsEndedOrKilled) {
  for (const int signal_number : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal_number);
    PtySessionOptions o = ReportingTerminal();
    o.launcher_leads_session = false;  // as under a shell: the programs get no hang-up
    PtySession s(o);
    StartAtTheMenu(s);
    s.Signal(signal_number);
    for (int i = 0; i < 200 && s.LiveProcesses() != 0; ++i) ::usleep(10 * 1000);
    EXPECT_EQ(s.LiveProcesses(), 0);
    for (int i = 0; i < 100 && s.KeyboardEnhancement() != 0; ++i) ::usleep(10 * 1000);
    EXPECT_EQ(s.KeyboardEnhancement(), 0);
  }
}

}  // namespace
