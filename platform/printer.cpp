/*
 * Sends characters to a file or to the input of a shell command, with a limit on each wait.
 * WriteText opens the device on demand, pushes the bytes through WriteAll and, for a command, adds
 * them to the kept run. Finish closes the output and judges a command by what it left in the pipe
 * and by its wait status; a run not taken stays kept, and the next Open feeds it to a new command.
 * Commands no longer awaited go to a list that TakeLateFailures works off, which Close also calls.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

#include "platform/error.h"
#include "platform/machine_image.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kFilePrefix = "file:";
constexpr std::string_view kPipePrefix = "pipe:";

[[noreturn]] void DeviceError(const std::string& setting, const std::string& what) {
  throw Error(kDeviceIoError, "printer " + setting + ": " + what);
}

// Writes to a pipe or FIFO whose reader may be gone without letting SIGPIPE end the program:
// the signal is blocked for the write and a SIGPIPE raised by it is taken back.
ssize_t WriteNoSigpipe(int fd, const char* data, size_t size) {
  sigset_t pipe_set, old_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE already pending before the write was not raised by it and has to stay pending.
  const bool was_pending = sigismember(&pending, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
  ssize_t n;
  do {
    n = ::write(fd, data, size);
  } while (n < 0 && errno == EINTR);
  // The calls below can change errno, and WriteAll tells a full pipe (EAGAIN) from a real error by
  // it.
  const int saved_errno = errno;
  if (n < 0 && saved_errno == EPIPE && !was_pending) {
    // A zero timeout takes the pending signal without waiting. This must come before the old mask
    // is restored, or the signal would be delivered then.
    struct timespec zero {0, 0};
    while (sigtimedwait(&pipe_set, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
  errno = saved_errno;
  return n;
}

// Setting the descriptor to -1 makes a second call harmless: the number may belong to another file
// by then.
void CloseIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::string Ending(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

bool Succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace

PrinterDevice::PrinterDevice(std::string setting) : setting_(std::move(setting)) {}

PrinterDevice::~PrinterDevice() { Close(); }

void PrinterDevice::Configure(std::string setting) {
  // Closed under the old setting, because Finish asks IsCommand, which looks at the setting in
  // place.
  Close();
  setting_ = std::move(setting);
  failed_ = false;
}

bool PrinterDevice::IsCommand() const {
  return std::string_view(setting_).substr(0, kPipePrefix.size()) == kPipePrefix;
}

int PrinterDevice::WaitMs() const {
  // The order is SetWait's value, then the machine image's, then the default; zero means not given
  // in both.
  if (wait_ms_ > 0) return wait_ms_;
  if (HaveMachine() && Machine().Private().printer_wait_ms > 0)
    return static_cast<int>(Machine().Private().printer_wait_ms);
  return kDefaultPrinterWaitMs;
}

void PrinterDevice::Open() {
  if (fd_ >= 0) return;
  const std::string_view s = setting_;
  if (s.substr(0, kFilePrefix.size()) == kFilePrefix) {
    const std::string path(s.substr(kFilePrefix.size()));
    if (path.empty()) DeviceError(setting_, "no file named");
    // Without waiting: a FIFO that nobody reads is a printer that is not ready.
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) DeviceError(setting_, errno == ENXIO ? "nothing reads it" : std::strerror(errno));
    failed_ = false;
    return;
  }
  if (s.substr(0, kPipePrefix.size()) == kPipePrefix) {
    const std::string command(s.substr(kPipePrefix.size()));
    if (command.empty()) DeviceError(setting_, "no command named");
    // A command started again after a failed run gets the whole run.
    try {
      // For a new run run_ is empty and WriteAll returns at once. WriteText adds its text to run_
      // only after Open and its own write, so nothing is sent twice here.
      StartCommand(command);
      WriteAll(run_);
    } catch (const Error&) {
      failed_ = true;
      throw;
    }
    failed_ = false;
    return;
  }
  if (setting_.empty()) DeviceError(setting_, "no printer is configured");
  DeviceError(setting_, "the setting must start with file: or pipe:");
}

void PrinterDevice::StartCommand(const std::string& command) {
  int ends[2];
  // Both ends close on exec, and only the copy made as standard input survives in the command. If
  // it inherited the write end, it would never see the end of its own input.
  if (::pipe2(ends, O_CLOEXEC) != 0) DeviceError(setting_, std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The command starts with default signal actions, whatever this program ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  // An empty mask keeps the command from inheriting signals blocked in this thread.
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char sh[] = "/bin/sh";
  char dash_c[] = "-c";
  std::string command_copy = command;
  char* argv[] = {sh, dash_c, command_copy.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    DeviceError(setting_, "cannot start /bin/sh: " + std::string(std::strerror(rc)));
  }
  // The read end stays open here too: once the command has ended, what is left in the pipe is
  // what it did not take.
  command_ = Command{pid, static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)), ends[0]};
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  // Only the write end is non-blocking: a full pipe gives WriteAll EAGAIN instead of holding it,
  // while the command still reads its input in the ordinary blocking way.
  fd_ = ends[1];
}

int PrinterDevice::AwaitCommand(Command& c, int ms) {
  // A child can be reaped only once, so its status is kept in the Command and later calls return
  // it from there.
  if (c.status != -1) return c.status;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(c.pid, &status, WNOHANG);
    if (r == c.pid || (r < 0 && errno == ECHILD)) {
      // With ECHILD there is no status left to collect, so the command counts as failed with exit
      // status 127: 127 << 8 is 32512, from which WEXITSTATUS gives 127 again.
      c.status = r == c.pid ? status : (127 << 8);
      return c.status;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Tested after waitpid, so a wait of 0 ms still looks once.
    if (left.count() <= 0) return -1;
    if (c.exited_fd >= 0) {
      pollfd p{c.exited_fd, POLLIN, 0};
      (void)::poll(&p, 1, static_cast<int>(left.count()));
    } else {
      // No process descriptor from this kernel: look again a little later.
      std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
    }
  }
}

void PrinterDevice::WriteAll(std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  // The message is built before the call, so it reads errno and command_.status before CloseFd
  // resets the command.
  auto fail = [&](const std::string& what) {
    CloseFd();
    failed_ = true;
    DeviceError(setting_, what);
  };
  while (left > 0) {
    // Looked at before each write, because the read end kept open here means that writing to an
    // ended command raises no EPIPE; the bytes would just fill the pipe.
    if (command_.pid > 0 && AwaitCommand(command_, 0) != -1)
      fail("the command ended (" + Ending(command_.status) + ") before its input did");
    const ssize_t n = WriteNoSigpipe(fd_, p, left);
    if (n > 0) {
      p += n;
      left -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EAGAIN) {
      // Waits for room, or for the command's end, at most the printer wait.
      pollfd waits[2] = {{fd_, POLLOUT, 0}, {command_.exited_fd, POLLIN, 0}};
      const int count = command_.exited_fd >= 0 ? 2 : 1;
      int r;
      do {
        r = ::poll(waits, static_cast<nfds_t>(count), WaitMs());
      } while (r < 0 && errno == EINTR);
      // The limit applies to each wait for room, not to the whole text, so a slow printer that
      // keeps taking bytes is not given up.
      if (r == 0) fail("took nothing for " + std::to_string(WaitMs()) + " ms");
      // Room in the pipe and the command's end both lead back to the top of the loop, where an
      // ended command is noticed before the next write.
      continue;
    }
    fail(n < 0 ? std::strerror(errno) : "nothing written");
  }
}

// Closes the output; a command goes on to end by itself, awaited no more.
void PrinterDevice::CloseFd() {
  CloseIfOpen(fd_);
  if (command_.pid > 0) {
    CloseIfOpen(command_.unread_fd);
    // The pid and exited_fd go along, so the command can still be reaped later. Unless Finish has
    // set report_late, its end is not reported.
    leftovers_.push_back(command_);
    command_ = Command{};
  }
}

int PrinterDevice::Status() {
  if (setting_.empty()) return kPrinterNotConfigured;
  // A command that has ended takes nothing more: the run is printed again by a new one.
  if (command_.pid > 0 && AwaitCommand(command_, 0) != -1) {
    CloseFd();
    failed_ = true;
  }
  // Open returns at once while a descriptor is held, so a failed device has to be closed for a new
  // try.
  if (failed_) CloseFd();
  try {
    // For a command this starts it and hands over the kept run, so asking for the status can
    // already send output.
    Open();
  } catch (const Error&) {
    failed_ = true;
    return kPrinterNotWritable;
  }
  return kPrinterReady;
}

void PrinterDevice::WriteChar(uint8_t character) {
  const char c = static_cast<char>(character);
  WriteText(std::string_view(&c, 1));
}

void PrinterDevice::WriteText(std::string_view text) {
  Open();
  WriteAll(text);
  // Added only once all of the text is taken. If the run is AB and writing CD throws, the run
  // stays AB: the next Open sends AB, and the caller has to write CD again.
  if (IsCommand()) run_.append(text);
}

PrinterEnding PrinterDevice::Finish() {
  if (command_.pid <= 0) {
    CloseIfOpen(fd_);
    // A command that failed a write (or could not start) did not take the run.
    const bool lost = failed_ && IsCommand();
    if (!lost) run_.clear();
    return lost ? PrinterEnding::kNotTaken : PrinterEnding::kPrinted;
  }
  // Closing the write end is what gives the command its end of input; without it, a command that
  // reads to the end would use up the whole wait.
  CloseIfOpen(fd_);
  Command& c = command_;
  const int status = AwaitCommand(c, WaitMs());
  // The run is dropped here since the command may still print it; only a later failure is
  // reported, through TakeLateFailures.
  if (status == -1) {
    c.report_late = true;
    CloseFd();
    run_.clear();
    return PrinterEnding::kStillRunning;
  }
  int unread = 0;
  // Counted after the command has ended and before the read end is closed, which would discard the
  // bytes. If 1000 were written and 600 read, unread is 400 and the run counts as not taken, even
  // with exit status 0.
  if (::ioctl(c.unread_fd, FIONREAD, &unread) != 0) unread = 0;
  CloseIfOpen(c.unread_fd);
  CloseIfOpen(c.exited_fd);
  command_ = Command{};
  if (unread > 0) {
    failed_ = true;
    return PrinterEnding::kNotTaken;
  }
  run_.clear();
  return Succeeded(status) ? PrinterEnding::kPrinted : PrinterEnding::kFailedAtEnd;
}

void PrinterDevice::Close() {
  (void)Finish();
  // Finish keeps a run that was not taken; without this it would be sent to whatever the next
  // setting names.
  run_.clear();
  failed_ = false;
  (void)TakeLateFailures();
}

std::vector<std::string> PrinterDevice::TakeLateFailures() {
  std::vector<std::string> failures;
  for (auto c = leftovers_.begin(); c != leftovers_.end();) {
    const int status = AwaitCommand(*c, 0);
    if (status == -1) {
      ++c;
      continue;
    }
    // A command set aside after a failed write is reaped without a report, as that failure was
    // already raised.
    if (c->report_late && !Succeeded(status))
      failures.push_back("printer " + setting_ + ": the command ended with " + Ending(status) +
                         ", after the program had stopped waiting for it: look at what it printed");
    CloseIfOpen(c->unread_fd);
    CloseIfOpen(c->exited_fd);
    c = leftovers_.erase(c);
  }
  return failures;
}

PrinterDevice& Printer(PrinterPort port) {
  static std::unique_ptr<PrinterDevice> parallel;
  static std::unique_ptr<PrinterDevice> serial;
  std::unique_ptr<PrinterDevice>& device = port == PrinterPort::kParallel ? parallel : serial;
  if (!device) {
    std::string setting;
    if (HaveMachine()) {
      const PrivateRegion& p = Machine().Private();
      const char* s = port == PrinterPort::kParallel ? p.parallel_printer : p.serial_printer;
      // The length is bounded by the field, so a setting that fills it without a NUL is not read
      // past its end.
      setting.assign(s, strnlen(s, kPathLength));
    }
    device = std::make_unique<PrinterDevice>(std::move(setting));
  }
  return *device;
}

bool IsParallelPrinterName(std::string_view name) {
  // One colon at most is dropped: lpt1: becomes LPT1 and matches, while LPT1:: keeps five
  // characters and fails the length test.
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  if (name.size() != 4 && name.size() != 3) return false;
  std::string upper;
  for (char c : name) upper.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
  return upper == "LPT1" || upper == "PRN";
}

}  // namespace platform
