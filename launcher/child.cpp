#include "launcher/child.h"

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cerrno>
#include <cstring>

#include "platform/console.h"
#include "platform/error.h"
#include "platform/loader.h"
#include "platform/session_lock.h"

namespace launcher {
namespace {

volatile sig_atomic_t running_child = 0;

// What a child that could not start tells its parent through the pipe: the error number, then
// the developer's detail text.
struct StartFailure {
  int32_t number;
  char detail[400];
};

[[noreturn]] void ChildBody(const std::string& full_name, int report_fd, pid_t launcher) {
  // The child starts with the signal actions a program expects, whatever the launcher set.
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGPIPE, SIGWINCH})
    ::signal(s, SIG_DFL);
  // It ends with the launcher, from here on (the program arms this again when it starts).
  ::prctl(PR_SET_PDEATHSIG, SIGHUP);
  if (::getppid() != launcher) ::_exit(128 + SIGHUP);
  StartFailure failure{};
  try {
    platform::ExecProgram(full_name);
  } catch (const platform::Error&) {
  }
  try {
    platform::ExecProgramAlternate(full_name);
    failure.number = platform::kFileNotFound;
  } catch (const platform::Error& e) {
    failure.number = e.number();
    std::strncpy(failure.detail, e.detail().c_str(), sizeof failure.detail - 1);
  }
  ssize_t ignored = ::write(report_fd, &failure, sizeof failure);
  (void)ignored;
  ::_exit(127);
}

// Waits for the child to end, taking in the company lock it sends meanwhile (session_lock.h),
// so that the launcher's copy is always the latest.
int AwaitChild(pid_t pid) {
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  const int channel = platform::OpenSessionLockChannel();
  while (pidfd >= 0) {
    struct pollfd fds[2] = {{pidfd, POLLIN, 0}, {channel, POLLIN, 0}};
    const int ready = ::poll(fds, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (fds[1].revents != 0) platform::ReceiveSessionLocks();
    if (fds[0].revents != 0) break;
  }
  if (pidfd >= 0) ::close(pidfd);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  platform::ReceiveSessionLocks();
  return status;
}

}  // namespace

int RunningChild() { return running_child; }

ChildEnd RunChild(const std::string& full_name) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) platform::ThrowErrno(errno, "cannot make a pipe to start " + full_name);
  platform::FlushScreen();
  const pid_t launcher = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int e = errno;
    ::close(ends[0]);
    ::close(ends[1]);
    platform::ThrowErrno(e, "cannot start a process for " + full_name);
  }
  if (pid == 0) {
    ::close(ends[0]);
    ChildBody(full_name, ends[1], launcher);
  }
  running_child = pid;
  ::close(ends[1]);

  // The pipe closes at the exec (close-on-exec) or carries the reason the start failed.
  StartFailure failure{};
  size_t got = 0;
  while (got < sizeof failure) {
    const ssize_t n = ::read(ends[0], reinterpret_cast<char*>(&failure) + got, sizeof failure - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(ends[0]);

  const int status = AwaitChild(pid);
  running_child = 0;

  ChildEnd end;
  if (got == sizeof failure) {
    end.kind = ChildEnd::kNotStarted;
    end.error_number = failure.number;
    failure.detail[sizeof failure.detail - 1] = '\0';
    end.detail = failure.detail;
  } else if (WIFSIGNALED(status)) {
    end.kind = ChildEnd::kKilled;
    end.signal_number = WTERMSIG(status);
  } else {
    end.kind = ChildEnd::kExited;
    end.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  }
  return end;
}

}  // namespace launcher
