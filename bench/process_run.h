#pragma once
// A whole process as the benchmarks time it: started by fork and exec, reaped by wait4, its
// standard output into a file, standard error discarded, standard input from /dev/null.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/figures.h"

namespace bench {

struct ProcessRun {
  bool ran = false;      // exited with status 0
  double seconds = 0;    // from fork to reaping
  long peak_kib = 0;     // peak resident memory (of the largest image the process ran)
  std::string output;
};

// `environment` entries ("NAME=value") are added to this process's environment for the child.
inline ProcessRun RunProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output,
                             const std::vector<std::string>& environment = {}) {
  ProcessRun r;
  std::fflush(nullptr);  // nothing buffered may be written a second time by the child
  const double start = Now();
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    std::FILE* out = std::freopen(output.c_str(), "w", stdout);
    std::FILE* err = std::freopen("/dev/null", "w", stderr);
    if (out == nullptr || err == nullptr) _exit(126);
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.seconds = Now() - start;
  r.peak_kib = usage.ru_maxrss;
  r.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::ifstream in(output);
  r.output.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

inline bool Installed(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace bench
