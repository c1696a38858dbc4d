#pragma once
// What the cash journal program's tests share: a machine with the company "ACMECO" on data
// drive B (configuration, ledger and its index block, both status files, prompts, payee
// addresses), one run of Q01TILL's command as main's body makes it, and readers of what it
// left on disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cash_journals/program_start.h"
#include "cash_journals/till_state.h"
#include "common/address_file.h"
#include "common/company_config.h"
#include "common/frame.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/prompts.h"
#include "common/record_fields.h"
#include "common/status_files.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/faults.h"
#include "tests/harness/test_machine.h"
#include "tests/screen/entry_program_fixture.h"

namespace till_test {

using testing_support::TestMachine;

struct Account {
  int type;
  int number;
  const char* name;
  int address = 0;     // record in the .ADD file
  int bucket_a = 0;    // a payee's pre-set accounts
  int bucket_b = 0;
};
// The chart, in file order: the general ledger first (the cash account 1000 and its two
// checkbooks right behind it), then customers, vendors, employees, payees.
inline const std::vector<Account>& Chart() {
  static const std::vector<Account> chart = {
      {common::kGeneralLedger, 1000, "Cash"},
      {common::kGeneralLedger, 1001, "First National Bank"},
      {common::kGeneralLedger, 1002, "Savings Bank"},
      {common::kGeneralLedger, 1200, "Receivables"},
      {common::kGeneralLedger, 2100, "Payables"},
      {common::kGeneralLedger, 4000, "Sales"},
      {common::kGeneralLedger, 4100, "Sales Tax"},
      {common::kGeneralLedger, 4900, "Purchase Discounts"},
      {common::kGeneralLedger, 5000, "Supplies"},
      {common::kGeneralLedger, 5100, "Wages"},
      {common::kGeneralLedger, 6000, "Rent"},
      {common::kGeneralLedger, 6100, "Utilities"},
      {common::kCustomers, 12, "Best Customer Inc", 2},
      {common::kCustomers, 200, "Second Customer"},
      {common::kVendors, 1234, "Paper Supply", 1},
      {common::kVendors, 77, "Office Goods"},
      {common::kEmployees, 5, "Jane Doe", 3},
      {common::kPayees, 40, "City Water", 0, 6100, 0},
  };
  return chart;
}

inline const std::vector<common::AddressLines>& Addresses() {
  static const std::vector<common::AddressLines> a = {
      {"12 Mill Road", "Springfield", "IL 62701"},
      {"1 Main Street", "Shelbyville", ""},
      {"4 Elm Court", "", ""},
  };
  return a;
}

struct CompanySetup {
  bool check_printing = false;
  int invoice_numbering = 1;
  int purchase_discount = 0;
  int cash_sales = 4000;
  float last_check_1 = 1234;
  float last_invoice = 500;
  bool multiple_periods = true;
  int open_periods = 2;
  std::vector<int> invoice_prompts = {1200, 4100};
  std::vector<int> merchandise_prompts = {2100};
};

class TillTest : public testing_support::EntryProgramTest {
 protected:
  void WriteDefaultCompany() override { WriteCompany(CompanySetup{}); }

