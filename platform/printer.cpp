/*
 * Sends printer output to a file or to a command's standard input, whichever the setting names.
 * Status and the write methods open the device on demand. A failed write closes it and sets
 * failed_, and a later Status or write tries to open it again. Close is also what lets a command
 * finish, so Configure and the destructor go through it.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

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

// Writes to a pipe whose reader may be gone without letting SIGPIPE end the program: the
// signal is blocked for the write and a SIGPIPE raised by it is taken back.
ssize_t WriteNoSigpipe(int fd, const char* data, size_t size) {
  sigset_t pipe_set, old_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE that was pending before the write belongs to someone else and must stay pending, so
  // only a new one is taken back.
  const bool was_pending = sigismember(&pending, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
  ssize_t n;
  do {
    n = ::write(fd, data, size);
  } while (n < 0 && errno == EINTR);
  const int saved_errno = errno;
  if (n < 0 && saved_errno == EPIPE && !was_pending) {
    // A zero timeout only collects a signal already pending and does not wait for one.
    struct timespec zero {0, 0};
    while (sigtimedwait(&pipe_set, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
  errno = saved_errno;
  return n;
}

}  // namespace

PrinterDevice::PrinterDevice(std::string setting) : setting_(std::move(setting)) {}

PrinterDevice::~PrinterDevice() { Close(); }

void PrinterDevice::Configure(std::string setting) {
  Close();
  setting_ = std::move(setting);
  failed_ = false;
}

void PrinterDevice::Open() {
  if (fd_ >= 0) return;
  failed_ = false;
  const std::string_view s = setting_;
  if (s.substr(0, kFilePrefix.size()) == kFilePrefix) {
    const std::string path(s.substr(kFilePrefix.size()));
    if (path.empty()) DeviceError(setting_, "no file named");
    // O_APPEND keeps what the file already holds and puts each write at its end.
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) DeviceError(setting_, std::strerror(errno));
    return;
  }
  if (s.substr(0, kPipePrefix.size()) == kPipePrefix) {
    const std::string command(s.substr(kPipePrefix.size()));
    if (command.empty()) DeviceError(setting_, "no command named");
    int ends[2];
    // Both ends close on exec. The command must not inherit the write end, or it would never see
    // the end of its input; its standard input is a dup2 copy, which does not carry the flag.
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
    sigemptyset(&none);
    // A blocked signal mask survives exec just as ignored signals do, so the command gets an empty
    // one.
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
    ::close(ends[0]);
    // posix_spawn returns the error number. A command the shell cannot find is no error here: the
    // shell starts, exits with 127, and Status sees that later.
    if (rc != 0) {
      ::close(ends[1]);
      DeviceError(setting_, std::strerror(rc));
    }
    fd_ = ends[1];
    command_ = pid;
    return;
  }
  if (setting_.empty()) DeviceError(setting_, "no printer is configured");
  DeviceError(setting_, "the setting must start with file: or pipe:");
}

int PrinterDevice::Status() {
  if (setting_.empty()) return kPrinterNotConfigured;
  if (command_ > 0) {
    // A command that has already ended takes nothing more; one that failed is not ready.
    int status = 0;
    if (::waitpid(command_, &status, WNOHANG) == command_) {
      // Already reaped, so Close must not wait for it again. With exit code 0 the code below
      // starts the command afresh and reports ready; with 3, say, this call reports not writable
      // and the next one starts it again.
      command_ = -1;
      Close();
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failed_ = true;
        return kPrinterNotWritable;
      }
    }
  }
  if (failed_) Close();
  try {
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
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = WriteNoSigpipe(fd_, p, left);
    if (n <= 0) {
      const int e = errno;
      Close();
      failed_ = true;
      DeviceError(setting_, n < 0 ? std::strerror(e) : "nothing written");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

void PrinterDevice::Close() {
  // The pipe is closed before the wait: a command reading to the end of its input finishes only
  // then, so the other order could wait forever.
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (command_ > 0) {
    int status = 0;
    while (::waitpid(command_, &status, 0) < 0 && errno == EINTR) {
    }
    command_ = -1;
  }
}

PrinterDevice& Printer(PrinterPort port) {
  static std::unique_ptr<PrinterDevice> parallel;
  static std::unique_ptr<PrinterDevice> serial;
  std::unique_ptr<PrinterDevice>& device = port == PrinterPort::kParallel ? parallel : serial;
  // The setting is read once. A device first used without a machine keeps an empty setting until
  // Configure is called.
  if (!device) {
    std::string setting;
    if (HaveMachine()) {
      const PrivateRegion& p = Machine().Private();
      const char* s = port == PrinterPort::kParallel ? p.parallel_printer : p.serial_printer;
      setting.assign(s, strnlen(s, kPathLength));
    }
    device = std::make_unique<PrinterDevice>(std::move(setting));
  }
  return *device;
}

bool IsParallelPrinterName(std::string_view name) {
  // One colon is dropped, so "lpt1:" becomes "LPT1" and matches, while "PRN::" leaves "PRN:" and
  // does not.
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  if (name.size() != 4 && name.size() != 3) return false;
  std::string upper;
  for (char c : name) upper.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
  return upper == "LPT1" || upper == "PRN";
}

}  // namespace platform
