#pragma once
// The company as the export needs it: the accounts of each ledger with their names and
// balances, the configured control accounts, the checkbooks, the cash register prompts and
// the period table. Read from the files as `show` and `check` read them: nothing is changed,
// a pending status commit is not completed (the status it will write is used instead).
#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/company.h"
#include "common/checkbooks.h"
#include "common/status_files.h"

namespace tools {

struct LedgerAccount {
  double number = 0;
  std::string name;  // code page 437, without trailing blanks
  double balance = 0;  // cents; 0 for employees, whose records hold none
  long record = 0;     // its record in the ledger file
};

// Kinds of subsidiary account, as the type letters " CVEP" count them.
enum SubsidiaryKind : int { kNoSubsidiary = 0, kCustomer = 1, kVendor = 2, kEmployee = 3, kPayee = 4 };

struct ExportBooks {
  common::Company company;   // its drive and code
  std::string company_name;  // code page 437
  // Ledger types 0..4 (general ledger, customers, vendors, employees, payees) by AccountKey.
  std::array<std::map<int, LedgerAccount>, 5> ledgers;
  double receivables_control = 0;  // 0 = none, and so on
  double payables_control = 0;
  double cash_sales = 0;
  std::vector<double> payroll_controls;
  std::vector<common::Checkbook> checkbooks;  // checkbook k is [k - 1]
  bool have_register_prompts = false;
  std::string register_prompts_error;  // why not, when not
  std::vector<int> register_prompts;   // prompt i's account, 0 for a caption
  common::PrimaryStatus status;
  common::SecondaryStatus status2;
  bool pending_commit = false;  // the status above is the one a pending commit writes
  std::vector<std::string> problems;  // what of the ledger or index could not be used

  const LedgerAccount* Find(int type, double number) const;
  // The kind of subsidiary account a line on `account` names, as the entry programs ask for
  // it: customers on the receivables control, vendors on the payables control, employees on
  // the payroll item accounts (the first that matches).
  SubsidiaryKind KindOf(double account) const;
};

// The books of `company`. Throws std::runtime_error naming the file
// when one the export cannot do without (ledger, index, both status files, configuration)
// is missing or does not read as the programs read it.
ExportBooks ReadBooks(const common::Company& company);

}  // namespace tools
