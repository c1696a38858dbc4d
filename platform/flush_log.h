#pragma once
// For tests: the flushes the file layer makes to the disk (the fsync of a file, of a
// directory), noted in the order they are made while a log is kept. A crash of the machine
// keeps only what was flushed, so the order of these flushes is what an update that must
// survive one relies on; a test reads it back to check that order. Not kept by default.
#include <string>
#include <vector>

namespace platform {

struct Flush {
  bool directory = false;
  std::string path;  // host path of the file (the name it is renamed to, for a replacement)
};

// Starts a new log (dropping what an earlier one held).
void StartFlushLog();
// Ends the log and returns its flushes.
std::vector<Flush> TakeFlushLog();

// For the file layer: a flush that has just been made (or that the file system cannot make
// and says so harmlessly, as some do for a directory).
void NoteFlush(bool directory, const std::string& path);

}  // namespace platform
