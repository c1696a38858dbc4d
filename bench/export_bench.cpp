// `zaltool export` of a company with 100,000 journal entries against `ledger bal` reading the
// exported journal, and the export's peak memory.
//
//   The rich demo company with 100,000 entries booked through the journal writer across its
//   three periods: general journal entries on a customer, cash register days, checks to
//   vendors, receipts from customers, invoices and merchandise purchased. The export runs as
//   the real program, its journal written to a file; `ledger -f FILE bal` then reads that file.
//   The two run in turn, five rounds after one not counted.
//   Goals: export / ledger <= 0.25; the export's peak resident memory <= 16 MiB (it streams
//   the journal batch files).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/mixed_entries.h"
#include "bench/process_run.h"
#include "common/journal_file.h"
#include "common/status_files.h"
#include "tools/company_directory.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kRounds = 5;

}  // namespace

int main() {
  const std::string figure = "export of 100,000 entries / ledger bal reading the export";
  const std::string memory = "peak memory of that export";
  char dir_template[] = "/tmp/zal-export-bench.XXXXXX";
  const char* dir = ::mkdtemp(dir_template);
  if (dir == nullptr) {
    bench::Unmeasured(figure, "no temporary directory", "<= 0.25x");
    return 0;
  }
  const std::string zaltool = std::string(ZAL_BINARY_DIR) + "/bin/zaltool";
  const std::string make = zaltool + " new " + ZAL_SOURCE_DIR + "/demo/acmehw.company " + dir + " > /dev/null";
  if (std::system(make.c_str()) != 0) {
    bench::Unmeasured(figure, "zaltool new failed", "<= 0.25x");
    return 0;
  }
  const common::Company company = tools::UseCompanyDirectory(dir, "ACMEHW");
  const common::PrimaryStatus s = common::ReadStatus(company);
  common::SecondaryStatus s2;
  if (common::ReadStatus2(company, s2) != 0) return 0;
  for (int i = 0; i < kEntries; ++i) bench::BookMixedEntry(company, s2, i, 3, "export bench");
  common::CloseJournal();
  common::CommitStatus(company, s, s2);

  const std::filesystem::path journal = std::filesystem::path(dir) / "ACMEHW.journal";
  const std::filesystem::path ignored = std::filesystem::path(dir) / "ledger.out";
  long peak_kib = 0;
  bool ran = true;
  auto exporting = [&] {
    const bench::ProcessRun r = bench::RunProcess({zaltool, "export", dir, "ACMEHW"}, journal);
    ran = ran && r.ran;
    if (r.peak_kib > peak_kib) peak_kib = r.peak_kib;
    return r.seconds;
  };
  if (!bench::Installed("ledger")) {
    exporting();
    bench::Unmeasured(figure, "ledger not installed", "<= 0.25x");
  } else {
    auto reading = [&] {
      const bench::ProcessRun r = bench::RunProcess({"ledger", "-f", journal.string(), "bal"}, ignored);
      ran = ran && r.ran;
      return r.seconds;
    };
    const bench::Pairs p = bench::Alternate(kRounds, exporting, reading);
    if (!ran) {
      bench::Unmeasured(figure, "the export or ledger failed", "<= 0.25x");
    } else {
      bench::Row(figure,
                 bench::RatioText(p.ratio) + ", " + bench::TimeText(bench::Median(p.a)) + " vs " +
                     bench::TimeText(bench::Median(p.b)),
                 "<= 0.25x", bench::Median(p.ratio) <= 0.25);
    }
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.1f MiB", peak_kib / 1024.0);
  if (ran) bench::Row(memory, text, "<= 16 MiB", peak_kib <= 16 * 1024);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
