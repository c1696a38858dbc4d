// The terminal as the shell gets it back: the session draws on the alternate screen and every
// way out leaves it (after taking back the key reports asked for on it), so the shell's screen
// and scroll-back come back as they were. A window made smaller than the screen shows one line
// and holds the program, whose keys wait for it; a window the system made larger is given its
// size back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;
using testing_support::PtySessionOptions;

constexpr std::string_view kAlternateScreen = "\x1b[?1049h";
constexpr std::string_view kMainScreen = "\x1b[?1049l";
constexpr std::string_view kStopKeyReports = "\x1b[<u";

bool WaitForOutputSince(PtySession& s, size_t offset, std::string_view text, int timeout_ms = 5000) {
  for (int waited = 0; waited < timeout_ms; waited += 10) {
    if (s.OutputSince(offset).find(text) != std::string::npos) return true;
    ::usleep(10 * 1000);
  }
  return s.OutputSince(offset).find(text) != std::string::npos;
}

void StartAtTheMenu(PtySession& s) {
  ASSERT_EQ(testing_support::InstallDemo(s, {"Q01NXT", "Q01HUB", "Q99HOME"}, "bakery"), "");
  s.Start();
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
}

// The alternate screen was taken before anything was drawn, and left last of all: after the
// key reports were taken back, with nothing drawn after it but a window size given back.
void ExpectShellScreenBack(const std::string& out) {
  const size_t taken = out.find(kAlternateScreen);
  ASSERT_NE(taken, std::string::npos) << "the alternate screen was never taken";
  EXPECT_LT(taken, out.find("\x1b[2J"));
  const size_t left = out.rfind(kMainScreen);
  ASSERT_NE(left, std::string::npos) << "the alternate screen was not left";
  EXPECT_GT(left, out.rfind(kAlternateScreen));
  EXPECT_GT(left, out.rfind(kStopKeyReports)) << "key reports taken back on the shell's screen";
  EXPECT_LT(out.rfind("\x1b[2J"), left) << "cleared after leaving";
  const std::string after = out.substr(left + kMainScreen.size());
  EXPECT_TRUE(after.empty() || after.rfind("\x1b[8;", 0) == 0) << "sent after leaving: " << after;
}

