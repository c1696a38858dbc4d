#pragma once
// For tests: every change the file layer makes on the disk, in the order it makes it, while a
// log is kept: files created, bytes written, files cut, renames, deletions, and the flushes of
// files and directories. A crash of the machine keeps only what was flushed (and, of the rest,
// any part), so from this log a test can build every state the disk may be left in after a
// power cut at any point, and run the recovery on each (tests/harness/crash_states.h). The
// order of the flushes alone is the flush log (Flushes). Not kept by default: the file layer
// then only asks OperationLogKept().
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class OperationKind {
  kCreate,          // path: a new, empty file
  kWrite,           // path, offset, bytes
  kCut,             // path, offset: the new length (a file is only ever cut shorter here)
  kFlush,           // path: the file's bytes and length are on the disk
  kRename,          // path to `to`, replacing what `to` named
  kDelete,          // path
  kFlushDirectory,  // path: a directory; its names as they are now are on the disk
};

struct Operation {
  OperationKind kind = OperationKind::kWrite;
  std::string path;      // host path
  std::string to;        // kRename: the new name. kFlush of a replacement's temporary file:
                         // the name it is about to be renamed to
  long long offset = 0;  // kWrite: where the bytes go; kCut: the length
  std::string bytes;     // kWrite
};

// Starts a new log (dropping what an earlier one held).
void StartOperationLog();
// Ends the log and returns its operations.
std::vector<Operation> TakeOperationLog();
bool OperationLogKept();

// The flushes of a log, in order: a directory's, or a file's under the name it has (or is about
// to have, for a replacement).
struct Flush {
  bool directory = false;
  std::string path;
};
std::vector<Flush> Flushes(const std::vector<Operation>& log);

// For the file layer: an operation that has just been made (a flush also when the file system
// cannot make it and says so harmlessly, as some do for a directory).
void NoteCreate(const std::string& path);
void NoteWrite(const std::string& path, long long offset, const void* bytes, size_t size);
void NoteCut(const std::string& path, long long length);
void NoteFlush(const std::string& path, const std::string& future_name = {});
void NoteRename(const std::string& from, const std::string& to);
void NoteDelete(const std::string& path);
void NoteFlushDirectory(const std::string& directory);

}  // namespace platform
