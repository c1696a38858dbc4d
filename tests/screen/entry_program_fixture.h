#pragma once
// What the screen tests of the two entry programs share: a machine with company ACMECO on
// drive B, as-of 01/31/85, and a teardown that leaves nothing of one test to the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/area.h"
#include "common/journal_file.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/faults.h"
#include "tests/harness/test_machine.h"

namespace testing_support {

class EntryProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestMachineOptions o;
    o.company = "ACMECO";
    o.data_drive = 'B';
    machine_ = std::make_unique<TestMachine>(o);
    machine_->area().SetAcctText(common::acct::kAsOfDate, "01/31/85", 8);
    WriteDefaultCompany();
  }
  void TearDown() override {
    // Keys a test typed but its program never read would be typed into the next test.
    for (;;) {
      try {
        platform::WaitKey();
      } catch (const platform::KeyboardExhausted&) {
        break;
      }
    }
    ForgetOpenFiles();
    platform::ClearFaults();
    machine_.reset();
  }
  // The company every test starts with.
  virtual void WriteDefaultCompany() = 0;

  // The numbered files and the journal writer's open slot belong to the process, not to the
  // machine: what one run left open must not reach the next, as a new process would not.
  static void ForgetOpenFiles() {
    try {
      if (common::OpenJournalSlot() != 0) common::CloseJournal();
    } catch (const platform::Error&) {
    }
    common::ClearJournalSlotsWritten();
    platform::AbandonAll();
  }

  TestMachine& machine() { return *machine_; }
  void Write(const std::string& name, const std::string& bytes) { machine_->WriteFile('B', name, bytes); }
  std::string Read(const std::string& name) { return machine_->ReadFile('B', name); }
  bool Exists(const std::string& name) { return machine_->FileExists('B', name); }
  std::string Row(int row) { return machine_->Row(row); }
  std::string ScreenText() { return machine_->Screen(); }

  std::unique_ptr<TestMachine> machine_;
};

}  // namespace testing_support
