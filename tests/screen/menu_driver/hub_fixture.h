#pragma once
// A machine with the menu driver started on it, and a company on drive B written through the
// common file routines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/area.h"
#include "common/company_config.h"
#include "common/frame.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/password.h"
#include "common/status_files.h"
#include "common/text_format.h"
#include "menu_driver/hand_over.h"
#include "menu_driver/hub_state.h"
#include "menu_driver/startup.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/faults.h"
#include "platform/machine_image.h"
#include "tests/harness/test_machine.h"

namespace hub_test {

using testing_support::TestMachine;

struct Account {
  int type;
  double number;
  std::string name;
};

// What the company on drive B looks like.
struct CompanySetup {
  std::string code = "ACME01";
  std::string password;  // plain; "" = none
  bool specified = true;
  double cash = 1000;  // the checkbook base account, 0 = cash journals not configured
  int options = 0x100;  // checks printed
  double receivables = 1200, payables = 2000, receipts_control = 1000, register_control = 1000, cash_sales = 0;
  std::vector<Account> accounts = {{0, 1000, "Cash"}, {0, 1001, "First Checking"}, {0, 1002, "Payroll Checking"},
                                   {0, 1200, "Receivables"}, {0, 2000, "Payables"}, {1, 10, "A Customer"}};
  bool multiple_periods = false;
  int open_periods = 1;
  std::vector<float> period_end = {910331, 910430, 910531, 910630};
  std::vector<int> journal_used = {0, 0, 0, 0};  // 2 = posted, End of Fiscal Period not done
  std::vector<float> period_c = {0, 0, 0, 0};
  bool budgets = false;
  float posting_guard = 1;  // StatusValue(9)
  bool secondary_status = true;  // false: an old-format company
};

inline void WriteCompany(const CompanySetup& c) {
  const common::Company company{common::Frame().company.drive, c.code};
  common::CompanyConfig cnf;
  cnf.CompanyName = "Acme Widgets";
  cnf.PasswordField = common::EncodePassword(c.password.empty() ? std::string("XXXXXX") : c.password);
  cnf.ConfigValue[common::config::kSpecified] = c.specified ? 1 : 0;
  cnf.ConfigValue[common::config::kReceivablesControl] = static_cast<float>(c.receivables);
  cnf.ConfigValue[common::config::kOptions] = static_cast<float>(c.options);
  cnf.ConfigValue[common::config::kPayablesControl] = static_cast<float>(c.payables);
  cnf.ConfigValue[common::config::kCheckbookBase] = static_cast<float>(c.cash);
  cnf.ConfigValue[common::config::kCashReceiptsControl] = static_cast<float>(c.receipts_control);
  cnf.ConfigValue[common::config::kCashRegisterControl] = static_cast<float>(c.register_control);
  cnf.ConfigValue[common::config::kCashSales] = static_cast<float>(c.cash_sales);
  common::WriteConfig(company, cnf);

  common::NewIndex index;
  common::OpenNewLedger(company);
  long record = 1;
  for (const Account& a : c.accounts) {
    common::LedgerRecord r;
    r.AccountNumber = a.number;
    r.Name = a.name;
    common::PutLedgerRecord(record, a.type, r);
    common::InsertInNewIndex(index, a.type, a.number, static_cast<int>(record));
    ++record;
  }
  common::CloseLedger();
  common::SaveNewIndex(company, index);

  common::PrimaryStatus st;
  st.StatusValue[0] = 9;
  st.StatusValue[common::kPostingGuard] = c.posting_guard;
  st.SectionStart = common::SectionStartsOf(index);
  common::WriteStatus(company, st);

  if (c.secondary_status) {
    common::SecondaryStatus s2 = common::NewSecondaryStatus();
    s2.MultiplePeriods = c.multiple_periods ? -1 : 0;
    s2.OpenPeriods = c.open_periods;
    s2.BudgetsConfigured = c.budgets ? -1 : 0;
    for (int p = 1; p <= 4; ++p) {
      s2.PeriodEnd[p] = c.period_end[p - 1];
      s2.PeriodStart[p] = p == 1 ? 910101 : c.period_end[p - 2] + 1;
      s2.PeriodC[p] = c.period_c[p - 1];
      s2.JournalUsed[p] = c.journal_used[p - 1];
    }
    common::WriteStatus2(company, s2);
  }
}

class HubTest : public ::testing::Test {
 protected:
  void SetUp() override { Make({}); }

  void Make(testing_support::TestMachineOptions options) {
    machine_.reset();
    if (options.company == "ACME  ") options.company = "ACME01";
    machine_ = std::make_unique<TestMachine>(options);
    platform::Machine().Private().fixed_clock = *platform::ParseClockSetting("1991-03-15 10:30:05");
    // Keys an earlier test typed and never used would be read here: drop them.
    try {
      for (;;) platform::WaitKey();
    } catch (const platform::KeyboardExhausted&) {
    }
    ASSERT_TRUE(common::StartProgram(common::kMenuDriver));
  }

  // The driver's start-up on the machine as it is now: the frame's, then its own.
  void Start() {
    ASSERT_TRUE(common::StartProgram(common::kMenuDriver));
    s_ = menu_driver::HubState{};
    menu_driver::DriverInitialisation(s_);
  }

  common::Area area() const { return machine_->area(); }
  std::string Row(int r) const { return machine_->Row(r); }
  std::string ScreenText() const { return machine_->Screen(); }
  void Type(const std::string& keys) { machine_->Type(keys); }
  uint64_t Beeps() const { return machine_->Beeps(); }
  // The message on the message row, without the blanks around it: a test that stops while
  // ShowErrorLine waits for its key reads it here.
  std::string Message() const {
    const std::string row = Row(24);
    const size_t first = row.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : row.substr(first);
  }

  std::string QueueTexts() const {
    std::string t;
    for (int i = 0; i < s_.queue.count; ++i) t += (i ? "," : "") + s_.queue.items[i].text;
    return t;
  }
  // The waiting entries of the accounting block as "flags/command/option" triples.
  std::string AreaQueue() const {
    std::string t;
    for (int i = 0; i < 14; ++i) {
      const int c = area().Acct(common::acct::kQueue + 3 * i + 1);
      if (c == 0) break;
      t += (i ? " " : "") + std::to_string(area().Acct(common::acct::kQueue + 3 * i)) + "/" + std::to_string(c) + "/" +
           std::to_string(area().Acct(common::acct::kQueue + 3 * i + 2));
    }
    return t;
  }

  std::unique_ptr<TestMachine> machine_;
  menu_driver::HubState s_;
};

// The driver's three hand-overs, as the tests name them.
struct HandOver {
  enum Kind { kDispatcher, kTopMenu, kRestart };
};

// Which of them a program's end is; -3 for any other.
inline int HandOverOf(const common::ProgramEnd& e) {
  if (e.kind == common::ProgramEnd::kChain && e.code == "NXT" && !e.cut_queue) return HandOver::kDispatcher;
  if (e.kind == common::ProgramEnd::kLaunch && e.request == common::kBackToTopMenu && e.parameter == " ")
    return HandOver::kTopMenu;
  if (e.kind == common::ProgramEnd::kRestart) return HandOver::kRestart;
  return -3;
}

// Runs `f` until the keys run out or the driver hands over; returns the hand-over kind, or -1.
template <typename F>
int RunUntilStopped(F f) {
  try {
    f();
  } catch (const platform::KeyboardExhausted&) {
    return -1;
  } catch (const common::ProgramEnd& e) {
    return HandOverOf(e);
  }
  return -2;  // returned normally
}

}  // namespace hub_test
