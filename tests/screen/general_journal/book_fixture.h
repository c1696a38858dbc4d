#pragma once
// What the general journal program's screen tests share: a machine with the company "ACMECO"
// on data drive B (configuration, ledger and its index block, both status files, prompts), one
// run of Q01BOOK's command as main's body would make it, and readers of what it left on disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/company_config.h"
#include "common/frame.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/prompts.h"
#include "common/status_files.h"
#include "general_journal/book_state.h"
#include "general_journal/program_start.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/faults.h"
#include "tests/harness/test_machine.h"
#include "tests/screen/entry_program_fixture.h"

namespace book_test {

using testing_support::TestMachine;

// The chart: general ledger accounts, customers, vendors, employees.
struct Account {
  int type;
  int number;
  const char* name;
};
inline const std::vector<Account>& Chart() {
  static const std::vector<Account> chart = {
      {common::kGeneralLedger, 1000, "Cash on Hand"},      {common::kGeneralLedger, 1100, "Bank Account"},
      {common::kGeneralLedger, 1200, "Receivables"},       {common::kGeneralLedger, 2100, "Payables"},
      {common::kGeneralLedger, 4000, "Sales"},             {common::kGeneralLedger, 5100, "Wages"},
      {common::kGeneralLedger, 6000, "Rent"},              {common::kCustomers, 123, "Best Customer Inc"},
      {common::kCustomers, 200, "Second Customer"},        {common::kVendors, 77, "Paper Supply"},
      {common::kEmployees, 5, "Jane Doe"},
  };
  return chart;
}

struct CompanySetup {
  float last_entry_number = 57;
  float last_cash_register_date = 0;
  bool multiple_periods = true;
  int open_periods = 2;
  // PeriodStart and PeriodEnd of periods 1 and 2.
  float periods[2][2] = {{850101, 850131}, {850201, 850228}};
  // Group 3 of the prompts file: account (0 = caption) and text.
  std::vector<std::pair<int, std::string>> cash_prompts = {{0, "Daily Receipts"}, {1100, "Deposit"}, {4000, "Sales"}};
};

class BookTest : public testing_support::EntryProgramTest {
 protected:
  void WriteDefaultCompany() override { WriteCompany(CompanySetup{}); }

  void WriteCompany(const CompanySetup& c) {
    common::CompanyConfig config;
    config.CompanyName = "Acme Company";
    config.PasswordField = "XXXXXX";
    config.ConfigValue[common::config::kSpecified] = 1;
    config.ConfigValue[common::config::kReceivablesControl] = 1200;
    config.ConfigValue[common::config::kPayablesControl] = 2100;
    config.ConfigValue[common::config::kItemCount] = 1;
    config.ConfigValue[common::config::kItemCount + 1] = 5100;
    config.ItemName = {"Wages"};
    Write("G-ACMECO.CNF", common::ConfigFileText(config));

    common::NewIndex index;
    std::string ledger;
    int record = 0;
    for (const Account& a : Chart()) {
      common::LedgerRecord r;
      r.AccountNumber = a.number;
      r.Name = a.name;
      const auto bytes = common::EncodeLedgerRecord(a.type, r);
      ledger.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      common::InsertInNewIndex(index, a.type, a.number, ++record);
    }
    Write("G-ACMECO.L", ledger);
    common::MakeLedgerIndexBlock();
    for (int i = 0; i < static_cast<int>(index.Slots().size()); ++i) common::SetIndexSlot(i, index.Slots()[i]);

    common::PrimaryStatus s;
    s.StatusValue[0] = 9;
    s.LastEntryNumber() = c.last_entry_number;
    s.LastCashRegisterDate() = c.last_cash_register_date;
    s.SectionStart = common::SectionStartsOf(index);
    Write("G-ACMECO.S", common::StatusFileText(s));

    common::SecondaryStatus s2 = common::NewSecondaryStatus();
    s2.MultiplePeriods = c.multiple_periods ? -1 : 0;
    s2.OpenPeriods = c.open_periods;
    for (int p = 1; p <= 2; ++p) {
      s2.PeriodStart[p] = c.periods[p - 1][0];
      s2.PeriodEnd[p] = c.periods[p - 1][1];
    }
    Write("G-ACMECO.S2", common::Status2FileText(s2));

    common::PromptGroup g1, g2, g3;
    for (const auto& [account, text] : c.cash_prompts) {
      g3.PromptValue.push_back(account);
      g3.PromptText.push_back(text);
    }
    Write("G-ACMECO.P", common::PromptsFileText(g1, g2, g3));
  }

  // One run of the program for the command: the frame's start-up, then the command's screens
  // until they end or the scripted keys run out. Returns whether the screens ended by
  // themselves (false: they were waiting for a key).
  bool Run(int command, int option = 0) {
    ForgetOpenFiles();
    machine_->SetCurrentCommand(0, command, option);
    common::StartProgram(common::kGeneralJournal);
    state_ = general_journal::BookState{};
    try {
      ending_ = general_journal::RunCommand(state_);
    } catch (const platform::KeyboardExhausted&) {
      return false;
    }
    return true;
  }
  // What main's body does after the screens: the program's end it returns to the frame.
  common::ProgramEnd Finish() { return general_journal::PrepareEnding(state_, ending_); }


  common::PrimaryStatus StatusOnDisk() { return common::ParseStatusText(Read("G-ACMECO.S")); }
  common::SecondaryStatus Status2OnDisk() {
    common::SecondaryStatus s2;
    common::ParseStatus2Text(Read("G-ACMECO.S2"), s2);
    return s2;
  }
  // The entries of a journal batch file, as far as its counter on disk says.
  std::vector<common::JournalEntry> Journal(int slot = 1) {
    const std::string bytes = Read("G-ACMECO.J" + std::to_string(slot));
    const long records = static_cast<long>(Status2OnDisk().JournalRecords[slot]);
    return common::DecodeJournal(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), records);
  }
  // The bytes one entry must have in the file.
  static std::string EntryBytes(int type_code, float date, const std::string& reference,
                                const std::vector<common::DistributionLine>& lines, const std::string& text) {
    std::string s;
    for (const auto& r : common::JournalEntryRecords(type_code, date, reference, lines, text)) {
      s.append(reinterpret_cast<const char*>(r.data()), r.size());
    }
    return s;
  }

  general_journal::BookState state_;
  general_journal::Ending ending_ = general_journal::Ending::kEnd;
};

inline std::string Keys(std::initializer_list<std::string> keys) {
  std::string s;
  for (const auto& k : keys) s += k;
  return s;
}
inline const std::string kEnter = "\r";
inline const std::string kBack = "\x7f";
inline const std::string kEsc = "\x1b";
inline std::string F(int n) { return TestMachine::F(n); }

}  // namespace book_test
