#pragma once
// A whole process with the kernel's counts of what it cost: the wall clock from fork to
// reaping, and the processor time and page faults the kernel charged it (wait4), through every
// exec in place. The processor time leaves out the waits for a processor that a shared
// machine adds to the wall clock.
//
// Standard input and output go to /dev/null (stderr stays, so a failed start says why).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/figures.h"

namespace bench {

struct CountedRun {
  bool ran = false;          // exited with status 0
  double seconds = 0;        // fork to reaping
  double cpu_seconds = 0;    // user and system time
  long faults = 0;           // minor and major page faults
};

// Runs `arguments` (argv[0] a path) with `environment` entries ("NAME=value") added.
inline CountedRun RunCounted(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
  CountedRun r;
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const double start = Now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) return r;
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  r.seconds = Now() - start;
  r.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  r.faults = usage.ru_minflt + usage.ru_majflt;
  r.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

}  // namespace bench
