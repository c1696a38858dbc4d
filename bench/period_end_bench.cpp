// `zaltool post` and `zaltool close-period` of a period of 100,000 journal entries, against
// `zaltool export` of the same company, and their peak memory.
//
//   The rich demo company with 100,000 entries of six kinds booked through the journal writer
//   into its first period. Each round starts from a fresh copy of that company: the export runs
//   as the real program (its journal to a file), then post, then close-period, each a program
//   of its own. Five rounds after one not counted.
//   Goals: post / export <= 2.5 (both read the period once; the post makes each entry's postings
//   twice, for the sums and through the one problem rule, and commits with its flushes, but
//   writes no journal); close-period / export <= 1.0 (it copies the journal files, 7 MiB here,
//   into one commit); the peak resident memory of the post <= 16 MiB (it streams the journal
//   batch file), of the close <= 64 MiB (it holds the moved journal files a few times over).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/mixed_entries.h"
#include "bench/process_run.h"
#include "common/journal_file.h"
#include "common/status_files.h"
#include "tools/company_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 100000;
constexpr int kRounds = 5;

}  // namespace

int main() {
  const std::string post_figure = "post of a period of 100,000 entries / its export";
  const std::string close_figure = "close-period after it / the export";
  char dir_template[] = "/tmp/zal-period-bench.XXXXXX";
  const char* dir = ::mkdtemp(dir_template);
  if (dir == nullptr) {
    bench::Unmeasured(post_figure, "no temporary directory", "<= 2.5x");
    return 0;
  }
  const fs::path base = fs::path(dir) / "base", work = fs::path(dir) / "work";
  fs::create_directory(base);
  const std::string zaltool = std::string(ZAL_BINARY_DIR) + "/bin/zaltool";
  const std::string make = zaltool + " new " + ZAL_SOURCE_DIR + "/demo/acmehw.company " + base.string() + " > /dev/null";
  if (std::system(make.c_str()) != 0) {
    bench::Unmeasured(post_figure, "zaltool new failed", "<= 2.5x");
    return 0;
  }
  // Booked by a child of its own: the programs measured are forked from this process, and the
  // peak memory of a child counts its image before the exec.
  const pid_t booking = ::fork();
  if (booking == 0) {
    const common::Company company = tools::UseCompanyDirectory(base.string(), "ACMEHW");
    const common::PrimaryStatus s = common::ReadStatus(company);
    common::SecondaryStatus s2;
    if (common::ReadStatus2(company, s2) != 0) ::_exit(1);
    for (int i = 0; i < kEntries; ++i) bench::BookMixedEntry(company, s2, i, 1, "period end bench");
    common::CloseJournal();
    common::CommitStatus(company, s, s2);
    ::_exit(0);
  }
  int booked = -1;
  if (booking < 0 || ::waitpid(booking, &booked, 0) != booking || !WIFEXITED(booked) || WEXITSTATUS(booked) != 0) {
    bench::Unmeasured(post_figure, "the entries could not be booked", "<= 2.5x");
    return 0;
  }

  std::vector<double> post_ratio, close_ratio, posts, closes, exports;
  long peak_post = 0, peak_close = 0;
  bool ran = true;
  const fs::path out = fs::path(dir) / "out";
  for (int round = 0; round <= kRounds; ++round) {
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::copy(base, work, fs::copy_options::recursive);
    const bench::ProcessRun e = bench::RunProcess({zaltool, "export", work.string(), "ACMEHW"}, out);
    const bench::ProcessRun p = bench::RunProcess({zaltool, "post", work.string(), "ACMEHW"}, out);
    const bench::ProcessRun c = bench::RunProcess({zaltool, "close-period", work.string(), "ACMEHW"}, out);
    ran = ran && e.ran && p.ran && c.ran;
    if (round == 0) continue;
    exports.push_back(e.seconds);
    posts.push_back(p.seconds);
    closes.push_back(c.seconds);
    post_ratio.push_back(p.seconds / e.seconds);
    close_ratio.push_back(c.seconds / e.seconds);
    peak_post = std::max(peak_post, p.peak_kib);
    peak_close = std::max(peak_close, c.peak_kib);
  }
  if (!ran) {
    bench::Unmeasured(post_figure, "the export, post or close-period failed", "<= 2.5x");
  } else {
    bench::Row(post_figure,
               bench::RatioText(post_ratio) + ", " + bench::TimeText(bench::Median(posts)) + " vs " +
                   bench::TimeText(bench::Median(exports)),
               "<= 2.5x", bench::Median(post_ratio) <= 2.5);
    bench::Row(close_figure, bench::RatioText(close_ratio) + ", " + bench::TimeText(bench::Median(closes)), "<= 1.0x",
               bench::Median(close_ratio) <= 1.0);
    // A child's peak counts its image before the exec, a copy of this process: the peaks are
    // taken once more through time(1), whose own image is small.
    if (bench::Installed("/usr/bin/time")) {
      for (const auto& [command, peak] : {std::pair<const char*, long*>{"post", &peak_post}, {"close-period", &peak_close}}) {
        std::error_code gone;
        fs::remove_all(work, gone);
        fs::copy(base, work, fs::copy_options::recursive);
        if (std::string(command) == "close-period") bench::RunProcess({zaltool, "post", work.string(), "ACMEHW"}, out);
        const fs::path kib = fs::path(dir) / "kib";
        bench::RunProcess({"/usr/bin/time", "-f", "%M", "-o", kib.string(), zaltool, command, work.string(), "ACMEHW"}, out);
        std::ifstream in(kib);
        in >> *peak;
      }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MiB", peak_post / 1024.0);
    bench::Row("peak memory of that post", text, "<= 16 MiB", peak_post <= 16 * 1024);
    std::snprintf(text, sizeof text, "%.1f MiB", peak_close / 1024.0);
    bench::Row("peak memory of that close-period", text, "<= 64 MiB", peak_close <= 64 * 1024);
  }
  std::error_code ec;
  if (std::getenv("ZAL_BENCH_KEEP") == nullptr) fs::remove_all(dir, ec);
  else std::printf("kept in %s\n", dir);
  return 0;
}
