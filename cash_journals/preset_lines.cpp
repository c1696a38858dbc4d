/*
 * Derives from the setup and the name code which accounts an entry starts with, and which control
 * accounts may not be keyed by hand for that name.
 */
#include "cash_journals/preset_lines.h"

#include <algorithm>

#include "cash_journals/journals.h"
#include "cash_journals/name_code.h"

namespace cash_journals {

std::vector<int> PresetAccounts(const TillSetup& setup, float code, const common::LedgerRecord* record) {
  std::vector<int> accounts;
  // VOID has type 0, so without this exit it would still pick up the accounts below.
  if (code == kVoid) return accounts;
  const int type = NameTypeOf(code);
  if (IsInvoiceJournal(setup.command)) {
    accounts = setup.prompt_accounts;
  } else if (code >= 1) {
    // Only ledger names get here; a control account of 0 is not set and adds no line.
    switch (type) {
      case kCustomer:
        if (setup.receivables_control != 0) accounts.push_back(setup.receivables_control);
        break;
      case kVendor:
        if (setup.payables_control != 0) accounts.push_back(setup.payables_control);
        break;
      case kEmployee: accounts = setup.payroll_controls; break;
      case kPayee:
        if (record != nullptr) {
          if (record->BucketWordA[0] != 0) accounts.push_back(record->BucketWordA[0]);
          if (record->BucketWordB[0] != 0) accounts.push_back(record->BucketWordB[0]);
        }
        break;
      default: break;
    }
  }
  // The discount line comes last and is added for free text too. With payables 2010 and discount
  // 5020 a vendor gets 2010, 5020.
  if (setup.command == kCashDisbursements && type != kEmployee && setup.purchase_discount != 0) {
    accounts.push_back(setup.purchase_discount);
  }
  return accounts;
}

std::string ControlAccountMessage(const TillSetup& setup, float code, int account) {
  const int type = NameTypeOf(code);
  // Free text, VOID and payees may use any account. CASH has type 0, so all three kinds of control
  // account are refused to it, while a vendor is refused receivables and payroll but not payables.
  if (!(type == kCustomer || type == kVendor || type == kEmployee || code == kCash)) return {};
  if (setup.receivables_control != 0 && account == setup.receivables_control && type != kCustomer) {
    return "Account Used as A/R Control";
  }
  if (setup.payables_control != 0 && account == setup.payables_control && type != kVendor) {
    return "Account Used as A/P Control";
  }
  const auto& p = setup.payroll_controls;
  if (type != kEmployee && std::find(p.begin(), p.end(), account) != p.end()) return "Account Used As P/R Control";
  return {};
}

}  // namespace cash_journals
