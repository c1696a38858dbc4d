// The journal batch writer against the physical floor, and the ledger index search for
// information, in one run:
//
//   journal: 100,000 entries of three lines and a 28-character text (6 records, 102 bytes
//            each) through WriteJournalEntry, CloseJournal and SyncJournalsWritten (the
//            flush the status commit makes of them), against the floor: the same bytes,
//            encoded before the clock starts, written into as many files in writes of 1 MiB,
//            each file flushed once; the two in turn, the ratio round by round. Once with the
//            first half in period 1 and the second in period 2, once with the period changing
//            at every entry.
//   index:   an 8000-slot index saved and loaded into the ledger index block, then 8000
//            FindAccountSlot lookups (every account once, in a shuffled order), against the
//            same lookups in a std::unordered_map (a section whose keys rise is searched by
//            halves, any other scanned).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/figures.h"
#include "common/area.h"
#include "common/journal_file.h"
#include "common/ledger_index.h"
#include "common/status_files.h"
#include "tests/harness/test_machine.h"

using namespace bench;

namespace {

using Clock = std::chrono::steady_clock;

const common::Company kBench{'B', "BENCH1"};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

constexpr int kEntries = 100000;
const std::string kText = "PAYEE NAME OF 28 CHARACTERS.";
static_assert(28 == sizeof("PAYEE NAME OF 28 CHARACTERS.") - 1);

common::SecondaryStatus TwoPeriods() {
  common::SecondaryStatus s = common::NewSecondaryStatus();
  s.MultiplePeriods = -1;
  s.OpenPeriods = 2;
  s.PeriodStart[1] = 850101;
  s.PeriodEnd[1] = 850131;
  s.PeriodStart[2] = 850201;
  s.PeriodEnd[2] = 850228;
  return s;
}

float DateOf(int i, bool alternate) {
  const bool second = alternate ? (i % 2 == 1) : (i >= kEntries / 2);
  return static_cast<float>((second ? 850201 : 850101) + i % 28);
}

// An entry's lines, without an allocation: building the entries is no part of the writer's work.
std::array<common::DistributionLine, 3> LinesOf(int i) {
  return {{{1010, 0, 100.0 * (i % 977) + 1}, {4000, 0, -50.0 * (i % 977)}, {2300, 0, -50.0 * (i % 977) - 1}}};
}

void Remove(const std::string& dir) {
  for (const char* f : {"/G-BENCH1.J1", "/G-BENCH1.J2", "/plain1", "/plain2"}) ::unlink((dir + f).c_str());
}

// Through the batch writer; the batch closed and made durable once at the end.
double Writer(const std::string& dir, bool alternate) {
  Remove(dir);
  common::SecondaryStatus s2 = TwoPeriods();
  // The entries' references are made before the clock starts, as the floor's bytes are.
  std::vector<std::string> references;
  for (int i = 0; i < kEntries; ++i) references.push_back(std::to_string(i));
  const auto start = Clock::now();
  for (int i = 0; i < kEntries; ++i) {
    const auto lines = LinesOf(i);
    const std::string& reference = references[static_cast<size_t>(i)];
    if (common::WriteJournalEntry(kBench, s2, 6, DateOf(i, alternate), reference, lines, kText) != 0) {
      std::fprintf(stderr, "journal bench: the disk is full\n");
      std::exit(1);
    }
  }
  common::CloseJournal();
  common::SyncJournalsWritten(kBench);
  const double t = Seconds(start);
  common::ClearJournalSlotsWritten();
  if (s2.JournalRecords[1] + s2.JournalRecords[2] != 6.0f * kEntries) {
    std::fprintf(stderr, "journal bench: %g records counted, %d expected\n",
                 static_cast<double>(s2.JournalRecords[1] + s2.JournalRecords[2]), 6 * kEntries);
    std::exit(1);
  }
  return t;
}

// The floor: the same records, encoded off the clock, in 1 MiB writes, each file flushed.
double LargeWrites(const std::string& dir, bool alternate) {
  Remove(dir);
  std::string bytes[2];
  for (int i = 0; i < kEntries; ++i) {
    std::string& out = bytes[DateOf(i, alternate) >= 850201 ? 1 : 0];
    for (const auto& r : common::JournalEntryRecords(6, DateOf(i, alternate), std::to_string(i), LinesOf(i), kText))
      out.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  constexpr size_t kChunk = 1 << 20;
  const auto start = Clock::now();
  for (int k = 0; k < 2; ++k) {
    const std::string path = dir + (k == 0 ? "/plain1" : "/plain2");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (size_t at = 0; ok && at < bytes[k].size(); at += kChunk) {
      const size_t n = std::min(kChunk, bytes[k].size() - at);
      ok = ::write(fd, bytes[k].data() + at, n) == static_cast<ssize_t>(n);
    }
    if (!ok || ::fsync(fd) != 0 || ::close(fd) != 0) {
      std::fprintf(stderr, "journal bench: cannot write %s\n", path.c_str());
      std::exit(1);
    }
  }
  return Seconds(start);
}

void JournalBench(const std::string& dir, int rounds) {
  for (bool alternate : {false, true}) {
    const Pairs p = Alternate(
        rounds, [&] { return Writer(dir, alternate); }, [&] { return LargeWrites(dir, alternate); });
    Row(std::string("100k journal entries vs 1 MiB writes, ") + (alternate ? "period changing" : "sorted"),
        RatioText(p.ratio) + " (" + TimeText(Median(p.a)) + " vs " + TimeText(Median(p.b)) + ")", "<= 2x",
        Median(p.ratio) <= 2.0);
  }
  Remove(dir);
}

void IndexBench() {
  using namespace common;
  Area a = Area::Locate();
  a.SetAcctWord(acct::kCapacity, 8000);
  MakeLedgerIndexBlock();
  NewIndex x;
  x.capacity = 8000;
  std::vector<double> accounts;
  for (int i = 0; i < 8000; ++i) accounts.push_back(1000 + i);
  std::mt19937 gen(7);
  std::shuffle(accounts.begin(), accounts.end(), gen);
  for (size_t i = 0; i < accounts.size(); ++i) InsertInNewIndex(x, 0, accounts[i], static_cast<int>(i) + 1);
  SaveNewIndex(kBench, x);
  const SectionStarts sections = SectionStartsOf(x);
  std::shuffle(accounts.begin(), accounts.end(), gen);

  double load = 1e9, search = 1e9, map_time = 1e9;
  long found = 0, map_found = 0;
  for (int k = 0; k < 3; ++k) {
    auto start = Clock::now();
    LoadIndex(kBench);
    load = std::min(load, Seconds(start));
    start = Clock::now();
    found = 0;
    for (double account : accounts) found += FindAccountSlot(sections, 0, account) != 0;
    search = std::min(search, Seconds(start));

    std::unordered_map<int, int> map;
    for (int j = 1; j < sections[1]; ++j) map.emplace(GetIndexSlot(j).SlotKey, j);
    start = Clock::now();
    map_found = 0;
    for (double account : accounts) map_found += map.count(static_cast<int>(2 * account));
    map_time = std::min(map_time, Seconds(start));
  }
  if (found != 8000 || map_found != 8000) {
    std::fprintf(stderr, "index bench: found %ld and %ld of 8000\n", found, map_found);
    std::exit(1);
  }
  char measured[120];
  std::snprintf(measured, sizeof measured, "%.0fx (%s for 8000, a hash map %s; load %s)", search / map_time,
                TimeText(search).c_str(), TimeText(map_time).c_str(), TimeText(load).c_str());
  Note("ledger index search vs a hash map", measured);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  testing_support::TestMachineOptions o;
  o.company = "BENCH1";
  testing_support::TestMachine machine(o);
  JournalBench(machine.DriveDirectory('B'), rounds);
  IndexBench();
  return 0;
}
