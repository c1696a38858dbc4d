#include "platform/session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_name.h"
#include "platform/error.h"
#include "platform/machine_image.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

constexpr std::string_view kLockFilePrefix = ".zal-lock-";

// Messages to the launcher: 'L', the drive letter and the name, with the lock's descriptor;
// or 'R' alone: the session holds no lock now.
constexpr char kLockMessage = 'L';
constexpr char kReleaseMessage = 'R';
constexpr size_t kNameSize = sizeof(PrivateRegion{}.lock_name);

struct Lock {
  int fd = -1;
  char drive = 0;
  std::string name;
  dev_t device = 0;
  ino_t inode = 0;
};

Lock held;
int channel_fd = -1;  // a program: the socket to its launcher; the launcher: its children's end
int channel_in = -1;  // the launcher: its own end

char UpperDrive(char d) { return (d >= 'a' && d <= 'z') ? static_cast<char>(d - 32) : d; }

// FD_CLOEXEC is the only descriptor flag there is, so the flags are set without reading them.
void SetCloseOnExec(int fd, bool on) {
  if (fd >= 0) ::fcntl(fd, F_SETFD, on ? FD_CLOEXEC : 0);
}

// What the next program of the chain takes over.
void Record() {
  if (!HaveMachine()) return;
  PrivateRegion& p = Machine().Private();
  p.lock_held = held.fd >= 0 ? 1 : 0;
  p.lock_fd = held.fd;
  p.lock_drive = static_cast<uint8_t>(held.drive);
  p.lock_device = static_cast<uint64_t>(held.device);
  p.lock_inode = static_cast<uint64_t>(held.inode);
  std::memset(p.lock_name, 0, sizeof p.lock_name);
  std::memcpy(p.lock_name, held.name.data(), std::min(held.name.size(), kNameSize - 1));
  p.lock_channel_open = channel_fd >= 0 ? 1 : 0;
  p.lock_channel_fd = channel_fd;
}

// Gives the launcher its copy of the lock. Never waits: a launcher that cannot take it in
// costs only the copy (the lock then lives as long as this chain of programs).
void TellLauncher() {
  if (channel_fd < 0 || channel_in >= 0) return;  // no launcher, or this is the launcher
  char body[2 + kNameSize] = {};
  size_t length = 1;
  body[0] = held.fd >= 0 ? kLockMessage : kReleaseMessage;
  if (held.fd >= 0) {
    body[1] = held.drive;
    std::memcpy(body + 2, held.name.data(), std::min(held.name.size(), kNameSize - 1));
    length = 2 + std::min(held.name.size(), kNameSize - 1);
  }
  struct iovec io {body, length};
  alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  struct msghdr message {};
  message.msg_iov = &io;
  message.msg_iovlen = 1;
  if (held.fd >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    struct cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &held.fd, sizeof(int));
  }
  while (::sendmsg(channel_fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

void LetGo(Lock& lock) {
  if (lock.fd < 0) return;
  ::flock(lock.fd, LOCK_UN);
  ::close(lock.fd);
  lock = Lock{};
}

struct Target {
  std::string directory;
  std::string path;  // of the lock file
  std::string name;  // upper case
};

// `checked`: the drive's directory is looked at as for any of its files (71, 76). A look at
// the lock held needs no such look first: a directory that is not there holds no lock file.
Target TargetOf(char drive, std::string_view name, bool checked = true) {
  if (name.empty() || name.size() >= kNameSize || name.find_first_of(".:*?") != std::string_view::npos)
    throw Error(kBadFileName, "\"" + std::string(name) + "\" cannot name a lock");
  // The name is checked as a DOS name.
  const DosName n = ParseDosName(std::string(1, drive) + ":" + std::string(name));
  const std::string directory = checked ? CheckedDirectory(n.drive) : DriveDirectory(n.drive);
  if (directory.empty()) throw Error(kPathNotFound, std::string("drive ") + n.drive + ": is not in the machine configuration");
  const std::string separator = directory.back() == '/' ? "" : "/";
  return {directory, directory + separator + std::string(kLockFilePrefix) + n.base, n.base};
}

bool SameFile(const std::string& path, const Lock& lock) {
  struct stat st {};
  return lock.fd >= 0 && ::stat(path.c_str(), &st) == 0 && st.st_dev == lock.device && st.st_ino == lock.inode;
}

// The lock file, made when it is not there yet; the directory where it can be neither opened
// nor made because the drive is write-protected.
int OpenLockFile(const Target& t) {
  const int fd = ::open(t.path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd >= 0) {
    try {
      CheckRegularFile(fd, t.path);
    } catch (...) {
      ::close(fd);
      throw;
    }
    // Every session that may write the books must be able to take the lock: it is read.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0444) != 0444)
      ::fchmod(fd, (st.st_mode | 0444) & 07777);
    return fd;
  }
  const int e = errno;
  if (e == ELOOP) throw Error(kPathFileAccess, t.path + " is a symbolic link; a lock file must be the file itself");
  struct stat st {};
  const bool missing = ::lstat(t.path.c_str(), &st) != 0 && errno == ENOENT;
  if (missing && (e == EROFS || e == EACCES || e == EPERM)) {
    const int dir = ::open(t.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) return dir;
  }
  ThrowErrno(e, "cannot open the lock file " + t.path);
}

}  // namespace

SessionLock TakeSessionLock(char drive, std::string_view name) {
  const Target t = TargetOf(drive, name);
  if (held.fd >= 0 && held.name == t.name && (SameFile(t.path, held) || SameFile(t.directory, held))) {
    held.drive = UpperDrive(drive);
    Record();
    return SessionLock::kTaken;
  }
  const int fd = OpenLockFile(t);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    ThrowErrno(e, "cannot look at the lock file " + t.path);
  }
  // Another company on a write-protected drive whose directory this session has locked.
  const bool already_ours = held.fd >= 0 && st.st_dev == held.device && st.st_ino == held.inode;
  if (!already_ours) {
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
      const int e = errno;
      ::close(fd);
      if (e == EWOULDBLOCK) return SessionLock::kInUse;
      ThrowErrno(e, "cannot lock " + t.path);
    }
  }
  Lock taken;
  taken.fd = already_ours ? held.fd : fd;
  taken.drive = UpperDrive(drive);
  taken.name = t.name;
  taken.device = st.st_dev;
  taken.inode = st.st_ino;
  if (already_ours) {
    ::close(fd);
  } else {
    LetGo(held);
  }
  held = taken;
  TellLauncher();
  Record();
  return SessionLock::kTaken;
}

