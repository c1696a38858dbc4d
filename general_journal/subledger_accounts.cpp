#include "general_journal/subledger_accounts.h"

#include <algorithm>

namespace general_journal {

int SpecialAccounts::KindOf(double account) const {
  for (int i = 0; i < count; ++i) {
    if (items[i].account == account) return items[i].kind;
  }
  return kNoKind;
}

SpecialAccounts BuildSpecialAccounts(const common::CompanyConfig& config) {
  SpecialAccounts list;
  auto add = [&](double account, int kind) { list.items[list.count++] = {account, kind}; };
  const auto& v = config.ConfigValue;
  if (v[common::config::kReceivablesControl] != 0) add(v[common::config::kReceivablesControl], kCustomerKind);
  if (v[common::config::kPayablesControl] != 0) add(v[common::config::kPayablesControl], kVendorKind);
  const int items = std::clamp(static_cast<int>(v[common::config::kItemCount]), 0, common::kMaxItemNames);
  for (int i = 1; i <= items; ++i) add(v[common::config::kItemCount + i], kEmployeeKind);
  return list;
}

std::string_view KindWord(int kind) {
  switch (kind) {
    case kCustomerKind: return "Customer Number ";
    case kVendorKind: return "Vendor Number ";
    case kEmployeeKind: return "Employee Number ";
    default: return "";
  }
}

int KindSection(int kind) { return kind; }

char KindLetter(int kind) {
  static constexpr std::string_view kLetters = " CVEP";
  return kind >= 0 && kind < static_cast<int>(kLetters.size()) ? kLetters[kind] : ' ';
}

}  // namespace general_journal
