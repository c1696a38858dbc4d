// The import of external entries (command 18) against `ledger` printing a balance report of
// the same entries, the two in turn in one run:
//
//   import   100,000 entries of two to four lines (dates across four open periods, one line in
//            five on a customer, vendor or employee) into a company of 2,000 general ledger
//            accounts, in a process of its own: machine, start of Q01BOOK, ledger index, the
//            'GO', the import and its status commit. The entries in date order, as an export
//            has them, and the same entries shuffled (every entry then tends to fall in another
//            period than the one before it); `ledger` reads the same entries in the same order.
//   memory   the import process's peak resident memory, for 10,000 and for 100,000 entries.
//
// Options: --entries N (default 100000), --rounds N (default 5).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/external_entries.h"
#include "bench/figures.h"
#include "bench/process_run.h"
#include "common/area.h"
#include "common/company_config.h"
#include "common/frame.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/status_files.h"
#include "general_journal/book_state.h"
#include "general_journal/program_start.h"
#include "platform/console.h"
#include "tests/harness/test_machine.h"

namespace fs = std::filesystem;
using namespace bench;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kCompany = "BENCHC";

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string File(const char* extension) { return std::string("G-") + kCompany + extension; }

// The company: configuration, ledger, ledger index, both status files.
void WriteCompany(const fs::path& dir) {
  common::CompanyConfig config;
  config.CompanyName = "Benchmark Company";
  config.PasswordField = "XXXXXX";
  config.ConfigValue[common::config::kSpecified] = 1;
  config.ConfigValue[common::config::kReceivablesControl] = kReceivables;
  config.ConfigValue[common::config::kPayablesControl] = kPayables;
  config.ConfigValue[common::config::kItemCount] = 1;
  config.ConfigValue[common::config::kItemCount + 1] = kWages;
  config.ItemName = {"Wages"};
  WriteBytes(dir / File(".CNF"), common::ConfigFileText(config));

  common::NewIndex index;
  std::string ledger;
  int record = 0;
  auto add = [&](int type, int number) {
    common::LedgerRecord r;
    r.AccountNumber = number;
    r.Name = "Account " + std::to_string(number);
    const auto bytes = common::EncodeLedgerRecord(type, r);
    ledger.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    common::InsertInNewIndex(index, type, number, ++record);
  };
  for (int a = 0; a < kGeneralAccounts; ++a) add(common::kGeneralLedger, 1000 + a);
  for (int c = 1; c <= kCustomers; ++c) add(common::kCustomers, c);
  for (int v = 1; v <= kVendors; ++v) add(common::kVendors, v);
  for (int e = 1; e <= kEmployees; ++e) add(common::kEmployees, e);
  WriteBytes(dir / File(".L"), ledger);
  WriteBytes(dir / File(".X"), common::IndexImage(index.Slots()));

  common::PrimaryStatus s;
  s.StatusValue[0] = 9;
  s.LastEntryNumber() = 0;
  s.SectionStart = common::SectionStartsOf(index);
  WriteBytes(dir / File(".S"), common::StatusFileText(s));
  common::SecondaryStatus s2 = common::NewSecondaryStatus();
  s2.MultiplePeriods = -1;
  s2.OpenPeriods = 4;
  const float starts[5] = {0, 850101, 850401, 850701, 851001};
  const float ends[5] = {0, 850331, 850630, 850930, 851231};
  for (int p = 1; p <= 4; ++p) {
    s2.PeriodStart[p] = starts[p];
    s2.PeriodEnd[p] = ends[p];
  }
  WriteBytes(dir / File(".S2"), common::Status2FileText(s2));
}

// The import in this process: the figures go to standard output as "key=value" words.
int ImportChild(const fs::path& dir, int entries) {
  testing_support::TestMachineOptions o;
  o.company = kCompany;
  o.data_drive = 'B';
  testing_support::TestMachine machine(o);
  for (const char* extension : {".CNF", ".L", ".X", ".S", ".S2", ".EJ"}) {
    fs::rename(dir / File(extension), fs::path(machine.DriveDirectory('B')) / File(extension));
  }
  machine.area().SetAcctWord(common::acct::kCapacity, kCapacity);
  machine.area().SetAcctText(common::acct::kAsOfDate, "12/31/85", 8);
  machine.SetCurrentCommand(0, 18, 0);
  common::StartProgram(common::kGeneralJournal);
  common::MakeLedgerIndexBlock();  // what the menu driver does before the command runs
  common::LoadIndex(common::Frame().company);
  rusage before{};
  getrusage(RUSAGE_SELF, &before);

  machine.Type("GO\r");
  general_journal::BookState state;
  const auto t0 = Clock::now();
  try {
    general_journal::RunCommand(state);
  } catch (const platform::KeyboardExhausted&) {
    std::fprintf(stderr, "the import stopped at a question:\n%s\n", machine.Screen().c_str());
    return 1;
  }
  const auto t1 = Clock::now();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  const bool gone = !machine.FileExists('B', File(".EJ"));
  const float last = common::ParseStatusText(machine.ReadFile('B', File(".S"))).StatusValue[common::kLastEntryNumber];
  if (!gone || last != static_cast<float>(entries)) {
    std::fprintf(stderr, "the import did not book the file: %s\n%s\n", gone ? "" : "file still there",
                 machine.Screen().c_str());
    return 1;
  }
  std::printf("import_seconds=%.3f rss_before_kib=%ld rss_peak_kib=%ld machine=%s\n", Seconds(t0, t1),
              before.ru_maxrss, after.ru_maxrss, fs::path(machine.DriveDirectory('B')).parent_path().c_str());
  // The program ends here; taking the machine's directories away is the benchmark's own work,
  // done by the parent after the clock has stopped.
  std::fflush(nullptr);
  _exit(0);
}

