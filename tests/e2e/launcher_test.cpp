// Q99HOME in a pseudo-terminal: refused starts, the hand-over requests, programs that fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;
using testing_support::PtySessionOptions;

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Polls until `text` appears in what was written after the first `offset` bytes.
bool WaitForOutputSince(PtySession& s, size_t offset, const std::string& text, int timeout_ms = 3000) {
  for (int waited = 0; waited < timeout_ms; waited += 10) {
    if (s.OutputSince(offset).find(text) != std::string::npos) return true;
    ::usleep(10 * 1000);
  }
  return s.OutputSince(offset).find(text) != std::string::npos;
}

bool Raw(const struct termios& t) { return (t.c_lflag & (ECHO | ICANON)) == 0; }
bool SameModes(const struct termios& a, const struct termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag;
}

// The dispatcher and the menu driver as actors.
void PlaceActors(PtySession& s) {
  s.PlaceProgram("Q01NXT.EXE", PtySession::TestProgram("actor"));
  s.PlaceProgram("Q01HUB.EXE", PtySession::TestProgram("actor"));
}

struct RefusedStart {
  const char* name;
  std::string config_lines;  // appended to the harness's configuration
  bool write_config;
  std::vector<std::string> expected;  // texts the one-line message must hold
};

TEST(LauncherStart, RefusesABadConfigurationWithOneLineNamingFileLineAndSetting) {
  const std::vector<RefusedStart> cases = {
      {"missing file", "", false, {"machine.cfg", "cannot read", "--config"}},
      {"bad video mode", "video mode = 5\n", true, {"machine.cfg, line 10", "video mode", "use 0, 1"}},
      {"unknown key", "colour of the sky = 3\n", true, {"line 10", "colour of the sky", "docs/machine-config.md"}},
      {"not a setting", "just words\n", true, {"line 10", "key = value"}},
      {"set twice", "program prefix = Q\nprogram prefix = R\n", true, {"line 11", "program prefix", "line 10"}},
      {"missing drive directory", "drive D = /nonexistent/zal-drive-d\n", true,
       {"line 10", "drive D", "/nonexistent/zal-drive-d", "does not exist"}},
      {"bad access code", "diagnostics access code = 1234\n", true, {"line 10", "NN,NN,NN"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtySessionOptions options;
    options.write_config = c.write_config;
    options.extra_config = c.config_lines;
    PtySession s(options);
    PlaceActors(s);
    s.Start();
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 1);
    const std::string out = s.Output();
    for (const auto& text : c.expected) EXPECT_NE(out.find(text), std::string::npos) << text << " in: " << out;
    // One line, the terminal as it was, no image left behind.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(out.back(), '\n') << out;
    EXPECT_EQ(out.find("\x1b["), std::string::npos) << "the terminal was written to: " << out;
    EXPECT_TRUE(SameModes(s.TerminalSettings(), s.InitialSettings()));
    EXPECT_FALSE(FileExists(s.ImagePath()));
  }
}

// The configuration of `s` with another image line.
std::string WithImage(const PtySession& s, const std::string& image) {
  std::string config = s.DefaultConfig();
  const size_t at = config.find("image = ");
  config.replace(at, config.find('\n', at) - at, "image = " + image);
  return config;
}

TEST(LauncherStart, RefusesAnImageItCannotMakeOrThatAnotherSessionUses) {
  {
    PtySession s;
    PlaceActors(s);
    s.WriteConfig(WithImage(s, "/nonexistent/zal/machine.img"));
    s.Start();
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 1);
    const std::string out = s.Output();
    EXPECT_NE(out.find("/nonexistent/zal/machine.img"), std::string::npos) << out;
    EXPECT_NE(out.find("image directory"), std::string::npos) << out;
    EXPECT_EQ(out.find("\x1b["), std::string::npos) << out;
    EXPECT_TRUE(SameModes(s.TerminalSettings(), s.InitialSettings()));
  }
  {
    // A file that is no machine image is neither removed nor replaced.
    PtySession s;
    PlaceActors(s);
    const std::string precious = s.DriveDirectory('C') + "/G-ACME.J1";
    {
      std::ofstream out(precious, std::ios::binary);
      out << "journal entries";
    }
    s.WriteConfig(WithImage(s, precious));
    s.Start();
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 1);
    const std::string out = s.Output();
    EXPECT_NE(out.find(precious + " is there but is no machine image"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    std::ifstream in(precious, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "journal entries");
  }
  // A second session naming the image of a running one is refused and leaves it alone.
  PtySession first;
  PlaceActors(first);
  first.SetEnvironment("ZAL_ACT_Q01NXT", "show:FIRST SESSION;key;request:2");
  first.Start();
  ASSERT_TRUE(first.WaitForText("FIRST SESSION")) << first.ScreenText();
  PtySession second;
  PlaceActors(second);
  second.WriteConfig(WithImage(second, first.ImagePath()));
  second.Start();
  ASSERT_TRUE(second.WaitForExit());
  EXPECT_EQ(second.ExitStatus(), 1);
  EXPECT_NE(second.Output().find("in use by another session"), std::string::npos) << second.Output();
  EXPECT_TRUE(FileExists(first.ImagePath()));
  EXPECT_TRUE(first.WaitForText("FIRST SESSION"));
  first.Type("k");
  ASSERT_TRUE(first.WaitForText("Top Menu")) << first.ScreenText();
  first.Type("2");
  ASSERT_TRUE(first.WaitForExit());
  EXPECT_EQ(first.ExitStatus(), 0);
}

// Mistakes in the command line are named before anything else is looked at.
TEST(LauncherStart, CommandLineMistakesAreNamed) {
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {{"--config"}, "Q99HOME: --config needs a file: --config FILE."},
      {{"--config="}, "Q99HOME: --config needs a file: --config FILE."},
      {{"--config", "a.cfg", "--config=b.cfg"}, "Q99HOME: --config is given twice."},
      {{"--colour"}, "Q99HOME: unknown argument \"--colour\"."},
  };
  for (const auto& c : cases) {
    std::vector<std::string> command = {PtySession::BuiltProgram("Q99HOME")};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const auto run = testing_support::RunWithoutTerminal(command);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_EQ(run.output.rfind(c.says, 0), 0u) << run.output;
    EXPECT_NE(run.output.find("usage: Q99HOME [--config FILE]"), std::string::npos) << run.output;
  }
}

