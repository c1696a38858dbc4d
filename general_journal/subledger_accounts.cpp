/*
 * Turns the company configuration into a list of account and kind pairs, then answers which kind
 * of subsidiary account an account number calls for. The list is searched in the order it was
 * built, so a control account wins over a payroll item with the same number.
 */
#include "general_journal/subledger_accounts.h"

#include <algorithm>

#include "platform/basic_number.h"

namespace general_journal {

int SpecialAccounts::KindOf(double account) const {
  for (int i = 0; i < count; ++i) {
    if (items[i].account == account) return items[i].kind;
  }
  return common::kNoKind;
}

SpecialAccounts BuildSpecialAccounts(const common::CompanyConfig& config) {
  SpecialAccounts list;
  auto add = [&](double account, int kind) { list.items[list.count++] = {account, kind}; };
  const auto& v = config.ConfigValue;
  if (v[common::config::kReceivablesControl] != 0) add(v[common::config::kReceivablesControl], common::kCustomerKind);
  if (v[common::config::kPayablesControl] != 0) add(v[common::config::kPayablesControl], common::kVendorKind);
  // The clamp keeps add inside the fixed array, which add itself does not check; a negative count
  // gives no items.
  const int items = static_cast<int>(std::clamp(platform::WholePart(v[common::config::kItemCount]), 0L, long{common::kMaxItemNames}));
  for (int i = 1; i <= items; ++i) add(v[common::config::kItemCount + i], common::kEmployeeKind);
  return list;
}

std::string_view KindWord(int kind) {
  switch (kind) {
    case common::kCustomerKind: return "Customer Number ";
    case common::kVendorKind: return "Vendor Number ";
    case common::kEmployeeKind: return "Employee Number ";
    default: return "";
  }
}

}  // namespace general_journal
