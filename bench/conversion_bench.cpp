// The conversion (command 99) of a large old-format company against the least any program
// could do to the same effect, the two in turn in one run:
//
//   conversion  6,000 accounts, 500 of them employees with four earnings records each: 8,000
//               index slots, the largest ledger capacity. Q01XFORM's steps in this process on a
//               fixed disk (the data and the programs on drive C): the start, the checks, 'GO',
//               every file converted into the temporary company, the replacement, the last
//               screen. The old files are laid out afresh before each round, off the clock.
//   floor       the same durability with nothing else: every old file read whole, every file
//               the conversion made written whole (its bytes taken from a conversion before the
//               clock starts) into a new directory, each flushed, then the directory.
//   cp          for information, `cp` of the old files (a process of its own), which flushes
//               nothing, and the same in memory (tmpfs), where a flush costs nothing.
//
// Options: --rounds N (default 5).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "common/area.h"
#include "common/company_file_set.h"
#include "common/frame.h"
#include "common/password.h"
#include "common/status_files.h"
#include "conversion/program_start.h"
#include "conversion/xform_state.h"
#include "platform/console.h"
#include "tests/harness/test_machine.h"

namespace fs = std::filesystem;
using namespace bench;

namespace {

const char* const kCompany = "BENCHX";
constexpr int kEmployees = 500;
constexpr int kOtherAccounts = 5500;  // general ledger 3,000, customers, vendors 1,000 each, payees 500
constexpr int kPayrollItems = 8;      // four earnings records an employee
constexpr int kCapacity = 8000;

// The old-format company on drive B.
void WriteOldCompany() {
  common::CompanyFileSet set;
  set.company = common::Company{'B', kCompany};
  set.old_format = true;
  set.index_capacity = kCapacity;
  set.earnings_records = (kPayrollItems + 1) / 2;
  auto add = [&](int type, double number) {
    common::FileSetAccount a;
    a.record.ClassCode = type;
    a.record.AccountNumber = number;
    a.record.Name = "Account " + std::to_string(static_cast<long>(number));
    a.record.Balance = 100 * number + 0.25;
    if (type == common::kPayees) {
      a.record.BucketWordA[0] = 1000;
      a.record.BucketWordB[0] = 1001;
    }
    if (type == common::kEmployees) {
      for (int item = 0; item < kPayrollItems; ++item)
        for (int c = 0; c < 3; ++c) a.earnings.EarningsValue(item, c) = 1000.0 * item + c + number / 7;
    }
    set.sections[static_cast<size_t>(type)].push_back(a);
  };
  for (int a = 0; a < 3000; ++a) add(common::kGeneralLedger, 1000 + a);
  for (int c = 1; c <= 1000; ++c) add(common::kCustomers, c);
  for (int v = 1; v <= 1000; ++v) add(common::kVendors, v);
  for (int e = 1; e <= kEmployees; ++e) add(common::kEmployees, e);
  for (int p = 1; p <= 500; ++p) add(common::kPayees, p);
  set.status.StatusValue[0] = 9;
  set.config.CompanyName = "Benchmark Company";
  set.config.PasswordField = common::EncodePassword(std::string(common::kNoPassword));
  set.config.ConfigValue[common::config::kSpecified] = 1;
  set.config.ConfigValue[common::config::kItemCount] = kPayrollItems;
  for (int i = 0; i < kPayrollItems; ++i) {
    set.config.ConfigValue[static_cast<size_t>(11 + i)] = static_cast<float>(1000 + i);
    set.config.ItemName.push_back("Item " + std::to_string(i));
  }
  set.prompts = std::array<common::PromptGroup, 3>{};
  set.standard_entries = std::vector<common::StandardEntry>{};
  common::WriteCompanyFileSet(set);
}

void Empty(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
}

void CopyFiles(const fs::path& from, const fs::path& to) {
  for (const auto& e : fs::directory_iterator(from)) {
    if (e.path().filename().string().rfind("G-", 0) == 0) fs::copy_file(e.path(), to / e.path().filename());
  }
}

// Every file in `dir`, by name, with its bytes.
std::map<std::string, std::string> ReadAll(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::string bytes(static_cast<size_t>(e.file_size()), '\0');
    const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
    size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (fd >= 0) ::close(fd);
    if (done != bytes.size()) {
      std::fprintf(stderr, "conversion bench: cannot read %s\n", e.path().c_str());
      std::exit(1);
    }
    files[e.path().filename().string()] = std::move(bytes);
  }
  return files;
}