  void WriteCompany(const CompanySetup& c) {
    setup_ = c;
    common::CompanyConfig config;
    config.CompanyName = "Acme Company";
    config.PasswordField = "XXXXXX";
    namespace k = common::config;
    config.ConfigValue[k::kSpecified] = 1;
    config.ConfigValue[k::kReceivablesControl] = 1200;
    config.ConfigValue[k::kOptions] = (c.check_printing ? 256 : 0) + c.invoice_numbering;
    config.ConfigValue[k::kPayablesControl] = 2100;
    config.ConfigValue[k::kCheckbookBase] = 1000;
    config.ConfigValue[k::kCashSales] = static_cast<float>(c.cash_sales);
    config.ConfigValue[k::kPurchaseDiscount] = static_cast<float>(c.purchase_discount);
    config.ConfigValue[k::kItemCount] = 1;
    config.ConfigValue[k::kItemCount + 1] = 5100;
    config.ItemName = {"Wages"};
    Write("G-ACMECO.CNF", common::ConfigFileText(config));

    common::NewIndex index;
    std::string ledger;
    int record = 0;
    for (const Account& a : Chart()) {
      common::LedgerRecord r;
      r.AccountNumber = a.number;
      r.Name = a.name;
      r.AddressRecord = a.address;
      r.BucketWordA[0] = a.bucket_a;
      r.BucketWordB[0] = a.bucket_b;
      const auto bytes = common::EncodeLedgerRecord(a.type, r);
      ledger.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      common::InsertInNewIndex(index, a.type, a.number, ++record);
    }
    Write("G-ACMECO.L", ledger);
    common::MakeLedgerIndexBlock();
    for (int i = 0; i < static_cast<int>(index.Slots().size()); ++i) common::SetIndexSlot(i, index.Slots()[i]);

    std::string addresses;
    for (const auto& a : Addresses()) {
      const auto bytes = common::EncodeAddressRecord(a);
      addresses.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    Write("G-ACMECO.ADD", addresses);

    common::PrimaryStatus s;
    s.StatusValue[0] = 9;
    s.StatusValue[common::kLastEntryNumber] = 57;
    s.StatusValue[common::kLastInvoiceNumber] = c.last_invoice;
    s.SectionStart = common::SectionStartsOf(index);
    Write("G-ACMECO.S", common::StatusFileText(s));

    common::SecondaryStatus s2 = common::NewSecondaryStatus();
    s2.MultiplePeriods = c.multiple_periods ? -1 : 0;
    s2.OpenPeriods = c.open_periods;
    s2.PeriodStart[1] = 850101;
    s2.PeriodEnd[1] = 850131;
    s2.PeriodStart[2] = 850201;
    s2.PeriodEnd[2] = 850228;
    s2.LastCheck[1] = c.last_check_1;
    s2.LastCheck[2] = 700;
    Write("G-ACMECO.S2", common::Status2FileText(s2));

    common::PromptGroup g1, g2, g3;
    g1.PromptValue = c.invoice_prompts;
    g2.PromptValue = c.merchandise_prompts;
    g3.PromptValue = {4000};
    g3.PromptText = {"Sales"};
    Write("G-ACMECO.P", common::PromptsFileText(g1, g2, g3));
  }

  // One run of the program for the command: the frame's start-up, then the screens until they
  // end or the scripted keys run out. Returns whether the screens ended by themselves.
  bool Run(int command, int option = 0) {
    ForgetOpenFiles();
    machine_->SetCurrentCommand(0, command, option);
    common::StartProgram(common::kCashJournals);
    state_ = std::make_unique<cash_journals::TillState>();
    try {
      ending_ = cash_journals::RunCommand(*state_);
    } catch (const platform::KeyboardExhausted&) {
      return false;
    }
    return true;
  }
  // The state the program has after its start, without its screens: for driving the batch
  // store and the close directly.
  cash_journals::TillState Started(int command, int option = 0) {
    ForgetOpenFiles();
    machine_->SetCurrentCommand(0, command, option);
    common::StartProgram(common::kCashJournals);
    cash_journals::TillState s;
    s.status = common::ReadStatus(common::Frame().company);
    EXPECT_EQ(common::ReadStatus2(common::Frame().company, s.status2), 0);
    s.periods = common::PeriodTableOf(s.status2);
    EXPECT_EQ(common::ReadConfig(common::Frame().company, s.config), 0);
    s.setup = cash_journals::SetupOf(command, option, s.config);
    return s;
  }
  // What main's body does after the screens, before it chains.
  void Finish() { cash_journals::CloseFiles(*state_); }

  void Type(const std::string& keys) { machine_->Type(keys); }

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
    return common::DecodeJournal(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), records);
  }

  CompanySetup setup_;
  std::unique_ptr<cash_journals::TillState> state_;
  cash_journals::Ending ending_ = cash_journals::Ending::kEnd;

};

// Journal records laid out field by field from the record layout of the journal batch file,
// for comparing a file byte for byte.
struct HandRecords {
  std::string bytes;
  void Header(int type_code, float date, std::string_view reference, int last_index, int texts) {
    std::array<uint8_t, 17> r{};
    r[0] = static_cast<uint8_t>(type_code);
    common::PutSingle(r, 1, date);
    for (int i = 0; i < 8; ++i) r[5 + i] = static_cast<uint8_t>(i < static_cast<int>(reference.size()) ? reference[i] : ' ');
    r[13] = static_cast<uint8_t>(last_index);
    r[15] = static_cast<uint8_t>(texts);
    Append(r);
  }
  void Line(int i, int account, int link, double amount) {
    std::array<uint8_t, 17> r{};
    r[0] = static_cast<uint8_t>(0x81 + i);
    r[1] = static_cast<uint8_t>(account & 0xFF);
    r[2] = static_cast<uint8_t>((account >> 8) & 0xFF);
    r[3] = static_cast<uint8_t>(link & 0xFF);
    r[4] = static_cast<uint8_t>((link >> 8) & 0xFF);
    common::PutDouble(r, 5, amount);
    Append(r);
  }
  void Text(std::string_view sixteen) {
    std::array<uint8_t, 17> r{};
    for (int i = 0; i < 16; ++i) r[1 + i] = static_cast<uint8_t>(i < static_cast<int>(sixteen.size()) ? sixteen[i] : ' ');
    Append(r);
  }
  void Append(const std::array<uint8_t, 17>& r) { bytes.append(reinterpret_cast<const char*>(r.data()), r.size()); }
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

}  // namespace till_test