TEST(TerminalGiveBack, EveryWayOutLeavesTheAlternateScreenAfterTheKeyReports) {
  // The crash leaves no core file behind (the launcher inherits the limit).
  const struct rlimit no_core {0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  struct Case {
    const char* name;
    int signal_number;  // 0: the operator leaves from the top menu
  };
  // SIGSEGV: the launcher crashes; SIGKILL: it cannot restore, and the running menu driver
  // gives the terminal back in its place.
  for (const Case c : {Case{"leave", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGSEGV", SIGSEGV}, Case{"SIGKILL", SIGKILL}}) {
    SCOPED_TRACE(c.name);
    PtySessionOptions o;
    o.keyboard_enhancement = true;
    o.launcher_leads_session = false;  // as under a shell: the programs get no hang-up
    PtySession s(o);
    StartAtTheMenu(s);
    if (c.signal_number == 0) {
      s.Type("\x1b");
      ASSERT_TRUE(s.WaitForText("Exit G/A?")) << s.ScreenText();
      s.Type("Y\r");
      ASSERT_TRUE(s.WaitForText(" Top Menu ")) << s.ScreenText();
      s.Type("2");
      ASSERT_TRUE(s.WaitForExit());
      EXPECT_EQ(s.ExitStatus(), 0);
    } else {
      s.Signal(c.signal_number);
      for (int i = 0; i < 300 && s.LiveProcesses() != 0; ++i) ::usleep(10 * 1000);
      ASSERT_EQ(s.LiveProcesses(), 0);
    }
    ASSERT_TRUE(s.CatchUpOutput());
    ExpectShellScreenBack(s.Output());
    EXPECT_EQ(s.KeyboardEnhancement(), 0);
  }
}

TEST(TerminalGiveBack, ARefusedStartNeverTakesTheAlternateScreen) {
  PtySessionOptions o;
  o.extra_config = "video mode = 5\n";
  PtySession s(o);
  s.Start();
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 1);
  EXPECT_EQ(s.Output().find(kAlternateScreen), std::string::npos) << s.Output();
}

// A window that does not grow when asked: the one line, the program held with the key typed
// meanwhile waiting, then the whole screen again and the key taken once the window is back.
TEST(TerminalGiveBack, AWindowShrunkBelowTheScreenShowsOneLineAndHoldsTheKeysUntilItGrows) {
  PtySessionOptions o;
  o.honour_resize = false;
  PtySession s(o);
  StartAtTheMenu(s);
  ASSERT_TRUE(s.WaitForKeyWait());
  const size_t before = s.Output().size();
  s.Resize(20, 60);
  ASSERT_TRUE(WaitForOutputSince(s, before, "Make the window at least 80 columns by 25 rows (it is 60 by"))
      << s.OutputSince(before);
  EXPECT_NE(s.OutputSince(before).find("\x1b[8;25;80t"), std::string::npos) << "the window was not asked to grow";
  const size_t held = s.Output().size();
  s.Type("\x1b");
  // Nothing can show that the key was not taken but its absence a while later.
  ::usleep(300 * 1000);
  EXPECT_EQ(s.OutputSince(held), "");
  EXPECT_EQ(s.ScreenText().find("Exit G/A?"), std::string::npos);

  s.Resize(25, 80);
  ASSERT_TRUE(s.WaitForText("Exit G/A?")) << "the key typed meanwhile was lost: " << s.ScreenText();
  const std::string repaint = s.OutputSince(held);
  EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(repaint.find("Command Queue"), std::string::npos) << "not the whole screen again";
  s.Type("N\r");
  s.Kill();
}

// A window that grows when asked is left at the size the operator gave it, however the
// session ends.
TEST(TerminalGiveBack, AWindowTheSystemMadeLargerGetsItsSizeBack) {
  const struct rlimit no_core {0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  for (const bool at_start : {true, false}) {
    for (const int signal_number : {0, SIGSEGV, SIGKILL}) {  // 0: the operator leaves
      SCOPED_TRACE(at_start ? "at the start" : "while running");
      SCOPED_TRACE(signal_number);
      PtySessionOptions o;
      o.launcher_leads_session = false;
      if (at_start) {
        o.rows = 22;
        o.columns = 70;
      }
      PtySession s(o);
      StartAtTheMenu(s);
      if (!at_start) {
        ASSERT_TRUE(s.WaitForKeyWait());
        const size_t before = s.Output().size();
        s.Resize(22, 70);
        ASSERT_TRUE(WaitForOutputSince(s, before, "\x1b[8;25;80t"));
        ASSERT_TRUE(WaitForOutputSince(s, before, "Command Queue")) << "no repaint once grown";
      }
      if (signal_number == 0) {
        s.Type("\x1b");
        ASSERT_TRUE(s.WaitForText("Exit G/A?")) << s.ScreenText();
        s.Type("Y\r");
        ASSERT_TRUE(s.WaitForText(" Top Menu ")) << s.ScreenText();
        s.Type("2");
        ASSERT_TRUE(s.WaitForExit());
      } else {
        ASSERT_TRUE(s.WaitForKeyWait());
        s.Signal(signal_number);
        for (int i = 0; i < 300 && s.LiveProcesses() != 0; ++i) ::usleep(10 * 1000);
        ASSERT_EQ(s.LiveProcesses(), 0);
        ASSERT_TRUE(s.CatchUpOutput());
      }
      const std::string out = s.Output();
      ExpectShellScreenBack(out);
      const size_t left = out.rfind(kMainScreen);
      ASSERT_NE(left, std::string::npos);
      EXPECT_EQ(out.substr(left + kMainScreen.size()), "\x1b[8;22;70t");
    }
  }
}

}  // namespace
