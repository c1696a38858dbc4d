// Raw mode on a pseudo-terminal: what it turns off, and that every way out puts it back.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/error.h"
#include "platform/terminal.h"

namespace {

// A pseudo-terminal whose slave side stands in for standard input while the test runs.
class PtyAsStdin : public ::testing::Test {
 protected:
  // The window is 25 by 80 so that SizeIsQueried has known numbers to find. The real standard
  // input is duplicated before dup2 replaces it; the other way round it would be lost to the tests
  // that follow.
  void SetUp() override {
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, &ws), 0);
    saved_stdin_ = ::dup(STDIN_FILENO);
    ASSERT_GE(::dup2(slave_, STDIN_FILENO), 0);
    ASSERT_EQ(::tcgetattr(master_, &cooked_), 0);
  }
  // The restore comes first, while standard input is still the slave, so a test that stopped in
  // raw mode leaves no raw state behind for the next one.
  void TearDown() override {
    platform::RestoreTerminal();
    ::dup2(saved_stdin_, STDIN_FILENO);
    ::close(saved_stdin_);
    ::close(slave_);
    ::close(master_);
  }
  // Reads the settings through the master side. The terminal is shared with a forked child, so the
  // parent also sees what the child has set.
  struct termios Now() const {
    struct termios t {};
    ::tcgetattr(master_, &t);
    return t;
  }
  int master_ = -1, slave_ = -1, saved_stdin_ = -1;
  struct termios cooked_ {};
};

TEST_F(PtyAsStdin, RawModeTurnsOffEchoLineWaitSignalsAndOutputProcessingAndComesBack) {
  platform::EnterRawMode();
  EXPECT_TRUE(platform::InRawMode());
  const struct termios raw = Now();
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  // The character size is a field of several bits, so the whole field is compared with CS8 instead
  // of testing one bit.
  EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  // One byte at least and no timer: a read waits until a key arrives, then returns at once.
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
  platform::RestoreTerminal();
  platform::RestoreTerminal();  // twice is harmless
  const struct termios back = Now();
  EXPECT_EQ(back.c_lflag, cooked_.c_lflag);
  EXPECT_EQ(back.c_iflag, cooked_.c_iflag);
  EXPECT_EQ(back.c_oflag, cooked_.c_oflag);
  EXPECT_FALSE(platform::InRawMode());
}

TEST_F(PtyAsStdin, SizeIsQueried) {
  const auto size = platform::QueryTerminalSize(STDIN_FILENO);
  EXPECT_EQ(size.rows, 25);
  EXPECT_EQ(size.columns, 80);
  // A descriptor that can't be asked gives 0 by 0, not an exception.
  const auto none = platform::QueryTerminalSize(-1);
  EXPECT_EQ(none.rows, 0);
  EXPECT_EQ(none.columns, 0);
}

// Each way a process can end with the terminal raw: the settings must come back.
TEST_F(PtyAsStdin, EverySignalAndExitRestoresTheSettings) {
  struct Case {
    const char* name;
    int signal_number;  // 0: exit() without restoring
  };
  const Case cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP},
                        {"SIGQUIT", SIGQUIT}, {"SIGABRT", SIGABRT}, {"exit", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The child sends one byte through this pipe once it is raw. Without it the signal could
    // arrive before raw mode, and the settings would match without having been restored.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const struct rlimit no_core {0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT and SIGABRT would leave core files
      platform::EnterRawMode();
      // exit() runs the exit handlers, which _exit() would skip, so the restore has to come from
      // there.
      if (c.signal_number == 0) std::exit(0);
      char b = 1;
      if (::write(ready[1], &b, 1) != 1) ::_exit(90);
      // pause() returns when a handler has run, so the loop keeps the child alive until a signal
      // really ends it.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    int status = 0;
    if (c.signal_number != 0) {
      char b = 0;
      // If the child dies early, the read returns 0 instead of waiting forever, because the parent
      // has closed its own write end.
      ASSERT_EQ(::read(ready[0], &b, 1), 1);
      EXPECT_EQ(Now().c_lflag & ECHO, 0u) << "not raw in the child";
      ::kill(pid, c.signal_number);
    }
    ::close(ready[0]);
    // The child must be gone before the settings are compared, or they might be read ahead of its
    // restore.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (c.signal_number != 0) {
      // The signal still took its usual effect after the restore.
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), c.signal_number);
    } else {
      EXPECT_TRUE(WIFEXITED(status));
    }
    EXPECT_EQ(Now().c_lflag, cooked_.c_lflag);
    EXPECT_EQ(Now().c_oflag, cooked_.c_oflag);
  }
}

TEST(Terminal, NotATerminalIsRefused) {
  const int saved = ::dup(STDIN_FILENO);
  // /dev/null opens and reads normally but has no terminal settings. The refusal must also leave
  // InRawMode false.
  const int null = ::open("/dev/null", O_RDONLY);
  ::dup2(null, STDIN_FILENO);
  EXPECT_FALSE(platform::IsTerminal(STDIN_FILENO));
  EXPECT_THROW(platform::EnterRawMode(), platform::Error);
  EXPECT_FALSE(platform::InRawMode());
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  ::close(null);
}

TEST(Terminal, AWindowChangeRaisesTheFlagOnce) {
  platform::WatchWindowSize();
  // Clears a flag that may be left from before, so the checks below see only the signal raised
  // here.
  platform::TakeWindowResized();
  EXPECT_FALSE(platform::TakeWindowResized());
  ::raise(SIGWINCH);
  EXPECT_TRUE(platform::TakeWindowResized());
  EXPECT_FALSE(platform::TakeWindowResized());
}

TEST(Terminal, WriteAllGoesOnAfterPartialAndRefusedWrites) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);  // a full pipe refuses with EAGAIN
  // One MiB is more than a pipe holds by default, so the writer meets a full pipe while the thread
  // drains it.
  const std::string data(1 << 20, 'z');
  std::string got;
  std::thread reader([&] {
    char buffer[8192];
    ssize_t n;
    while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
  });
  platform::WriteAll(ends[1], data);
  ::close(ends[1]);
  // The reader stops at end of file, which needs the write end closed first. The join must come
  // before got is read, as the thread fills it.
  reader.join();
  ::close(ends[0]);
  EXPECT_EQ(got.size(), data.size());
  EXPECT_THROW(platform::WriteAll(-1, "x"), platform::Error);
}

TEST(Terminal, TheResizeRequestIsTheWindowManipulationSequence) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  platform::RequestTerminalSize(ends[1], 25, 80);
  ::close(ends[1]);
  char buffer[32] = {};
  const ssize_t n = ::read(ends[0], buffer, sizeof buffer - 1);
  ::close(ends[0]);
  // A failed read gives -1, which as a size would be enormous; it becomes an empty string and the
  // comparison fails normally.
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(n > 0 ? n : 0)), "\x1b[8;25;80t");
}

}  // namespace
