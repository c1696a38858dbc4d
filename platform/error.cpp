/*
 * Builds the system's one exception and maps errno values to its numbers.
 */
#include "platform/error.h"

#include <cerrno>
#include <cstring>

namespace platform {

// The base class is initialised first, so the message is built while `detail` is still whole; only
// the last member moves it away.
Error::Error(int number, std::string detail, int line)
    : std::runtime_error("error " + std::to_string(number) + (detail.empty() ? "" : ": " + detail)),
      number_(number),
      line_(line),
      detail_(std::move(detail)) {}

int ErrorNumberFromErrno(int e) {
  switch (e) {
    case ENOENT: return kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kDiskNotReady;
    case EIO: return kDeviceIoError;
    case ENAMETOOLONG:
    case EINVAL: return kBadFileName;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    case ENOTDIR: return kPathNotFound;
    case EEXIST: return kFileAlreadyExists;
    case EXDEV: return kRenameAcrossDisks;
    case EISDIR:
    case ELOOP:  // a link where a data file must be the file itself
    case EBUSY:
    case ETXTBSY:
    // The cases above share this result, and so does an errno not listed, so every value gets some
    // number.
    default: return kPathFileAccess;
  }
}

// Callers pass errno as a value, since building `what` could change it.
void ThrowErrno(int errno_value, const std::string& what) {
  throw Error(ErrorNumberFromErrno(errno_value), what + ": " + std::strerror(errno_value));
}

}  // namespace platform
