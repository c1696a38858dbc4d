/*
 * Turns account numbers into the names the journal prints, and lists the names it declares.
 * General and Subsidiary look a number up in the books, build its label once and keep it in a map;
 * Declarations goes through the same two methods, so declared and posted names match letter for
 * letter. The books are held by reference and must outlive the AccountNames.
 */
#include "tools/export_accounts.h"

#include <cmath>

#include "tools/export_text.h"

namespace tools {

char KindLetter(SubsidiaryKind kind) { return " CVEP"[kind >= 0 && kind <= 4 ? kind : 0]; }

const char* KindWord(SubsidiaryKind kind) {
  static const char* const kWords[] = {"", "customer", "vendor", "employee", "payee"};
  return kWords[kind >= 0 && kind <= 4 ? kind : 0];
}

AccountNames::AccountNames(const ExportBooks& books, const TopLevels& top) : books_(books), top_(top) {}

const std::string& AccountNames::General(double number) const {
  // Doubling makes half numbers whole: 101.5 has key 203. References into an unordered_map stay
  // valid as names are added, so a caller may keep one while asking for others.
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
  // The kind's multiple keeps equal numbers apart: customer 104 is 32768 + 208 = 32976, vendor 104
  // is 65744. This holds for numbers below 16384.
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

char AccountTypeOf(double number) {
  static const char kTypes[] = {0, 'A', 'L', 'E', 'R', 'X', 'X', 'X', 'X', 'X'};
  // The sign is dropped so that a minus is not taken for the first digit; 1200 gives 'A', and a
  // leading 0 gives no type.
  const std::string text = AccountNumberText(std::fabs(number));
  const char first = text.empty() ? '0' : text[0];
  return first >= '0' && first <= '9' ? kTypes[first - '0'] : 0;
}

std::string AccountNames::SubsidiaryTagValue(SubsidiaryKind kind, double number) const {
  // From the code page 437 name: the label is UTF-8 already and would be converted twice.
  std::string value = std::string(1, KindLetter(kind)) + AccountNumberText(number);
  if (const LedgerAccount* a = books_.Find(kind, number)) {
    const std::string part = TagValueText(a->name);
    if (!part.empty()) value += " " + part;
  } else {
    value += " (not in the ledger)";
  }
  return value;
}

std::vector<AccountDeclaration> AccountNames::Declarations() const {
  std::vector<AccountDeclaration> names;
  for (const auto& [key, account] : books_.ledgers[0]) {
    const std::string& name = General(account.number);
    names.push_back({name, AccountTypeOf(account.number)});
    const SubsidiaryKind kind = books_.KindOf(account.number);
    if (kind == kNoSubsidiary) continue;
    for (const auto& [sub_key, sub] : books_.ledgers[static_cast<size_t>(kind)]) {
      names.push_back({name + ":" + Subsidiary(kind, sub.number), 0});
    }
  }
  // A balance sheet account: what it holds is on the balance sheet, where it shows.
  names.push_back({kSuspenseAccount, 'L'});
  return names;
}

}  // namespace tools
