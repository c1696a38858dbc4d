#pragma once
// A machine in memory with the company "ACMECO" selected on data drive B and the programs on
// drive C (prefix "C:Q"), for the tests of the company files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/frame.h"
#include "platform/error.h"
#include "platform/faults.h"
#include "tests/harness/test_machine.h"

class CompanyFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::TestMachineOptions o;
    o.company = "ACMECO";
    o.data_drive = 'B';
    machine_ = std::make_unique<testing_support::TestMachine>(o);
    common::FrameState& f = common::Frame();
    f = common::FrameState{};
    f.company = company_;
    f.ProgramPrefix = "C:Q";
    f.HasAccountingBlock = true;
  }
  void TearDown() override {
    platform::ClearFaults();
    machine_.reset();
  }

  testing_support::TestMachine& machine() { return *machine_; }
  const common::Company& company() const { return company_; }
  void Write(const std::string& name, const std::string& bytes) { machine_->WriteFile('B', name, bytes); }
  std::string Read(const std::string& name) { return machine_->ReadFile('B', name); }
  bool Exists(const std::string& name) { return machine_->FileExists('B', name); }

 private:
  std::unique_ptr<testing_support::TestMachine> machine_;
  const common::Company company_{'B', "ACMECO"};
};

// The error number a statement throws, 0 when it throws none.
#define ERROR_OF(statement)                \
  [&]() -> int {                           \
    try {                                  \
      statement;                           \
    } catch (const platform::Error& e) {   \
      return e.number();                   \
    }                                      \
    return 0;                              \
  }()
