#include "platform/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/error.h"

namespace platform {
namespace {

struct termios saved_settings;
struct termios raw_settings;
volatile sig_atomic_t have_saved = 0;
volatile sig_atomic_t raw_active = 0;
volatile sig_atomic_t window_resized = 0;
volatile sig_atomic_t keyboard_reports = 0;  // the terminal was asked to report Escape

// The progressive keyboard enhancement, flag 1: a terminal that knows it sends Escape as
// CSI 27 u (and keys with ctrl or alt as CSI ... u), so a lone ESC never waits to be told
// from the start of a sequence. Pushed on the terminal's stack of such flags, and popped again
// to give the terminal back with the flags it had. Terminals that do not know it ignore both.
constexpr char kReportKeys[] = "\x1b[>1u";
constexpr char kStopReportingKeys[] = "\x1b[<u";
// The alternate screen with the cursor saved: what full-screen programs draw on, so that the
// shell's screen is kept apart and shown again as it was.
constexpr char kAlternateScreen[] = "\x1b[?1049h";
constexpr char kMainScreen[] = "\x1b[?1049l";
volatile sig_atomic_t alternate_screen = 0;
volatile sig_atomic_t give_back_rows = 0;
volatile sig_atomic_t give_back_columns = 0;

// Appends `text` (NUL-terminated) to out[0..capacity) at `length`; async-signal-safe.
void Append(char* out, size_t capacity, size_t& length, const char* text) {
  for (; *text != '\0' && length < capacity; ++text) out[length++] = *text;
}

void AppendNumber(char* out, size_t capacity, size_t& length, int number) {
  char digits[12];
  int n = 0;
  unsigned value = number < 0 ? 0u : static_cast<unsigned>(number);
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && n < 11);
  while (n > 0 && length < capacity) out[length++] = digits[--n];
}
void (*volatile fatal_cleanup)() = nullptr;
bool handlers_installed = false;
bool winch_installed = false;

// Signals after which the terminal must not stay raw: the ones sent to end a program and the
// ones a fault raises.
constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

void OnFatalSignal(int signal_number) {
  const int saved_errno = errno;
  if (void (*cleanup)() = fatal_cleanup) cleanup();
  RestoreTerminal();
  errno = saved_errno;
  // SA_RESETHAND has put the default action back and SA_NODEFER lets it act at once.
  ::raise(signal_number);
}

void OnWindowChange(int) { window_resized = 1; }

void RestoreAtExit() { RestoreTerminal(); }

void InstallHandlers() {
  if (handlers_installed) return;
  handlers_installed = true;
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int s : kFatalSignals) {
    struct sigaction old {};
    ::sigaction(s, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // a signal ignored by our parent stays ignored
    ::sigaction(s, &action, nullptr);
  }
  std::atexit(RestoreAtExit);
}

}  // namespace

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

void EnterRawMode() {
  struct termios current {};
  if (::tcgetattr(STDIN_FILENO, &current) != 0)
    throw Error(kDeviceIoError, "standard input is not a terminal");
  if (!raw_active) {  // entering again after a restore saves what the terminal has now
    have_saved = 0;
    saved_settings = current;
    have_saved = 1;
  }
  InstallHandlers();
  struct termios raw = current;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw_settings = raw;
  if (::tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) ThrowErrno(errno, "cannot set the terminal to raw mode");
  raw_active = 1;
  if (::isatty(STDOUT_FILENO) != 1) return;
  if (!alternate_screen && WriteAllQuietly(STDOUT_FILENO, kAlternateScreen, sizeof kAlternateScreen - 1))
    alternate_screen = 1;
  if (!keyboard_reports && WriteAllQuietly(STDOUT_FILENO, kReportKeys, sizeof kReportKeys - 1))
    keyboard_reports = 1;
}

void ReapplyRawMode() {
  if (!raw_active) return;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &raw_settings);
}

void RestoreTerminal() {
  // The window size was asked for before raw mode, so it is given back even without it.
  const bool raw = have_saved && raw_active;
  char bytes[64];
  const size_t n = GiveBackBytes(bytes, sizeof bytes, raw && keyboard_reports, raw && alternate_screen, SizeToGiveBack());
  give_back_rows = 0;
  give_back_columns = 0;
  if (raw) {
    raw_active = 0;
    keyboard_reports = 0;
    alternate_screen = 0;
  }
  if (n > 0) WriteAllQuietly(STDOUT_FILENO, bytes, n);
  if (!raw) return;
  // tcsetattr is async-signal-safe; an interrupted call is tried again.
  while (::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_settings) != 0 && errno == EINTR) {
  }
}

size_t GiveBackBytes(char* out, size_t capacity, bool key_reports, bool on_alternate_screen, TerminalSize size) {
  size_t length = 0;
  if (key_reports) Append(out, capacity, length, kStopReportingKeys);
  if (on_alternate_screen) Append(out, capacity, length, kMainScreen);
  if (size.rows > 0 && size.columns > 0) {
    Append(out, capacity, length, "\x1b[8;");
    AppendNumber(out, capacity, length, size.rows);
    Append(out, capacity, length, ";");
    AppendNumber(out, capacity, length, size.columns);
    Append(out, capacity, length, "t");
  }
  return length;
}

TerminalSize SizeToGiveBack() { return {give_back_rows, give_back_columns}; }

void SetSizeToGiveBack(TerminalSize size) {
  if (give_back_rows != 0 || size.rows <= 0 || size.columns <= 0) return;
  give_back_columns = size.columns;
  give_back_rows = size.rows;
}

bool InRawMode() { return raw_active != 0; }

bool AskedForKeyReports() { return keyboard_reports != 0; }

bool OnAlternateScreen() { return alternate_screen != 0; }

bool SavedTerminalSettings(struct termios& out) {
  if (!have_saved) return false;
  out = saved_settings;
  return true;
}

void SetFatalSignalCleanup(void (*cleanup)()) {
  fatal_cleanup = cleanup;
  InstallHandlers();
}

TerminalSize QueryTerminalSize(int fd) {
  struct winsize ws {};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_row, ws.ws_col};
}

void RequestTerminalSize(int fd, int rows, int columns) {
  char request[32];
  const int n = std::snprintf(request, sizeof request, "\x1b[8;%d;%dt", rows, columns);
  if (n > 0) WriteAllQuietly(fd, request, static_cast<size_t>(n));
}

void WatchWindowSize() {
  if (winch_installed) return;
  winch_installed = true;
  struct sigaction action {};
  action.sa_handler = OnWindowChange;
  sigemptyset(&action.sa_mask);
  // Restarted calls keep file and terminal I/O simple; poll(2) returns EINTR all the same,
  // so a key wait still wakes up to repaint.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, nullptr);
}

bool TakeWindowResized() {
  if (!window_resized) return false;
  window_resized = 0;
  return true;
}

bool WriteAllQuietly(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n > 0) {
      p += n;
      size -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The descriptor is shared with a non-blocking input side: wait until it takes more.
      struct pollfd pfd {fd, POLLOUT, 0};
      const int ready = ::poll(&pfd, 1, 5000);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

void WriteAll(int fd, std::string_view bytes) {
  if (!WriteAllQuietly(fd, bytes.data(), bytes.size()))
    throw Error(kDeviceIoError, "cannot write to the terminal (fd " + std::to_string(fd) + ")");
}

}  // namespace platform
