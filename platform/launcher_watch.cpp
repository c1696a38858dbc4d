#include "platform/launcher_watch.h"

#include <signal.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/machine_image.h"
#include "platform/terminal.h"
#include "platform/window_size.h"

namespace platform {
namespace {

static_assert(sizeof(struct termios) <= sizeof(PrivateRegion{}.launcher_terminal));

// The end of the process after the launcher: status of a hang-up.
constexpr int kEndedWithLauncher = 128 + SIGHUP;

// Read by the signal handler, so copied out of the image while it is certainly mapped.
struct termios launcher_terminal;
volatile sig_atomic_t have_launcher_terminal = 0;
char leave_bytes[sizeof(PrivateRegion{}.launcher_leave)];
volatile sig_atomic_t leave_length = 0;
volatile sig_atomic_t stop_key_reports = 0;
volatile sig_atomic_t leave_alternate_screen = 0;
volatile sig_atomic_t launcher_pid = 0;

void OnLauncherGone(int) { EndWithLauncher(); }

}  // namespace

void RecordLauncher(std::string_view leave) {
  PrivateRegion& p = Machine().Private();
  struct termios saved {};
  p.launcher_terminal_saved = SavedTerminalSettings(saved) ? 1 : 0;
  std::memset(p.launcher_terminal, 0, sizeof p.launcher_terminal);
  std::memcpy(p.launcher_terminal, &saved, sizeof saved);
  std::memset(p.launcher_leave, 0, sizeof p.launcher_leave);
  std::memcpy(p.launcher_leave, leave.data(), std::min(leave.size(), sizeof p.launcher_leave - 1));
  p.launcher_key_reports = AskedForKeyReports() ? 1 : 0;
  p.launcher_alternate_screen = OnAlternateScreen() ? 1 : 0;
  p.launcher_pid = static_cast<int32_t>(::getpid());
}

void WatchLauncher() {
  if (!HaveMachine()) return;
  const PrivateRegion& p = Machine().Private();
  if (p.launcher_pid == 0 || p.launcher_pid == ::getpid()) return;
  std::memcpy(&launcher_terminal, p.launcher_terminal, sizeof launcher_terminal);
  have_launcher_terminal = p.launcher_terminal_saved;
  const size_t n = strnlen(p.launcher_leave, sizeof p.launcher_leave);
  std::memcpy(leave_bytes, p.launcher_leave, n);
  leave_length = static_cast<sig_atomic_t>(n);
  stop_key_reports = p.launcher_key_reports;
  leave_alternate_screen = p.launcher_alternate_screen;
  launcher_pid = p.launcher_pid;

  struct sigaction action {};
  action.sa_handler = OnLauncherGone;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGHUP, &action, nullptr);
  ::prctl(PR_SET_PDEATHSIG, SIGHUP);
  // The launcher may have ended before the signal was armed.
  if (LauncherGone()) EndWithLauncher();
}

bool LauncherGone() {
  const pid_t launcher = launcher_pid;
  return launcher != 0 && launcher != ::getpid() && ::getppid() != launcher;
}

void EndWithLauncher() {
  if (have_launcher_terminal) {
    // TCSANOW: with the launcher gone nobody may be reading what is still to be sent.
    while (::tcsetattr(STDIN_FILENO, TCSANOW, &launcher_terminal) != 0 && errno == EINTR) {
    }
    WriteAllQuietly(STDOUT_FILENO, leave_bytes, static_cast<size_t>(leave_length));
    // Then what the launcher's own restore would send, in its order: the key reports taken
    // back on the alternate screen, that screen left, the window size the session changed.
    ShareSizeToGiveBack();
    char bytes[64];
    const size_t n = GiveBackBytes(bytes, sizeof bytes, stop_key_reports != 0, leave_alternate_screen != 0,
                                   SizeToGiveBack());
    WriteAllQuietly(STDOUT_FILENO, bytes, n);
  }
  ::_exit(kEndedWithLauncher);
}

}  // namespace platform
