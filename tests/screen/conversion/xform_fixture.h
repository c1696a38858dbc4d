#pragma once
// What the conversion's screen tests share: a machine whose program and data drives are the
// diskettes or fixed disks a test names, an old-format company made there by the company tool,
// one run of Q01XFORM's steps as main's body makes it, and readers of what it left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/frame.h"
#include "common/status_files.h"
#include "conversion/program_start.h"
#include "conversion/xform_state.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/faults.h"
#include "tests/harness/test_machine.h"
#include "tools/check.h"
#include "tools/company_writer.h"
#include "tools/description.h"

namespace xform_test {

using testing_support::TestMachine;

inline constexpr int kDiskette = 1;
inline constexpr int kFixedDisk = 2;

// An old-format company: every ledger section but the vendors', an employee with two earnings
// records (three payroll items reserve two), a payee, prompts, standard and external entries.
inline const char* const kOldCompany = R"(company = OLDCO1
name = Old Company
format = old

[status]
last entry number = 41
value 7 = 5
value 8 = 6
value 9 = 1

[configuration]
configured = yes
receivables control = 1200
checkbook base = 1000
cash receipts control = 1200
payroll item = 6100 Wages
payroll item = 2110 Withholding
payroll item = 2120 FICA

[accounts]
1000 1 0 Cash Accounts
1001 1 1234.56 Checking
1200 1 150.00 Receivables
2110 2 0 Withholding
2120 2 0 FICA
6100 6 0 Wages

[customers]
101 1 25.00 Brown Construction

[employees]
301 3 - Walt Ferris
  earnings 0 = 1800.00 5400.00 0
  earnings 2 = 137.70 413.10 0

[payees]
401 4 0 6100 1200 Power Co

[prompts 3]
1001 Deposit

[standard entry]
line = 6100 0 10.00
line = 1001 0 -10.00

[external entry]
date = 03/12/85
line = 1200 0 5.00
line = 1001 0 -5.00
)";

// Where the programs and the data are.
struct Drives {
  const char* name;
  char data;
  int data_type;
  char program;
  int program_type;
};
inline constexpr Drives kDataOnFixedDisk{"data on fixed disk C, programs on diskette A", 'C', kFixedDisk, 'A', kDiskette};
inline constexpr Drives kDataOnDiskette{"data on diskette B, programs on fixed disk C", 'B', kDiskette, 'C', kFixedDisk};
inline constexpr Drives kTwoDiskettes{"programs on diskette A, data on diskette B", 'B', kDiskette, 'A', kDiskette};

inline std::string SourceFile(const std::string& relative) {
  std::ifstream in(std::string(ZAL_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class XformTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (!machine_) return;
    for (;;) {
      try {
        platform::WaitKey();
      } catch (const platform::KeyboardExhausted&) {
        break;
      }
    }
    platform::AbandonAll();
    platform::ClearFaults();
    machine_.reset();
  }

  // The machine with the program disk (its system configuration file) in the program drive
  // and the old company on the data drive, besides an error log and two files of the older
  // version that the conversion retires.
  void Arrange(const Drives& d, const std::string& description = kOldCompany) {
    drives_ = d;
    testing_support::TestMachineOptions o;
    o.company = "OLDCO1";
    o.data_drive = d.data;
    o.program_drive = d.program;
    machine_ = std::make_unique<TestMachine>(o);
    machine_->SetDriveType(d.data, d.data_type);
    machine_->SetDriveType(d.program, d.program_type);
    machine_->WriteFile(d.program, "Q01SYCNF.ZAL", SourceFile("demo/Q01SYCNF.ZAL"));
    tools::WriteCompany(d.data, tools::ParseDescription(description));
    machine_->WriteFile(d.data, "G-OLDCO1.J", "old journal\r\n");
    machine_->WriteFile(d.data, "G-OLDCO1.SUM", "old summary\r\n");
    machine_->WriteFile(d.data, "G-OLDCO1.LOG", "an old error\r\n");
    old_files_ = Files(d.data);
  }

  TestMachine& machine() { return *machine_; }
  void Type(const std::string& keys) { machine_->Type(keys); }
  // What the operator does between two keys.
  void Then(std::function<void()> action) { platform::ScriptAction(std::move(action)); }

  // One run of the program as main's body makes it, up to "ExitProgram".
  void Run() {
    common::StartProgram(common::kConversion);
    conversion::ProgramStart(state_);
  }

  // The files of a drive (or of a diskette's directory): name -> bytes. The session's company
  // lock file is no file of the company.
  std::map<std::string, std::string> Files(char drive) const { return FilesIn(machine_->DriveDirectory(drive)); }
  static std::map<std::string, std::string> FilesIn(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(directory)) {
      if (e.path().filename().string().rfind(".zal-lock-", 0) == 0) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      files[e.path().filename().string()] = s.str();
    }
    return files;
  }
  static std::string Names(const std::map<std::string, std::string>& files) {
    std::string names;
    for (const auto& [name, bytes] : files) names += (names.empty() ? "" : " ") + name;
    return names;
  }

  // The company as `zaltool check` sees it on a drive (or the diskette's directory there).
  std::vector<std::string> Check(char drive) {
    return tools::CheckCompany(common::Company{drive, "OLDCO1"});
  }

  Drives drives_{};
  std::map<std::string, std::string> old_files_;
  conversion::XformState state_;

 private:
  std::unique_ptr<TestMachine> machine_;
};

}  // namespace xform_test