double Figure(const std::string& output, const std::string& key) {
  const size_t at = output.find(key + "=");
  return at == std::string::npos ? -1 : std::atof(output.c_str() + at + key.size() + 1);
}

// The company and its external entries file in `dir`, and the same entries for `ledger`.
void Prepare(const fs::path& dir, int entries, bool in_date_order) {
  fs::create_directories(dir);
  WriteCompany(dir);
  WriteEntries(dir / File(".EJ"), dir / "journal.ledger", entries, in_date_order);
}

struct ImportRun {
  bool ok = false;
  double seconds = 0;          // the whole process
  double import_seconds = 0;   // the command alone
  double rss_before_mib = 0, rss_peak_mib = 0;
};

// One import of the files prepared in `master`, on a copy of them (the import moves them).
ImportRun Import(const fs::path& master, const fs::path& work, int entries) {
  fs::remove_all(work);
  fs::create_directories(work);
  for (const char* extension : {".CNF", ".L", ".X", ".S", ".S2", ".EJ"}) {
    fs::copy_file(master / File(extension), work / File(extension));
  }
  const ProcessRun run =
      RunProcess({"/proc/self/exe", "--import", work.string(), std::to_string(entries)}, work / "out.txt");
  ImportRun r;
  r.ok = run.ran;
  r.seconds = run.seconds;
  r.import_seconds = Figure(run.output, "import_seconds");
  r.rss_before_mib = Figure(run.output, "rss_before_kib") / 1024;
  r.rss_peak_mib = Figure(run.output, "rss_peak_kib") / 1024;
  if (const size_t at = run.output.find("machine="); at != std::string::npos) {
    const std::string machine = run.output.substr(at + 8, run.output.find_first_of(" \n", at) - at - 8);
    if (machine.rfind("/tmp/zal-test-", 0) == 0) fs::remove_all(machine);
  }
  if (!r.ok) {
    std::fprintf(stderr, "import bench: the import failed\n");
    std::exit(1);
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--import") == 0) return ImportChild(argv[2], std::atoi(argv[3]));
  if (argc >= 4 && std::strcmp(argv[1], "--prepare") == 0) {
    // The files of one import in a directory, for a profiler: then --import DIR N. A fifth
    // argument "shuffled" lays the entries out shuffled.
    Prepare(argv[2], std::atoi(argv[3]), !(argc >= 5 && std::strcmp(argv[4], "shuffled") == 0));
    return 0;
  }
  int entries = 100000, rounds = 5;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--entries") == 0) entries = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);
  }
  char pattern[] = "/tmp/zal-import-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = pattern;
  const std::string small_entries = std::to_string(entries / 10);
  const std::string all_entries = std::to_string(entries);

  for (bool in_date_order : {true, false}) {
    const fs::path master = root / (in_date_order ? "sorted" : "shuffled");
    Prepare(master, entries, in_date_order);
    const std::string figure = "import of " + all_entries + " entries vs ledger bal, " +
                               (in_date_order ? "in date order" : "shuffled");
    if (!Installed("ledger")) {
      Unmeasured(figure, "ledger not installed (tools/install-deps.sh)", "<= 0.1x");
      continue;
    }
    std::vector<double> import_only;
    const auto import = [&] {
      const ImportRun r = Import(master, root / "work", entries);
      import_only.push_back(r.import_seconds);
      return r.seconds;
    };
    const auto ledger = [&] {
      const ProcessRun r = RunProcess({"ledger", "-f", (master / "journal.ledger").string(), "bal"}, root / "ledger.txt");
      if (!r.ran) {
        std::fprintf(stderr, "import bench: ledger failed on the journal\n");
        std::exit(1);
      }
      return r.seconds;
    };
    const Pairs p = Alternate(rounds, import, ledger);
    Row(figure,
        RatioText(p.ratio) + " (" + TimeText(Median(p.a)) + " vs " + TimeText(Median(p.b)) + ")", "<= 0.1x",
        Median(p.ratio) <= 0.10);
    Note("  of which the command itself", TimeText(Median(import_only)));
  }

  const fs::path small_master = root / "small";
  Prepare(small_master, entries / 10, true);
  const ImportRun small = Import(small_master, root / "work", entries / 10);
  const ImportRun big = Import(root / "sorted", root / "work", entries);
  char measured[96];
  std::snprintf(measured, sizeof measured, "%.1f MiB for %s entries, %.1f MiB for %s", small.rss_peak_mib,
                small_entries.c_str(), big.rss_peak_mib, all_entries.c_str());
  Row("peak memory of the import", measured, "<= 16 MiB", big.rss_peak_mib <= 16 && small.rss_peak_mib <= 16);
  fs::remove_all(root);
  return 0;
}
