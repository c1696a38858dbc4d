#include "menu_driver/company_facts.h"

#include <cmath>
#include <cstdio>

#include "common/company_config.h"

namespace menu_driver {

using namespace common;

double MainCashAccount(const HubState& s) { return s.config.ConfigValue[config::kCheckbookBase]; }

bool ChecksPrinted(const HubState& s) {
  const long options = std::lround(s.config.ConfigValue[config::kOptions]);
  return ((options >> 8) & 0xFF) == 1;
}

bool MultiplePeriods(const HubState& s) { return s.status2.MultiplePeriods != 0; }
bool BudgetsConfigured(const HubState& s) { return s.status2.BudgetsConfigured != 0; }

// The account or indicator each journal books against: cash disbursements the main cash
// account, cash receipts and the cash register their control accounts, the invoice register
// the receivables control or the cash-sales account (either will do), merchandise purchased
// the payables control.
double JournalControl(const HubState& s, int journal) {
  const auto& v = s.config.ConfigValue;
  switch (journal) {
    case 1: return v[config::kCheckbookBase];
    case 2: return v[config::kCashReceiptsControl];
    case 3: return v[config::kReceivablesControl] + v[config::kCashSales];
    case 4: return v[config::kPayablesControl];
    case 5: return v[config::kCashRegisterControl];
    default: return 1;
  }
}

std::string AccountText(double account) {
  char text[32];
  if (account == std::floor(account))
    std::snprintf(text, sizeof text, "%.0f", account);
  else
    std::snprintf(text, sizeof text, "%.1f", account);
  return text;
}

}  // namespace menu_driver
