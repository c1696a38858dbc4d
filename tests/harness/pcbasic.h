#pragma once
// An independent BASIC interpreter (Debian's python3-pcbasic) for cross-checking our file
// formats: a test runs a small BASIC program on a drive of its own, with the files it hands in,
// and gets back every file the program left there and what it printed.
//
//   auto run = RunBasic("10 OPEN \"O\",#1,\"OUT.TXT\"\n20 PRINT #1, 1/3\n30 CLOSE\n");
//   run.files["OUT.TXT"] == " .3333334 \r\n\x1a"
//
// Tests that need it start with `if (!PcbasicAvailable()) GTEST_SKIP() << kPcbasicMissing;`.
// The interpreter is looked up as "pcbasic" on PATH, or named by the environment variable
// ZAL_PCBASIC. Each run gets a fresh temporary directory (the interpreter's own settings go
// there too, never to the home directory) that is removed afterwards.
#include <map>
#include <string>
#include <string_view>

namespace testing_support {

// File name as the program wrote it (DOS names, upper case as written) -> the file's bytes.
using BasicFiles = std::map<std::string, std::string>;

struct BasicRun {
  BasicFiles files;     // every file on the drive after the run, the program file excepted
  std::string console;  // the screen output, the interpreter's error messages included
};

inline constexpr const char* kPcbasicMissing =
    "the BASIC interpreter for the cross-checks is not installed: apt-get install python3-pcbasic";

bool PcbasicAvailable();

// Runs the program (numbered lines, separated by "\n" or "\r\n"; a closing SYSTEM is not needed)
// with `files_in` on its current drive, at most 15 files open and records up to 1024 bytes.
// Throws std::runtime_error when the interpreter is missing, crashes or runs over
// `timeout_seconds`.
BasicRun RunBasic(std::string_view program_text, const BasicFiles& files_in = {}, int timeout_seconds = 120);

}  // namespace testing_support
