// The import of external entries (command 18), measured side by side in one run against two
// plain-text accounting programs reading the same entries and printing a balance report:
//
//   import   100,000 entries of two to four lines (dates across four open periods, one line in
//            five on a customer, vendor or employee) into a company of 2,000 general ledger
//            accounts, in a process of its own: machine, start of Q01BOOK, ledger index, the
//            'GO', the import and its status commit. Target: no slower than `ledger`
//            (ratio <= 1.0). The entries are in date order, as an export is; the same number
//            with the dates shuffled is shown beside it.
//   memory   the import process's peak resident memory, for 10,000 and for 100,000 entries.
//            Target: <= 16 MiB whatever the file's size.
//
// The same entries are written as a journal in the plain-text format both `ledger` and
// `hledger` read; each is timed printing its balance report. Either missing is reported and
// skipped. Options: --entries N (default 100000).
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
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kGeneralAccounts = 2000;  // 1000 .. 2999
constexpr int kCustomers = 200;
constexpr int kVendors = 100;
constexpr int kEmployees = 50;
constexpr int kReceivables = 1200;
constexpr int kPayables = 2100;
constexpr int kWages = 1300;
constexpr int kCapacity = kGeneralAccounts + kCustomers + kVendors + kEmployees + 10;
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
  WriteBytes(dir / File(".X"), common::IndexImage(std::span(index.slots.data(), index.slots.size())));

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

std::string Units(long long cents) {
  char text[40];
  const long long a = cents < 0 ? -cents : cents;
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", a / 100, a % 100);
  return text;
}

// The external entries file and the same entries as a plain-text journal, written as they
// are generated (neither is ever held whole).
// In date order, as another accounting program exports them, or shuffled (every entry then
// tends to fall in another period than the one before, and the journal writer changes files).
void WriteEntries(const fs::path& ej_path, const fs::path& journal_path, int entries, bool in_date_order = true) {
  std::ofstream ej(ej_path, std::ios::binary);
  std::ofstream journal(journal_path, std::ios::binary);
  std::mt19937 random(1985);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::string e, j;
  for (int n = 1; n <= entries; ++n) {
    int month = pick(1, 12), day = pick(1, 28);
    if (in_date_order) {
      const long long k = static_cast<long long>(n - 1) * 12 * 28 / entries;
      month = static_cast<int>(k / 28) + 1;
      day = static_cast<int>(k % 28) + 1;
    }
    const int lines = pick(2, 4), texts = pick(0, 2);
    e.clear();
    j.clear();
    e += std::to_string(month) + "\r\n" + std::to_string(day) + "\r\n85\r\n" + std::to_string(lines) + "\r\n" +
         std::to_string(texts) + "\r\n";
    char date[16];
    std::snprintf(date, sizeof date, "1985/%02d/%02d", month, day);
    j += std::string(date) + " (" + std::to_string(n) + ") External Entry\n";
    long long balance = 0;
    for (int l = 0; l < lines; ++l) {
      int account = 1000 + pick(0, kGeneralAccounts - 1);
      std::string subsidiary = "0";
      std::string name = "a" + std::to_string(account);
      if (pick(1, 5) == 1) {
        static const int controls[3] = {kReceivables, kPayables, kWages};
        static const int counts[3] = {kCustomers, kVendors, kEmployees};
        static const char letters[3] = {'C', 'V', 'E'};
        const int k = pick(0, 2);
        account = controls[k];
        const int number = pick(1, counts[k]);
        subsidiary = std::string(1, letters[k]) + std::to_string(number);
        name = "a" + std::to_string(account) + ":" + subsidiary;
      } else if (account == kReceivables || account == kPayables || account == kWages) {
        account += 1;  // a special account needs its subsidiary
        name = "a" + std::to_string(account);
      }
      const long long cents = l + 1 < lines ? pick(1, 5000000) - 2500000 : -balance;
      balance += cents;
      // Half the amounts in units with a point, half in cents.
      const std::string amount = n % 2 == 0 ? Units(cents) : std::to_string(cents);
      e += std::to_string(account) + "\r\n" + subsidiary + "\r\n" + amount + "\r\n";
      j += "    " + name + "    $" + Units(cents) + "\n";
    }
    for (int t = 0; t < texts; ++t) {
      const std::string text = "Entry " + std::to_string(n) + " text " + std::to_string(t);
      e += text + "\r\n";
      j += "    ; " + text + "\n";
    }
    ej << e;
    journal << j << "\n";
  }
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
  common::LoadIndex();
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
  std::printf("import_seconds=%.3f rss_before_kib=%ld rss_peak_kib=%ld\n", Seconds(t0, t1), before.ru_maxrss,
              after.ru_maxrss);
  return 0;
}