void ReleaseSessionLock() {
  if (held.fd < 0) return;
  LetGo(held);
  TellLauncher();
  Record();
}

bool HoldsSessionLock(char drive, std::string_view name) {
  if (held.fd < 0) return false;
  try {
    const Target t = TargetOf(drive, name, false);
    return held.name == t.name && (SameFile(t.path, held) || SameFile(t.directory, held));
  } catch (const Error&) {
    return false;
  }
}

void AdoptSessionLock() {
  if (!HaveMachine()) return;
  PrivateRegion& p = Machine().Private();
  struct stat st {};
  if (p.lock_held == 1 && ::fstat(p.lock_fd, &st) == 0 && static_cast<uint64_t>(st.st_dev) == p.lock_device &&
      static_cast<uint64_t>(st.st_ino) == p.lock_inode) {
    held.fd = p.lock_fd;
    held.drive = static_cast<char>(p.lock_drive);
    held.name.assign(p.lock_name, strnlen(p.lock_name, sizeof p.lock_name));
    held.device = st.st_dev;
    held.inode = st.st_ino;
    SetCloseOnExec(held.fd, true);
  }
  if (p.lock_channel_open == 1 && ::fstat(p.lock_channel_fd, &st) == 0 && S_ISSOCK(st.st_mode)) {
    channel_fd = p.lock_channel_fd;
    SetCloseOnExec(channel_fd, true);
  }
  Record();
}

void KeepSessionLockOpenOnExec() {
  SetCloseOnExec(held.fd, false);
  SetCloseOnExec(channel_fd, false);
  Record();
}

void CloseSessionLockOnExec() {
  SetCloseOnExec(held.fd, true);
  SetCloseOnExec(channel_fd, true);
}

int OpenSessionLockChannel() {
  if (channel_in >= 0) return channel_in;
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
    ThrowErrno(errno, "cannot make the socket that keeps the company lock");
  channel_in = ends[0];
  channel_fd = ends[1];
  return channel_in;
}

void ReceiveSessionLocks() {
  if (channel_in < 0) return;
  for (;;) {
    char body[2 + kNameSize] = {};
    struct iovec io {body, sizeof body};
    alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    struct msghdr message {};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(channel_in, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    int fd = -1;
    for (struct cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
      if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS && c->cmsg_len >= CMSG_LEN(sizeof(int)))
        std::memcpy(&fd, CMSG_DATA(c), sizeof(int));
    }
    // The launcher's copy is only a copy: it is closed, never unlocked (the lock belongs to
    // the description the program shares with it, and the program has let go or moved on).
    if (held.fd >= 0) ::close(held.fd);
    held = Lock{};
    struct stat st {};
    if (body[0] == kLockMessage && fd >= 0 && n >= 3 && ::fstat(fd, &st) == 0) {
      held.fd = fd;
      held.drive = body[1];
      held.name.assign(body + 2, strnlen(body + 2, static_cast<size_t>(n) - 2));
      held.device = st.st_dev;
      held.inode = st.st_ino;
    } else if (fd >= 0) {
      ::close(fd);
    }
  }
}

}  // namespace platform
