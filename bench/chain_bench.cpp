// The hand-over: N chains by ChainTo between two program files of a program built as the
// system's programs are, against the same number of execv calls of a static C program that
// starts itself again. Both are whole processes started by this one, measured in turn; the
// ratio of their times round by round, and beside it what the kernel counted of each: the
// processor time (which a busy machine's waits for a processor leave out) and the page faults
// of a hop. The image lies in memory, as the launcher makes it.
//
//   chain_bench [HOPS [ROUNDS]]      defaults 200 hops, 15 rounds
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/counted_run.h"
#include "bench/figures.h"
#include "common/area.h"
#include "tests/harness/test_machine.h"

namespace fs = std::filesystem;

namespace {

const std::string kBin = ZAL_BINARY_DIR;

// What a side of the pairs counted a hop, round by round.
struct Counts {
  std::vector<double> cpu, faults;
  void Add(const bench::CountedRun& r, int runs) {
    cpu.push_back(r.cpu_seconds / runs);
    faults.push_back(static_cast<double>(r.faults) / runs);
  }
};

bench::CountedRun MustRun(const std::vector<std::string>& arguments, const std::string& image) {
  const bench::CountedRun r = bench::RunCounted(arguments, {"ZAL_IMAGE=" + image});
  if (!r.ran) {
    std::fprintf(stderr, "chain bench: %s did not end well\n", arguments[0].c_str());
    std::exit(1);
  }
  return r;
}

std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) r.push_back(b[i] > 0 ? a[i] / b[i] : 0);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int hops = argc > 1 ? std::atoi(argv[1]) : 200;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
  const int runs = hops + 1;  // processes a round starts, the first exec included
  const std::string image = bench::ImageDirectory() + "/zal-chain-bench-" + std::to_string(getpid());
  testing_support::TestMachineOptions o;
  o.image_file = image;
  testing_support::TestMachine machine(o);
  const std::string c = machine.DriveDirectory('C');
  fs::create_symlink(kBin + "/testprog/chainhop", c + "/Q01NXT.EXE");
  fs::create_symlink(kBin + "/testprog/chainhop", c + "/Q01BOOK.EXE");

  Counts chain_counts, floor_counts;
  const auto chain = [&] {
    machine.area().SetWord(common::header::kParameterWords, static_cast<uint16_t>(hops));
    const bench::CountedRun r = MustRun({c + "/Q01NXT.EXE"}, image);
    if (machine.area().Word(common::header::kParameterWords) != 0) {
      std::fprintf(stderr, "chain bench: the chain stopped before its last hand-over\n");
      std::exit(1);
    }
    chain_counts.Add(r, runs);
    return r.seconds;
  };
  const auto floor = [&] {
    const bench::CountedRun r = MustRun({kBin + "/bench/self_exec", std::to_string(hops)}, image);
    floor_counts.Add(r, runs);
    return r.seconds;
  };
  const bench::Pairs p = bench::Alternate(rounds, chain, floor);
  // The warm-up round counted too: drop it.
  for (Counts* k : {&chain_counts, &floor_counts}) {
    k->cpu.erase(k->cpu.begin());
    k->faults.erase(k->faults.begin());
  }

  char measured[96];
  std::snprintf(measured, sizeof measured, "%s (%s vs %s a hop)", bench::RatioText(p.ratio).c_str(),
                bench::TimeText(bench::Median(p.a) / runs).c_str(), bench::TimeText(bench::Median(p.b) / runs).c_str());
  bench::Row("chain hop vs a static program's self-execv", measured, "<= 1.2x", bench::Median(p.ratio) <= 1.2);
  std::snprintf(measured, sizeof measured, "%s (%s vs %s)",
                bench::RatioText(Ratios(chain_counts.cpu, floor_counts.cpu)).c_str(),
                bench::TimeText(bench::Median(chain_counts.cpu)).c_str(), bench::TimeText(bench::Median(floor_counts.cpu)).c_str());
  bench::Note("processor time a hop vs the static program's", measured);
  std::snprintf(measured, sizeof measured, "%.1f against %.1f", bench::Median(chain_counts.faults),
                bench::Median(floor_counts.faults));
  bench::Note("page faults a hop, a program vs the static program", measured);
  fs::remove(image);
  return 0;
}
