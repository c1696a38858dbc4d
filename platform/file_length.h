#pragma once
// A file's length by name, cutting a file back, and making a file durable by name: what the
// status commit needs for the journal batch files (which it does not hold open).
#include <string_view>

namespace platform {

// Each refuses a link or anything else that is not a regular file with 75 (regular_file.h).

// Length in bytes; 53 when the file does not exist.
long long FileLength(std::string_view dos_name);

// Cuts the file to `length` bytes when it is longer (never lengthens it) and then makes the
// file durable (a flush a DeferredSync in scope gathers); a file not cut is left as it is,
// unflushed. 53 when it does not exist, a planned 'w' fault on the file, the mapped errno
// (70 on a write-protected disk).
void CutFile(std::string_view dos_name, long long length);

// fsync of a file by name (its data and length), or noted by a DeferredSync in scope; 53 when
// missing.
void SyncFileByName(std::string_view dos_name);

}  // namespace platform
