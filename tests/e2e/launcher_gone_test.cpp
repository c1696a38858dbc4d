// Q99HOME killed outright: the program it was running ends with it and gives the terminal
// back, and the image it left is removed by the next launcher.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;
using testing_support::PtySessionOptions;
namespace fs = std::filesystem;

// Polls until nothing of the session is left running; false when something still is after
// `timeout_ms`.
bool WaitUntilGone(const PtySession& s, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (s.LiveProcesses() != 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    ::usleep(5 * 1000);
  }
  return true;
}

bool WaitUntilRunning(const PtySession& s, int processes) {
  for (int i = 0; i < 500 && s.LiveProcesses() != processes; ++i) ::usleep(10 * 1000);
  return s.LiveProcesses() == processes;
}

TEST(LauncherGone, TheProgramEndsWithinASecondAndTheTerminalSettingsAreBack) {
  // Under a shell: Q99HOME's end sends no hang-up to what it started.
  PtySessionOptions options;
  options.launcher_leads_session = false;
  PtySession s(options);
  ASSERT_EQ(testing_support::InstallDemo(s, {"Q01NXT", "Q01HUB"}, "bakery"), "");
  s.Start();
  s.Type("4\r");
  ASSERT_TRUE(s.WaitForText("Company Code : ")) << s.ScreenText();
  ASSERT_EQ(s.LiveProcesses(), 2);  // Q99HOME and the menu driver waiting for a key
  ASSERT_EQ(s.TerminalSettings().c_lflag & ICANON, 0u);
  // The menu driver has sent its whole screen before it waits for a key: all that comes after
  // `before` is what was sent when the launcher went.
  ASSERT_TRUE(s.WaitForKeyWait());
  const size_t before = s.Output().size();

  s.Signal(SIGKILL);
  EXPECT_TRUE(WaitUntilGone(s, 1000)) << s.LiveProcesses() << " processes left";
  const struct termios now = s.TerminalSettings();
  const struct termios& initial = s.InitialSettings();
  EXPECT_EQ(now.c_lflag, initial.c_lflag);
  EXPECT_EQ(now.c_iflag, initial.c_iflag);
  EXPECT_EQ(now.c_oflag, initial.c_oflag);
  // The screen is left as Q99HOME leaves it after a signal: attributes reset, cursor shown.
  // Nothing is left running to write more, so what is on the way is all there will be.
  ASSERT_TRUE(s.CatchUpOutput());
  const std::string after = s.OutputSince(before);
  EXPECT_NE(after.find("\x1b[?25h"), std::string::npos) << after;
  EXPECT_NE(after.find("\x1b[0m"), std::string::npos) << after;
  EXPECT_NE(after.find("\x1b[0 q"), std::string::npos) << after;
}

// An image directory shared by sessions: a live session's image stays, the image of a killed
// launcher goes at the next start, and a file that is no image stays whatever its name.
TEST(LauncherGone, TheNextLauncherRemovesOnlyStaleImages) {
  const std::string images = fs::temp_directory_path().string() + "/zal-images-" + std::to_string(::getpid());
  fs::remove_all(images);
  fs::create_directories(images);
  std::ofstream(images + "/zal-ga-DECOY1.img") << "no machine image";
  auto session = [&] {
    PtySessionOptions options;
    options.launcher_leads_session = false;
    auto s = std::make_unique<PtySession>(options);
    std::string config = s->DefaultConfig();
    config.replace(config.find("image = "), config.find('\n', config.find("image = ")) - config.find("image = "),
                   "image directory = " + images);
    s->WriteConfig(config);
    s->PlaceProgram("Q01NXT.EXE", PtySession::TestProgram("actor"));
    s->SetEnvironment("ZAL_ACT_Q01NXT", "pause");
    s->Start();
    return s;
  };
  auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(images)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };

  auto first = session();
  ASSERT_TRUE(WaitUntilRunning(*first, 2));
  const std::vector<std::string> with_first = listing();
  ASSERT_EQ(with_first.size(), 2u);
  auto second = session();
  ASSERT_TRUE(WaitUntilRunning(*second, 2));
  ASSERT_EQ(listing().size(), 3u);  // the first one's is in use: kept

  first->Signal(SIGKILL);
  ASSERT_TRUE(WaitUntilGone(*first, 1000));
  EXPECT_EQ(listing().size(), 3u);  // nothing removes it but the next launcher
  auto third = session();
  ASSERT_TRUE(WaitUntilRunning(*third, 2));
  const std::vector<std::string> now = listing();
  EXPECT_EQ(now.size(), 3u);
  for (const std::string& name : with_first)
    if (name != "zal-ga-DECOY1.img") EXPECT_EQ(std::count(now.begin(), now.end(), name), 0) << name << " left";
  EXPECT_EQ(std::count(now.begin(), now.end(), "zal-ga-DECOY1.img"), 1);
  second.reset();
  third.reset();
  fs::remove_all(images);
}

}  // namespace
