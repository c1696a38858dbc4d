// `zaltool export` of a company with 100,000 journal entries against `ledger bal` reading the
// exported journal, and the export's peak memory.
//
//   The rich demo company with 100,000 entries booked through the journal writer across its
//   three periods: general journal entries on a customer, cash register days, checks to
//   vendors, receipts from customers, invoices and merchandise purchased. The export runs as
//   the real program, its journal written to a file; then `ledger -f FILE bal` reads that file.
//   Each is run three times and the fastest run counts.
//   Targets: export / ledger <= 0.25; the export's peak resident memory <= 16 MiB (it streams
//   the journal batch files).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/journal_file.h"
#include "common/status_files.h"
#include "platform/machine_image.h"
#include "tools/tool_machine.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEntries = 100000;

struct Run {
  double seconds = -1;
  long peak_kib = 0;
  int status = -1;
};

// Runs argv with standard output into `out` (a path) and standard error to /dev/null.
Run Spawn(const std::vector<std::string>& argv, const std::string& out) {
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int n = ::open("/dev/null", O_WRONLY);
    if (o < 0 || n < 0) ::_exit(126);
    ::dup2(o, 1);
    ::dup2(n, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  Run r;
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return r;
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  r.peak_kib = usage.ru_maxrss;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

Run Fastest(const std::vector<std::string>& argv, const std::string& out) {
  Run best;
  for (int i = 0; i < 3; ++i) {
    const Run r = Spawn(argv, out);
    if (r.status != 0) return r;
    if (best.seconds < 0 || r.seconds < best.seconds) best.seconds = r.seconds;
    if (r.peak_kib > best.peak_kib) best.peak_kib = r.peak_kib;
    best.status = 0;
  }
  return best;
}

// Entry i: one of six kinds, dated in one of the three periods.
void Book(common::SecondaryStatus& s2, int i) {
  const float date = static_cast<float>(850101 + (i % 3) * 100 + i % 28);
  const double a = 100.0 * (i % 977) + 1;
  using L = std::vector<common::DistributionLine>;
  int status = 0;
  switch (i % 6) {
    case 0:
      status = common::WriteJournalEntry(s2, 6, date, std::to_string(121 + i), L{{1200, 104, a}, {4010, 0, -a}},
                                         "Credit sale, job 85-120\x14Second line of it\x14");
      break;
    case 1:
      status = common::WriteJournalEntry(s2, 5, date, "", L{{1, 0, -a}, {3, 0, -1}, {7, 0, a + 1}}, "");
      break;
    case 2:
      status = common::WriteJournalEntry(s2, 0x11, date, std::to_string(1501 + i % 90000),
                                         L{{-2000, 201, a}, {-5900, 201, -1}, {6700, 0, 100}}, "Allied Fasteners");
      break;
    case 3:
      status = common::WriteJournalEntry(s2, 0x22, date, std::string(8, '\0'), L{{-1200, 106, -a}}, "Garcia Builders");
      break;
    case 4:
      status = common::WriteJournalEntry(s2, 0x03, date, std::to_string(5001 + i % 90000), L{{-4000, 102, -a}, {-2300, 102, -7}}, "");
      break;
    default:
      status = common::WriteJournalEntry(s2, 0x04, date, "V-" + std::to_string(i % 100000), L{{-5000, 205, a}, {-5100, 205, 250}},
                                         "04/15/85");
      break;
  }
  if (status != 0) {
    std::fprintf(stderr, "export bench: the disk is full\n");
    std::exit(1);
  }
}

}  // namespace

int main() {
  char dir_template[] = "/tmp/zal-export-bench.XXXXXX";
  const char* dir = ::mkdtemp(dir_template);
  if (dir == nullptr) {
    std::perror("export bench: mkdtemp");
    return 1;
  }
  const std::string bin = std::string(ZAL_BINARY_DIR) + "/bin/zaltool";
  const std::string make = bin + " new " + ZAL_SOURCE_DIR + "/demo/acmehw.company " + dir + " > /dev/null";
  if (std::system(make.c_str()) != 0) {
    std::fprintf(stderr, "export bench: %s failed\n", make.c_str());
    return 1;
  }
  tools::UseCompanyDirectory(dir, "ACMEHW");
  const common::PrimaryStatus s = common::ReadStatus();
  common::SecondaryStatus s2;
  if (common::ReadStatus2(s2) != 0) return 1;
  for (int i = 0; i < kEntries; ++i) Book(s2, i);
  common::CloseJournal();
  common::CommitStatus(s, s2);

  const std::string journal = std::string(dir) + "/ACMEHW.journal";
  const Run exported = Fastest({bin, "export", dir, "ACMEHW"}, journal);
  const bool have_ledger = std::system("command -v ledger > /dev/null 2>&1") == 0;
  const Run ledger = have_ledger ? Fastest({"ledger", "-f", journal, "bal"}, "/dev/null") : Run{};
  FILE* f = std::fopen(journal.c_str(), "rb");
  long size = 0;
  if (f != nullptr) {
    std::fseek(f, 0, SEEK_END);
    size = std::ftell(f);
    std::fclose(f);
  }
  std::system(("rm -rf " + std::string(dir)).c_str());

  if (exported.status != 0) {
    std::printf("export: zaltool export failed (exit %d)\n", exported.status);
    return 0;
  }
  std::printf("export: %d entries, %.1f MB of journal in %.3f s; peak memory %.1f MiB (target <= 16 MiB)\n", kEntries,
              size / 1e6, exported.seconds, exported.peak_kib / 1024.0);
  if (!have_ledger) {
    std::printf("export: ledger not installed; the ratio to its read is not measured\n");
  } else if (ledger.status != 0) {
    std::printf("export: ledger bal failed on the export (exit %d)\n", ledger.status);
  } else {
    std::printf("export: ledger bal reads it in %.3f s; export / ledger = %.3f (target <= 0.25)\n", ledger.seconds,
                exported.seconds / ledger.seconds);
  }
  return 0;
}
