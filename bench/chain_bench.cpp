// The hand-over: N chains by ChainTo between two program files of a program built as the
// system's programs are, against the same number of execv calls of a static C program that
// starts itself again. Both are whole processes started by this one, measured in turn.
//
//   chain_bench [HOPS [ROUNDS]]      defaults 200 hops, 9 rounds
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/figures.h"
#include "common/area.h"
#include "tests/harness/test_machine.h"

namespace fs = std::filesystem;

namespace {

const std::string kBin = ZAL_BINARY_DIR;

// Runs a program with the machine image named, standard input and output on /dev/null, and
// waits for it; returns the seconds from fork to reaping.
double RunToEnd(const std::string& path, const std::string& argument, const std::string& image) {
  const double start = bench::Now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("ZAL_IMAGE", image.c_str(), 1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    if (argument.empty()) execl(path.c_str(), path.c_str(), nullptr);
    else execl(path.c_str(), path.c_str(), argument.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = bench::Now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "chain bench: %s ended with status %d\n", path.c_str(), status);
    std::exit(1);
  }
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int hops = argc > 1 ? std::atoi(argv[1]) : 200;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 9;
  const std::string image = "/tmp/zal-chain-bench-" + std::to_string(getpid());
  testing_support::TestMachineOptions o;
  o.image_file = image;
  testing_support::TestMachine machine(o);
  const std::string c = machine.DriveDirectory('C');
  fs::create_symlink(kBin + "/testprog/chainhop", c + "/Q01NXT.EXE");
  fs::create_symlink(kBin + "/testprog/chainhop", c + "/Q01BOOK.EXE");

  const auto chain = [&] {
    machine.area().SetWord(common::header::kParameterWords, static_cast<uint16_t>(hops));
    const double t = RunToEnd(c + "/Q01NXT.EXE", "", image);
    if (machine.area().Word(common::header::kParameterWords) != 0) {
      std::fprintf(stderr, "chain bench: the chain stopped before its last hand-over\n");
      std::exit(1);
    }
    return t;
  };
  const auto floor = [&] { return RunToEnd(kBin + "/bench/self_exec", std::to_string(hops), image); };
  const bench::Pairs p = bench::Alternate(rounds, chain, floor);

  char measured[96];
  std::snprintf(measured, sizeof measured, "%s (%s vs %s a hop)", bench::RatioText(p.ratio).c_str(),
                bench::TimeText(bench::Median(p.a) / (hops + 1)).c_str(),
                bench::TimeText(bench::Median(p.b) / (hops + 1)).c_str());
  bench::Row("chain hop vs a static program's self-execv", measured, "<= 1.5x", bench::Median(p.ratio) <= 1.5);
  fs::remove(image);
  return 0;
}
