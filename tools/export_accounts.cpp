/*
 * Builds the exported account names from the ledger and the top-level table. General and
 * Subsidiary make each name once and keep it, and Declarations goes through both, so declared
 * names and those asked for later are spelled alike.
 */
#include "tools/export_accounts.h"

#include <cmath>

#include "tools/export_text.h"

namespace tools {

// A kind outside 0 to 4 falls back to index 0, the blank.
char KindLetter(SubsidiaryKind kind) { return " CVEP"[kind >= 0 && kind <= 4 ? kind : 0]; }

const char* KindWord(SubsidiaryKind kind) {
  static const char* const kWords[] = {"", "customer", "vendor", "employee", "payee"};
  return kWords[kind >= 0 && kind <= 4 ? kind : 0];
}

AccountNames::AccountNames(const ExportBooks& books, const TopLevels& top) : books_(books), top_(top) {}

const std::string& AccountNames::General(double number) const {
  // Twice the number gives half-numbered accounts a key of their own: 1200 is 2400 and 1200.5 is
  // 2401.
  const int key = static_cast<int>(std::lround(2 * number));
  auto it = general_.find(key);
  if (it != general_.end()) return it->second;
  std::string name = TopLevelOf(top_, number) + ":" + AccountNumberText(number);
  if (const LedgerAccount* a = books_.Find(0, number)) {
    const std::string part = AccountNamePart(a->name);
    if (!part.empty()) name += " " + part;
  } else {
    name += " (not in the ledger)";
  }
  return general_.emplace(key, std::move(name)).first->second;
}

const std::string& AccountNames::Subsidiary(SubsidiaryKind kind, double number) const {
  // The multiplier keeps the kinds apart: customer 104 is 32976, vendor 104 is 65744. That holds
  // for numbers from 0 to below 16384.
  const int key = kind * 32768 + static_cast<int>(std::lround(2 * number));
  auto it = subsidiary_.find(key);
  if (it != subsidiary_.end()) return it->second;
  std::string label = std::string(1, KindLetter(kind)) + AccountNumberText(number);
  if (const LedgerAccount* a = books_.Find(kind, number)) {
    const std::string part = AccountNamePart(a->name);
    if (!part.empty()) label += " " + part;
  } else {
    label += " (not in the ledger)";
  }
  return subsidiary_.emplace(key, std::move(label)).first->second;
}

std::vector<std::string> AccountNames::Declarations() const {
  std::vector<std::string> names;
  for (const auto& [key, account] : books_.ledgers[0]) {
    const std::string& name = General(account.number);
    names.push_back(name);
    const SubsidiaryKind kind = books_.KindOf(account.number);
    if (kind == kNoSubsidiary) continue;
    // Every account of the kind is repeated under each of its control accounts: two payroll
    // accounts and three employees give six names.
    for (const auto& [sub_key, sub] : books_.ledgers[static_cast<size_t>(kind)]) {
      names.push_back(name + ":" + Subsidiary(kind, sub.number));
    }
  }
  return names;
}

}  // namespace tools