struct ProcessRun {
  bool ran = false;
  double seconds = 0;
  long peak_kib = 0;
  std::string output;
};

// Runs a program with its standard output into a file (read back), standard error discarded.
ProcessRun RunProcess(const std::vector<std::string>& arguments, const fs::path& output) {
  ProcessRun r;
  std::fflush(nullptr);  // nothing buffered may be written a second time by the child
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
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
  r.seconds = Seconds(t0, Clock::now());
  r.peak_kib = usage.ru_maxrss;
  r.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::ifstream in(output);
  r.output.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

double Figure(const std::string& output, const std::string& key) {
  const size_t at = output.find(key + "=");
  return at == std::string::npos ? -1 : std::atof(output.c_str() + at + key.size() + 1);
}

struct ImportFigures {
  bool ok = false;
  double process_seconds = 0, import_seconds = 0, rss_before_mib = 0, rss_peak_mib = 0;
};

ImportFigures MeasureImport(const fs::path& dir, int entries, bool in_date_order = true) {
  fs::create_directories(dir);
  WriteCompany(dir);
  WriteEntries(dir / File(".EJ"), dir / "journal.ledger", entries, in_date_order);
  const ProcessRun run = RunProcess({"/proc/self/exe", "--import", dir.string(), std::to_string(entries)}, dir / "out.txt");
  ImportFigures f;
  f.ok = run.ran;
  f.process_seconds = run.seconds;
  f.import_seconds = Figure(run.output, "import_seconds");
  f.rss_before_mib = Figure(run.output, "rss_before_kib") / 1024;
  f.rss_peak_mib = Figure(run.output, "rss_peak_kib") / 1024;
  return f;
}

bool Have(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--import") == 0) return ImportChild(argv[2], std::atoi(argv[3]));
  if (argc >= 4 && std::strcmp(argv[1], "--prepare") == 0) {
    // The files of one import in a directory, for a profiler: then --import DIR N.
    fs::create_directories(argv[2]);
    WriteCompany(argv[2]);
    WriteEntries(fs::path(argv[2]) / File(".EJ"), fs::path(argv[2]) / "journal.ledger", std::atoi(argv[3]));
    return 0;
  }
  int entries = 100000;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--entries") == 0) entries = std::atoi(argv[i + 1]);
  }
  char pattern[] = "/tmp/zal-import-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = pattern;

  const ImportFigures small = MeasureImport(root / "small", entries / 10);
  const ImportFigures big = MeasureImport(root / "big", entries);
  const ImportFigures shuffled = MeasureImport(root / "shuffled", entries, false);
  if (!small.ok || !big.ok || !shuffled.ok) {
    std::printf("import: FAILED (see the messages above)\n");
    fs::remove_all(root);
    return 1;
  }
  const fs::path journal = root / "big" / "journal.ledger";
  std::printf("import: %d entries in date order in %.2f s (process %.2f s); with the dates shuffled %.2f s\n",
              entries, big.import_seconds, big.process_seconds, shuffled.process_seconds);

  auto compare = [&](const char* program, std::vector<std::string> arguments) {
    if (!Have(program)) {
      std::printf("import: %s not installed; not compared (apt-get install %s)\n", program, program);
      return;
    }
    const ProcessRun r = RunProcess(arguments, root / (std::string(program) + ".txt"));
    if (!r.ran) {
      std::printf("import: %s failed on the journal; not compared\n", program);
      return;
    }
    std::printf("import: %s balance report %.2f s (%.0f MiB); ratio import/%s = %.2f%s\n", program, r.seconds,
                r.peak_kib / 1024.0, program, big.process_seconds / r.seconds,
                std::strcmp(program, "ledger") == 0 ? " (target <= 1.0)" : "");
  };
  compare("ledger", {"ledger", "-f", journal.string(), "balance"});
  compare("hledger", {"hledger", "-f", journal.string(), "balance"});
  std::printf("import: peak memory %.1f MiB for %d entries, %.1f MiB for %d (%.1f and %.1f before the import; "
              "target <= 16 MiB)\n",
              small.rss_peak_mib, entries / 10, big.rss_peak_mib, entries, small.rss_before_mib, big.rss_before_mib);
  fs::remove_all(root);
  return 0;
}
