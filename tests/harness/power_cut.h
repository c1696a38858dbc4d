#pragma once
// Power cuts, built from the file layer's operation log (platform/operation_log.h): for every
// prefix of an operation on a data drive (every instant a power cut can come), the states the
// drive may be left in, and the recovery run on each.
//
// The disk keeps what was flushed. Of what was not: a file's bytes (writes and cuts since its
// last flush) may or may not be there, and a name change (a file created, renamed or deleted
// since its directory's last flush) may or may not have happened, each independently. The
// states built for a prefix are the combinations of
//   data:  none of the unflushed bytes, all of them, and each file's alone;
//   names: none of the unflushed name changes, all of them, each one alone, and all but one.
// The bounded sample (`make test`) takes data none/all with names none/all; the whole set
// (`make powercut`, or ZAL_POWER_CUT=all) takes every combination.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/operation_log.h"

namespace testing_support {

// The regular files of a directory: name -> bytes.
using DirectoryImage = std::map<std::string, std::string>;
DirectoryImage ReadDirectoryImage(const std::string& directory);
// Makes the directory hold exactly these files (every other regular file in it is removed).
void LayDirectoryImage(const std::string& directory, const DirectoryImage& files);

struct CrashState {
  size_t prefix = 0;    // the operations done when the power went
  std::string variant;  // which of the unflushed changes reached the disk
  DirectoryImage files;
};

// The states a power cut may leave `directory` in (holding `start` when the log began), for
// every prefix of `log`; operations outside the directory are left out. Identical states are
// given once (the first prefix and variant that makes each).
std::vector<CrashState> PowerCutStates(const std::string& directory, const DirectoryImage& start,
                                       const std::vector<platform::Operation>& log, bool whole_set,
                                       size_t* combinations = nullptr);

// Whether the whole set is asked for (ZAL_POWER_CUT=all).
bool WholePowerCutSet();

struct PowerCutCase {
  std::string directory;       // the data drive's directory
  DirectoryImage before;       // the drive before the operation began
  DirectoryImage after;        // and once it had ended
  std::vector<platform::Operation> log;
  // Opens the company as a program does (run in a child process, on each state laid out).
  std::function<void()> recover;
  // The company tool's check of the company: its problems.
  std::function<std::vector<std::string>()> check;
  // Two drives that differ only in what this says is the same (default: no difference but
  // the lock file, and an empty journal batch file or none).
  std::function<DirectoryImage(const DirectoryImage&)> normalise;
};

struct PowerCutResult {
  size_t combinations = 0;  // prefix and variant combinations built
  size_t states = 0;        // distinct drives among them, each recovered and checked
  size_t sound = 0;         // of those, recovered to the drive before or after, checked clean
  std::vector<std::string> faults;  // what was wrong with the others (the first few)
};
PowerCutResult CheckPowerCuts(const PowerCutCase& c);

// The lock file is no data; an empty journal batch file counts what none counts.
DirectoryImage NormalisedDrive(const DirectoryImage& files);

}  // namespace testing_support
