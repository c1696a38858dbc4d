// Closing a full batch of the cash journals against the physical floor:
//
//   close:  41 disbursements with 100 distribution lines between them, each with a
//           28-character payee, written by WriteBatch (every entry to the journal batch file,
//           the status commit of both status files), against writing the same journal file,
//           ".S" and ".S2" once each with one write and one fsync each, and one fsync of their
//           directory. The two in turn, the ratio round by round.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "cash_journals/batch_store.h"
#include "cash_journals/batch_writer.h"
#include "cash_journals/journals.h"
#include "cash_journals/till_state.h"
#include "common/company_config.h"
#include "common/frame.h"
#include "common/journal_file.h"
#include "common/status_files.h"
#include "tests/harness/test_machine.h"

using namespace bench;

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::string dir;  // the data drive's directory

void WriteWhole(const std::string& path, const std::string& bytes, bool sync) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::fprintf(stderr, "close bench: cannot write %s\n", path.c_str());
    std::exit(1);
  }
  if (sync) ::fsync(fd);
  ::close(fd);
}

std::string ReadWhole(const std::string& path) {
  std::string s;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
  }
  return s;
}

common::PrimaryStatus status0;
common::SecondaryStatus status2_0;

void FreshCompany() {
  ::unlink((dir + "/G-BENCH1.J1").c_str());
  WriteWhole(dir + "/G-BENCH1.S", common::StatusFileText(status0), false);
  WriteWhole(dir + "/G-BENCH1.S2", common::Status2FileText(status2_0), false);
}

// A full batch: 41 entries, 100 lines (18 of three lines, 23 of two).
cash_journals::TillState FullBatch() {
  cash_journals::TillState s;
  s.setup.command = cash_journals::kCashDisbursements;
  s.setup.checkbook = 1;
  s.status = status0;
  s.status2 = status2_0;
  s.periods = common::PeriodTableOf(s.status2);
  cash_journals::ClearBatch(s.batch);
  for (int i = 0; i < cash_journals::kMaxEntries; ++i) {
    cash_journals::StoredEntry e;
    e.date = static_cast<float>(850101 + i % 28);
    e.reference = std::to_string(1000 + i);
    e.reference.resize(8, ' ');
    e.name_code = 1234.2f;
    e.name_text = "PAYEE NAME OF 28 CHARACTERS.";
    std::vector<cash_journals::PoolLine> lines = {{-2100, 1000.0 + i}, {5000, 2000.0 + i}};
    if (i < 18) lines.push_back({6000, 300.0 + i});
    if (!cash_journals::StoreEntry(s.batch, i, e, lines, {})) {
      std::fprintf(stderr, "close bench: the batch does not take entry %d\n", i + 1);
      std::exit(1);
    }
  }
  if (s.batch.LinesUsed() != cash_journals::kLinePool) std::exit(1);
  return s;
}

double Close() {
  FreshCompany();
  cash_journals::TillState s = FullBatch();
  const auto start = Clock::now();
  if (cash_journals::WriteBatch(s) != cash_journals::BatchWritten::kBooked) {
    std::fprintf(stderr, "close bench: the batch was not booked\n");
    std::exit(1);
  }
  return Seconds(start);
}

// The same three files' final bytes, each written once and synced, and the directory synced.
double Floor(const std::string& journal, const std::string& s, const std::string& s2) {
  FreshCompany();
  const auto start = Clock::now();
  WriteWhole(dir + "/G-BENCH1.J1", journal, true);
  WriteWhole(dir + "/G-BENCH1.S", s, true);
  WriteWhole(dir + "/G-BENCH1.S2", s2, true);
  const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ::fsync(d);
  ::close(d);
  return Seconds(start);
}

}  // namespace

int main() {
  testing_support::TestMachineOptions o;
  o.company = "BENCH1";
  o.data_drive = 'B';
  testing_support::TestMachine machine(o);
  machine.SetCurrentCommand(0, cash_journals::kCashDisbursements, 1);
  if (!common::StartProgram(common::kCashJournals)) return 1;
  dir = machine.DriveDirectory('B');

  status0.StatusValue[0] = 9;
  status0.SectionStart = {1, 2, 2, 2, 2, 2, 2, 2};
  status2_0 = common::NewSecondaryStatus();
  status2_0.MultiplePeriods = -1;
  status2_0.OpenPeriods = 1;
  status2_0.PeriodStart[1] = 850101;
  status2_0.PeriodEnd[1] = 850131;

  // What a close leaves: the floor writes exactly these bytes.
  Close();
  const std::string journal = ReadWhole(dir + "/G-BENCH1.J1");
  const std::string s = ReadWhole(dir + "/G-BENCH1.S");
  const std::string s2 = ReadWhole(dir + "/G-BENCH1.S2");
  if (journal.size() != 17u * (41 * 3 + 100)) {
    std::fprintf(stderr, "close bench: %zu journal bytes\n", journal.size());
    return 1;
  }

  const Pairs p = Alternate(15, Close, [&] { return Floor(journal, s, s2); });
  const double ratio = Median(p.ratio);
  Row("closing a full batch (41 entries, 100 lines) vs 3 files written once",
      RatioText(p.ratio) + " (" + TimeText(Median(p.a)) + " vs " + TimeText(Median(p.b)) + ")", "<= 3x", ratio <= 3.0);
  return 0;
}
