#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error.h"
#include "platform/operation_log.h"

namespace platform {

void CheckRegularFile(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) ThrowErrno(errno, "cannot look at " + path);
  if (S_ISREG(st.st_mode)) return;
  throw Error(kPathFileAccess, path + (S_ISDIR(st.st_mode) ? " is a directory" : " is not a regular file"));
}

int OpenRegularFile(const std::string& path, int flags, mode_t mode, Links links) {
  // O_NONBLOCK only for the open itself, so that a FIFO is refused instead of waited on.
  if (links == Links::kRefuse) flags |= O_NOFOLLOW;
  struct stat before {};
  const bool existed = OperationLogKept() && ::lstat(path.c_str(), &before) == 0;
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd >= 0 && OperationLogKept()) {
    if (!existed && (flags & O_CREAT) != 0) NoteCreate(path);
    if (existed && (flags & O_TRUNC) != 0 && before.st_size > 0) NoteCut(path, 0);
  }
  if (fd < 0) {
    const int e = errno;
    if (e == ELOOP) throw Error(kPathFileAccess, path + " is a symbolic link; a data file must be the file itself");
    // A FIFO without a reader refuses a non-blocking open for writing.
    struct stat st {};
    const int rc = links == Links::kRefuse ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st);
    if (e == ENXIO && rc == 0 && !S_ISREG(st.st_mode)) throw Error(kPathFileAccess, path + " is not a regular file");
    ThrowErrno(e, "cannot open " + path);
  }
  try {
    CheckRegularFile(fd, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  // O_NONBLOCK is left on: for a regular file, which the descriptor now is, reads and writes
  // never wait for room or data anyway, so taking it off again would only cost a call.
  return fd;
}

}  // namespace platform
