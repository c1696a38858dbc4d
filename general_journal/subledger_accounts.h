#pragma once
// The special accounts: general ledger accounts whose lines must name a subsidiary account.
// Built at start from the company configuration, in this order: the receivables control
// account (kind 1, customers), the payables control account (kind 2, vendors), then the
// control accounts of the payroll items (kind 3, employees). The first match counts.
#include <array>
#include <string_view>

#include "common/company_config.h"
#include "common/subsidiary_kinds.h"

namespace general_journal {


struct SpecialAccount {
  double account = 0;
  int kind = common::kNoKind;
};

// Two control accounts and at most eight payroll items.
inline constexpr int kMaxSpecialAccounts = 2 + common::kMaxItemNames;

struct SpecialAccounts {
  std::array<SpecialAccount, kMaxSpecialAccounts> items{};
  int count = 0;
  // The kind of the first entry for the account, kNoKind when it is not in the list.
  int KindOf(double account) const;
};

SpecialAccounts BuildSpecialAccounts(const common::CompanyConfig& config);

// "Customer Number ", "Vendor Number ", "Employee Number ".
std::string_view KindWord(int kind);

}  // namespace general_journal
