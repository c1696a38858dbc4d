#include "platform/file_length.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_name.h"
#include "platform/error.h"
#include "platform/faults.h"
#include "platform/file_replacement.h"
#include "platform/operation_log.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

ResolvedName Existing(std::string_view dos_name) {
  ResolvedName r = ResolveDosName(dos_name);
  if (!r.exists) throw Error(kFileNotFound, r.path + " does not exist");
  return r;
}

}  // namespace

long long FileLength(std::string_view dos_name) {
  ResolvedName r = Existing(dos_name);
  struct stat st {};
  if (::lstat(r.path.c_str(), &st) != 0) ThrowErrno(errno, "cannot look at " + r.path);
  if (!S_ISREG(st.st_mode)) throw Error(kPathFileAccess, r.path + " is not a regular file");
  return static_cast<long long>(st.st_size);
}

void CutFile(std::string_view dos_name, long long length) {
  ResolvedName r = Existing(dos_name);
  CheckFault(kFaultWrite, r.name.FileName());
  // The cut is made on the descriptor of the file itself, never through a name that a link
  // could send elsewhere.
  const int fd = OpenRegularFile(r.path, O_WRONLY);
  struct stat st {};
  int rc = ::fstat(fd, &st);
  // A file no longer than that is not changed, and so has nothing new to flush.
  const bool cut = rc == 0 && st.st_size > length;
  if (cut) rc = ::ftruncate(fd, static_cast<off_t>(length));
  if (cut && rc == 0) NoteCut(r.path, length);
  const bool flush = cut && rc == 0 && !DeferFileSync(r.path);
  if (flush) rc = ::fsync(fd);
  const int e = errno;
  ::close(fd);
  if (rc != 0) ThrowErrno(e, "cannot cut " + r.path + " to " + std::to_string(length) + " bytes");
  if (flush) NoteFlush(r.path);
}

void SyncFileByName(std::string_view dos_name) {
  ResolvedName r = Existing(dos_name);
  if (DeferFileSync(r.path)) return;
  const int fd = OpenRegularFile(r.path, O_RDONLY);
  const int rc = ::fsync(fd);
  const int e = errno;
  ::close(fd);
  if (rc != 0 && e != EINVAL) ThrowErrno(e, "cannot sync " + r.path);
  NoteFlush(r.path);
}

}  // namespace platform