TEST(LauncherStart, RefusesInputThatIsNotATerminal) {
  PtySession s;  // for its configuration and drives only
  PlaceActors(s);
  const auto run = testing_support::RunWithoutTerminal({PtySession::BuiltProgram("Q99HOME"), "--config", s.ConfigPath()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("standard input is not a terminal"), std::string::npos) << run.output;
  EXPECT_FALSE(FileExists(s.ImagePath()));
}

TEST(LauncherStart, ATooSmallTerminalIsAskedToGrowAndRefusedWhenItCannot) {
  {
    PtySessionOptions options;
    options.rows = 20;
    options.columns = 70;
    options.honour_resize = false;
    PtySession s(options);
    s.Start();
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 1);
    const std::string out = s.Output();
    EXPECT_NE(out.find("\x1b[8;25;80t"), std::string::npos) << "no resize request";
    EXPECT_NE(out.find("70 columns by 20 rows"), std::string::npos) << out;
    EXPECT_NE(out.find("at least 80 columns by 25 rows"), std::string::npos) << out;
    EXPECT_FALSE(FileExists(s.ImagePath()));
  }
  {
    // A terminal that honours the request: the session starts.
    PtySessionOptions options;
    options.rows = 20;
    options.columns = 70;
    PtySession s(options);
    s.Start();
    ASSERT_TRUE(s.WaitForText("Top Menu")) << s.Output();
    s.Type("2");
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 0);
  }
}

TEST(LauncherSession, AMissingDispatcherIsReportedPlainlyAndLeavingRestoresEverything) {
  PtySession s;
  s.Start();
  ASSERT_TRUE(s.WaitForText("The program file C:Q01NXT.EXE is missing.")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForText(s.ProgramDirectory()));
  EXPECT_TRUE(s.WaitForText("1  General Accounting (G/A)"));
  EXPECT_TRUE(FileExists(s.ImagePath()));
  EXPECT_TRUE(Raw(s.TerminalSettings()));
  // Once the program file is there, entering G/A again starts it.
  s.PlaceProgram("Q01NXT.EXE", PtySession::TestProgram("actor"));
  s.Type("1");
  ASSERT_TRUE(s.WaitForTextGone("is missing")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText("Top Menu"));
  s.Type("2");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
  EXPECT_FALSE(FileExists(s.ImagePath()));
  EXPECT_TRUE(SameModes(s.TerminalSettings(), s.InitialSettings()));
  // The cursor shape the screen used goes back to the terminal's own, and the cursor is shown.
  const std::string out = s.Output();
  size_t shape = out.rfind("\x1b[3 q");
  if (const size_t block = out.rfind("\x1b[1 q"); block != std::string::npos && (shape == std::string::npos || block > shape))
    shape = block;
  ASSERT_NE(shape, std::string::npos);
  EXPECT_NE(out.find("\x1b[0 q", shape), std::string::npos) << "the cursor shape stays changed";
  EXPECT_NE(out.find("\x1b[?25h", shape), std::string::npos);
}

