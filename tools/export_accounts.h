#pragma once
// The names of the exported accounts. A general ledger account is its top-level name (by the
// first digit of its number), a colon, its number and its ledger name:
// "assets:1200 Accounts Receivable". A customer, vendor or employee booked on its control
// account is a sub-account of it named by type letter, number and name:
// "assets:1200 Accounts Receivable:C104 Evergreen Landscaping", so that the roll-up of the
// control account is the control account's balance. An account the ledger does not hold
// gets a name that says so and that no declaration names, which hledger's strict check and
// ledger's pedantic mode report.
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/export_books.h"
#include "tools/export_chart.h"

namespace tools {

// The account the export balances an entry with a problem on, so that the tools still load
// the journal and the problem shows as a balance. No posting of the system goes there.
inline constexpr const char* kSuspenseAccount = "suspense";

// An account of the journal's head and the hledger account type it declares ('A' assets,
// 'L' liabilities, 'E' equity, 'R' revenue, 'X' expenses; 0 none: a subsidiary account takes
// its control account's).
struct AccountDeclaration {
  std::string name;
  char type = 0;
};

// The account type of a general ledger account by the first digit of its number, as the usual
// chart of accounts has it (see export_chart.h), whatever top-level name it is exported under:
// the balance sheet and the income statement find the accounts of a mapping file's names too.
char AccountTypeOf(double number);

class AccountNames {
 public:
  AccountNames(const ExportBooks& books, const TopLevels& top);

  bool IsGeneral(double number) const { return books_.Find(0, number) != nullptr; }
  // The general ledger account's name; "expenses:6999 (not in the ledger)" for one that the
  // ledger does not hold.
  const std::string& General(double number) const;
  // "C104 Evergreen Landscaping"; "C999 (not in the ledger)".
  const std::string& Subsidiary(SubsidiaryKind kind, double number) const;
  // The same as a tag's value ("C101 Brown Smith & Co"), made from the ledger's own name.
  std::string SubsidiaryTagValue(SubsidiaryKind kind, double number) const;
  bool IsSubsidiary(SubsidiaryKind kind, double number) const { return books_.Find(kind, number) != nullptr; }

  // Every account the journal declares: the general ledger accounts in number order, each
  // control account followed by the subsidiary accounts of its kind, then the suspense account.
  std::vector<AccountDeclaration> Declarations() const;

 private:
  const ExportBooks& books_;
  TopLevels top_;
  mutable std::unordered_map<int, std::string> general_;  // by AccountKey
  mutable std::unordered_map<int, std::string> subsidiary_;  // by kind x 32768 + AccountKey
};

// The letter of a kind: C, V, E, P.
char KindLetter(SubsidiaryKind kind);
// "customer", "vendor", "employee", "payee".
const char* KindWord(SubsidiaryKind kind);

}  // namespace tools