// The floor: `old` read whole, `made` written whole into `to`, each flushed, then `to`.
void Floor(const fs::path& old, const fs::path& to, const std::map<std::string, std::string>& made) {
  ReadAll(old);
  for (const auto& [name, bytes] : made) {
    const int fd = ::open((to / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (!written || ::fsync(fd) != 0 || ::close(fd) != 0) {
      std::fprintf(stderr, "conversion bench: cannot write %s\n", (to / name).c_str());
      std::exit(1);
    }
  }
  const int dir = ::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) {
    std::fprintf(stderr, "conversion bench: cannot flush %s\n", to.c_str());
    std::exit(1);
  }
  ::close(dir);
}

struct Figures {
  long long bytes = 0, made_bytes = 0;
  size_t made_files = 0;
  Pairs floor, plain;
  bool converted = true;
};

// Both yardsticks in turn with the conversion, the machine's drives in directories made in
// `parent`.
Figures Measure(const std::string& parent, int rounds) {
  testing_support::TestMachineOptions o;
  o.company = kCompany;
  o.data_drive = 'C';
  o.program_drive = 'C';
  o.directory_parent = parent;
  testing_support::TestMachine machine(o);
  machine.area().SetAcctWord(common::acct::kCapacity, kCapacity);
  const fs::path master = machine.DriveDirectory('B');
  const fs::path data = machine.DriveDirectory('C');
  const fs::path copies = machine.NewDirectory("copies");
  WriteOldCompany();
  Figures f;
  for (const auto& e : fs::directory_iterator(master)) f.bytes += static_cast<long long>(fs::file_size(e.path()));
  const std::string files = master.string() + "/G-" + kCompany + ".*";

  auto conversion = [&] {
    Empty(data);
    CopyFiles(master, data);
    ::sync();
    machine.Type("GO\r");
    machine.Type("\r");
    const double t0 = Now();
    common::StartProgram(common::kConversion);
    conversion::XformState state;
    conversion::ProgramStart(state);
    const double t1 = Now();
    f.converted = f.converted && fs::exists(data / (std::string("G-") + kCompany + ".S2")) &&
                  fs::file_size(data / (std::string("G-") + kCompany + ".L")) == 8000u * 91;
    return t1 - t0;
  };
  auto copy = [&](const std::string& after) {
    return [&, after] {
      Empty(copies);
      ::sync();
      const std::string command = "cp " + files + " " + copies.string() + after;
      const double t0 = Now();
      const int status = std::system(command.c_str());
      const double t1 = Now();
      if (status != 0) std::fprintf(stderr, "conversion bench: \"%s\" failed\n", command.c_str());
      return t1 - t0;
    };
  };
  // What the conversion makes, for the floor to write.
  conversion();
  std::map<std::string, std::string> made = ReadAll(data);
  std::erase_if(made, [](const auto& file) { return file.first.rfind("G-", 0) != 0; });  // the company's lock
  for (const auto& [name, bytes] : made) f.made_bytes += static_cast<long long>(bytes.size());
  f.made_files = made.size();
  auto floor = [&] {
    Empty(data);
    CopyFiles(master, data);
    Empty(copies);
    ::sync();
    const double t0 = Now();
    Floor(data, copies, made);
    return Now() - t0;
  };
  f.floor = Alternate(rounds, conversion, floor);
  f.plain = Alternate(rounds, conversion, copy(""));
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);

  const Figures disk = Measure("/tmp", rounds);
  if (!disk.converted) {
    std::fprintf(stderr, "conversion bench: a round did not convert the company\n");
    return 1;
  }
  Note("old company: 6,000 accounts, 500 employees, 8,000 slots",
       std::to_string(disk.bytes / 1024) + " KiB of files; converted: " + std::to_string(disk.made_files) +
           " files, " + std::to_string(disk.made_bytes / 1024) + " KiB");
  Row("conversion vs read, write and flush of the same bytes",
      RatioText(disk.floor.ratio) + " (" + TimeText(Median(disk.floor.a)) + " vs " + TimeText(Median(disk.floor.b)) + ")",
      "<= 2x", Median(disk.floor.ratio) <= 2);
  Note("conversion / cp of its files (cp flushes nothing)",
       RatioText(disk.plain.ratio) + " (" + TimeText(Median(disk.plain.a)) + " vs " + TimeText(Median(disk.plain.b)) + ")");
  // The same in memory, where flushing to the disk costs nothing: what the conversion's own
  // work costs beside cp's.
  if (fs::is_directory("/dev/shm")) {
    const Figures memory = Measure("/dev/shm", rounds);
    Note("conversion / cp, both in memory (tmpfs)", RatioText(memory.plain.ratio) + ", " +
                                                        TimeText(Median(memory.plain.a)) + " against " +
                                                        TimeText(Median(memory.plain.b)));
  }
  return 0;
}
