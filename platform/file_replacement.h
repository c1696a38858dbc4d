#pragma once
// Replacing a file whole, so that a crash or a failed write never leaves half a file: the new
// contents go to a temporary file in the same directory (named ".<NAME>.zal-XXXXXX", which is
// no DOS name, so the system never sees it), which is flushed to the disk and then renamed over
// the old file; the directory is flushed after the rename. Until Commit returns, the old file
// is untouched. A temporary file is left behind only by a real crash between its creation and
// the rename; a company's recovery removes those of its files (LeftoverReplacements).
//
// Every file opened for output (OPEN ... FOR OUTPUT) is written this way.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_name.h"

namespace platform {

class FileReplacement {
 public:
  // Resolves the name and creates the temporary file. Throws Error: 64/71/76 for the name,
  // a planned 'o' fault, 70 when the existing file or the directory cannot be written.
  explicit FileReplacement(std::string_view dos_name);
  ~FileReplacement();  // abandons an uncommitted replacement
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // One write statement (a planned 'w' fault counts it). Output is buffered; an error of the
  // disk throws its mapped number (61 disk full, 57 device error, ...) and fails the
  // replacement: every later Write throws the same number and Commit refuses.
  void Write(std::string_view bytes);
  // Flushes, syncs, renames over the old file (a planned 'r' fault), syncs the directory.
  // After a failure the temporary file is removed and the old file is as it was.
  void Commit();
  // The first half of Commit, for a file to be put in place later: the new contents are
  // written and flushed in the temporary file (the flush gathered by a DeferredSync in
  // scope), the old file is untouched. Commit then only renames and syncs the directory.
  void Prepare();
  // Drops the new contents; the old file stays.
  void Abandon();

  bool failed() const { return failed_number_ != 0; }
  bool finished() const { return !pending_; }
  // Bytes written so far (LOF of a file open for output).
  long long size() const { return written_ + static_cast<long long>(buffer_.size()); }
  const ResolvedName& target() const { return target_; }

 private:
  void FlushBuffer();
  [[noreturn]] void Fail(int error_number, const std::string& detail);
  [[noreturn]] void FailErrno(int errno_value, const std::string& what);

  ResolvedName target_;
  std::string temporary_;
  int fd_ = -1;
  bool pending_ = false;  // the temporary file exists and is not yet renamed
  bool prepared_ = false;  // its contents are flushed (or the flush gathered)
  int failed_number_ = 0;
  long long written_ = 0;
  std::string buffer_;
};

// The temporary files that crashed replacements left of the files a DOS pattern matches
// ("B:G-ACME.*" for a company's files): their paths, sorted. Only a regular file or a symbolic
// link is one (a replacement makes nothing else); the temporary file of a replacement this
// process has under way is none of them.
std::vector<std::string> LeftoverReplacements(std::string_view dos_pattern);
// Removes those (a link as a name, never what it points to), and syncs the directory when it
// removed any. Returns how many it removed. Several patterns read each drive's directory once.
int RemoveLeftoverReplacements(std::string_view dos_pattern);
int RemoveLeftoverReplacements(std::initializer_list<std::string_view> dos_patterns);
// What else has a temporary file's name there (a directory, a FIFO, a device): no replacement
// made it, so nothing removes it; their paths, sorted, for someone to look at.
std::vector<std::string> StrayReplacementNames(std::string_view dos_pattern);

// The whole file at once: FileReplacement, one Write, Commit. A file that holds exactly these
// bytes already is left as it is (no new file, no flush), after the same checks that it could
// be replaced (70 on a write-protected disk).
void ReplaceFile(std::string_view dos_name, std::string_view bytes);

// fsync of a directory (after a rename or the creation of a file in it).
void SyncDirectory(const std::string& directory);

// Flushes gathered, for a set of files that count only once all of them are on the disk (the
// conversion's temporary company, a group of renames). While a DeferredSync is in scope, the
// flushes that whole-file replacements, SyncFile, NAME and KILL make of a file or a directory
// are not made but noted, and Commit makes each of them once: the files first, then the
// directories. Until then a crash may leave any of those files short or their names not yet
// on the disk, so nothing may count on them before the Commit. A DeferredSync inside another
// one leaves the gathering to the outer one. Ending the scope without Commit commits too, and
// a failure then is not reported (after an error that is already being reported).
class DeferredSync {
 public:
  DeferredSync();
  ~DeferredSync();
  DeferredSync(const DeferredSync&) = delete;
  DeferredSync& operator=(const DeferredSync&) = delete;
  // Throws the mapped errno of a flush that fails; a file gone since needs none.
  void Commit();

 private:
  bool owner_ = false;
};

// For the file layer: true (and the file noted) when a DeferredSync gathers flushes. `fd`, when
// the caller has the file open, has its writing to the disk started now (a request only: the
// flush is still made at the Commit).
bool DeferFileSync(const std::string& path, int fd = -1);

}  // namespace platform
