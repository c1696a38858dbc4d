#pragma once
// Opening a data file. A drive's directory holds the company's books themselves: a symbolic
// link there would let a booking write (and then cut) a file anywhere the operator may write,
// or create one outside the drive, and a FIFO or a device would hang a program or feed it
// bytes without end. So a data file is opened without following a link, and anything that is
// not a regular file is refused with 75 (path/file access error), as a directory always was.
//
// Program files on the program drive are links to the built programs by design: a probe that
// reads one (is the program disk in the drive?) follows the link, and still finds a regular
// file or 75.
#include <sys/types.h>

#include <string>

namespace platform {

// open(2) of `path` with O_NOFOLLOW and O_CLOEXEC added to `flags`; the descriptor is
// checked to be a regular file before it is returned. Never blocks on a FIFO. Throws Error:
// 75 for a link or anything not a regular file, else the mapped errno (53, 70, 61, ...).
enum class Links { kRefuse, kFollow };
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0666, Links links = Links::kRefuse);

// 75 unless the open descriptor is a regular file (`path` names it in the message).
void CheckRegularFile(int fd, const std::string& path);

}  // namespace platform