TEST(LauncherSession, CtrlLAndAWindowResizeRepaintTheWholeScreenAndAKeySendsLittle) {
  PtySession s;
  s.Start();
  ASSERT_TRUE(s.WaitForText("Top Menu")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForKeyWait());  // the first paint is through
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"Ctrl-L", [&] { s.Type("\x0c"); }},
      {"resize", [&] { s.Resize(30, 100); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t waits = s.KeyWaits();
    const size_t before = s.Output().size();
    c.act();
    ASSERT_TRUE(WaitForOutputSince(s, before, "Enter option number")) << "no repaint";
    ASSERT_TRUE(s.WaitForKeyWait(5000, waits));  // and all of it sent
    const std::string repaint = s.OutputSince(before);
    EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(repaint.find("Top Menu"), std::string::npos);
    EXPECT_NE(repaint.find("2  Leave"), std::string::npos);
  }
  // A refused key changes nothing on the screen: only the bell goes out before the top menu
  // waits for the next key.
  const uint64_t waits = s.KeyWaits();
  const size_t before = s.Output().size();
  s.Type("x");
  ASSERT_TRUE(s.WaitForKeyWait(5000, waits));
  EXPECT_EQ(s.OutputSince(before), "\a");
  s.Type("2");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
}

TEST(LauncherSession, HandOverRequestsStartTheNamedProgramAndReturnToTheTopMenu) {
  PtySession s;
  PlaceActors(s);
  s.SetEnvironment("ZAL_ACT_Q01NXT", "request?;flag;show:DISPATCHER;request:1:Q01HUB.EXE");
  s.SetEnvironment("ZAL_ACT_Q01HUB", "request?;show:MENU DRIVER;key;request:2");
  s.Start();
  // Request 1 started the menu driver, with the request code cleared before it started.
  ASSERT_TRUE(s.WaitForText("MENU DRIVER")) << s.ScreenText();
  EXPECT_EQ(s.Row(0).substr(0, 9), "REQUEST=0");
  s.Type("x");
  // Request 2: the top menu, with no complaint.
  ASSERT_TRUE(s.WaitForText("Top Menu")) << s.ScreenText();
  const std::string menu = s.ScreenText();
  EXPECT_EQ(menu.find("stopped"), std::string::npos) << menu;
  EXPECT_EQ(menu.find("ended"), std::string::npos) << menu;
  // Entering G/A again: the system-started flag was cleared for the dispatcher.
  s.Type("1");
  ASSERT_TRUE(s.WaitForText("MENU DRIVER")) << s.ScreenText();
  s.Type("x");
  ASSERT_TRUE(s.WaitForText("Top Menu"));
  s.Type("2");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
}

TEST(LauncherSession, EnteringAgainClearsTheSystemStartedFlag) {
  PtySession s;
  PlaceActors(s);
  // The dispatcher shows the flag, sets it and waits; then it hands over to the top menu.
  s.SetEnvironment("ZAL_ACT_Q01NXT", "flag;key;request:2");
  s.Start();
  ASSERT_TRUE(s.WaitForText("STARTED=0")) << s.ScreenText();
  s.Type("k");
  ASSERT_TRUE(s.WaitForText("Top Menu"));
  s.Type("1");
  ASSERT_TRUE(s.WaitForText("STARTED=")) << s.ScreenText();
  EXPECT_EQ(s.Row(0).substr(0, 9), "STARTED=0") << s.ScreenText();
  s.Type("k");
  ASSERT_TRUE(s.WaitForText("Top Menu"));
  s.Type("\x1b");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
}

TEST(LauncherSession, ACrashingChildLeavesASaneTerminalAndAPlainMessage) {
  PtySession s;
  PlaceActors(s);
  s.SetEnvironment("ZAL_ACT_Q01NXT", "show:ABOUT TO FAIL;garble;abort");
  s.Start();
  ASSERT_TRUE(s.WaitForText("Q01NXT.EXE stopped unexpectedly")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForText("(signal 6)"));
  EXPECT_TRUE(s.WaitForText("Top Menu"));
  // After the half-written sequence came the bytes that cancel it and reset the attributes
  // (all of them sent once the top menu waits for a key).
  ASSERT_TRUE(s.WaitForKeyWait());
  const std::string out = s.Output();
  const size_t garble = out.find("\x1b[1;5;31m");
  ASSERT_NE(garble, std::string::npos);
  const size_t sane = out.find("\x18", garble);
  ASSERT_NE(sane, std::string::npos) << "no cancel after the crash";
  EXPECT_NE(out.find("\x1b[0m", sane), std::string::npos);
  EXPECT_NE(out.find("\x1b[?25h", sane), std::string::npos);
  // Still raw for the top menu, and the screen was repainted in full (no text of the dead
  // program left over).
  EXPECT_TRUE(Raw(s.TerminalSettings()));
  EXPECT_EQ(s.ScreenText().find("ABOUT TO FAIL"), std::string::npos);
  s.Type("2");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
  EXPECT_TRUE(SameModes(s.TerminalSettings(), s.InitialSettings()));
}

TEST(LauncherSession, AProgramEndingWithoutARequestLandsInTheTopMenuWithItsStatus) {
  PtySession s;
  PlaceActors(s);
  s.SetEnvironment("ZAL_ACT_Q01NXT", "exit:4");
  s.Start();
  ASSERT_TRUE(s.WaitForText("Q01NXT.EXE ended with exit status 4.")) << s.ScreenText();
  s.Type("2");
  ASSERT_TRUE(s.WaitForExit());
}

TEST(LauncherSession, AnExitReportIsShownUntilAKeyIsPressed) {
  PtySession s;
  PlaceActors(s);
  s.SetEnvironment("ZAL_ACT_Q01NXT", "report:Terminal error 61 at line 6811|Error in Routine: 6811 Write .J");
  s.Start();
  ASSERT_TRUE(s.WaitForText("Terminal error 61 at line 6811")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForText("Error in Routine: 6811 Write .J"));
  EXPECT_TRUE(s.WaitForText("Press any key to continue."));
  // It stays until a key comes: the key wait is the report's.
  ASSERT_TRUE(s.WaitForKeyWait());
  EXPECT_EQ(s.ScreenText().find("Top Menu"), std::string::npos);
  s.Type(" ");
  ASSERT_TRUE(s.WaitForText("Top Menu")) << s.ScreenText();
  EXPECT_EQ(s.ScreenText().find("Terminal error"), std::string::npos);
  s.Type("2");
  ASSERT_TRUE(s.WaitForExit());
}

TEST(LauncherSession, KeysTypedBeforeTheExitReportDoNotDismissIt) {
  PtySession s;
  PlaceActors(s);
  // The program takes one key of the two typed and ends with its report.
  s.SetEnvironment("ZAL_ACT_Q01NXT", "show:READY;key;report:Program 103 stopped: error 61");
  s.Start();
  ASSERT_TRUE(s.WaitForText("READY")) << s.ScreenText();
  s.Type("\r\r");
  ASSERT_TRUE(s.WaitForText("Program 103 stopped: error 61")) << s.ScreenText();
  // The first key wait after it is the report's, not the top menu's.
  ASSERT_TRUE(s.WaitForKeyWait());
  EXPECT_EQ(s.ScreenText().find("Top Menu"), std::string::npos) << s.ScreenText();
  EXPECT_TRUE(s.WaitForText("Press any key to continue."));
  s.Type(" ");
  ASSERT_TRUE(s.WaitForText("Top Menu")) << s.ScreenText();
  s.Type("2");
  ASSERT_TRUE(s.WaitForExit());
}

TEST(LauncherSession, EndedBySignalItRestoresTheTerminalEndsTheChildAndRemovesTheImage) {
  // Under a shell: the program left running would get no hang-up when Q99HOME ends.
  PtySessionOptions options;
  options.launcher_leads_session = false;
  PtySession s(options);
  PlaceActors(s);
  s.SetEnvironment("ZAL_ACT_Q01NXT", "show:WAITING;garble;pause");
  s.Start();
  ASSERT_TRUE(s.WaitForText("WAITING")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForOutput("\x1b[1;5;31m"));
  ASSERT_TRUE(Raw(s.TerminalSettings()));
  const size_t before = s.Output().size();
  s.Signal(SIGTERM);
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 128 + SIGTERM);
  EXPECT_TRUE(SameModes(s.TerminalSettings(), s.InitialSettings()));
  // The program's colours, hidden cursor and half-sent sequence do not stay with the shell.
  ASSERT_TRUE(WaitForOutputSince(s, before, "\x1b[?25h"));
  const std::string after = s.OutputSince(before);
  EXPECT_NE(after.find("\x18"), std::string::npos) << "no cancel of the half-sent sequence";
  EXPECT_NE(after.find("\x1b[0m"), std::string::npos);
  EXPECT_NE(after.find("\x1b[0 q"), std::string::npos);
  EXPECT_NE(after.find("\x1b[?25h"), std::string::npos);
  EXPECT_FALSE(FileExists(s.ImagePath()));
  // The program it was running went with it: nothing is left in the process group.
  int live = -1;
  for (int i = 0; i < 300 && live != 0; ++i) {
    live = s.LiveProcesses();
    if (live != 0) ::usleep(10 * 1000);
  }
  EXPECT_EQ(live, 0);
}

}  // namespace
