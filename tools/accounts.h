#pragma once
// `zaltool account`: the accounts of the five ledgers (general ledger accounts, customers,
// vendors, employees, payees) added, renamed and removed, with the rules of the company
// description (docs/company-description.md): number ranges, classes, names of 27 characters,
// a payee's pre-set accounts in the general ledger.
//
// Adding or removing an account lays the ledger file out again in the order the company is
// made in: each section's accounts in order of their numbers where they were so (a new account
// goes before the first of its section with a greater number), an employee followed by its
// earnings records, and the index made anew, its sections sorted as always. So the checkbooks,
// the accounts that follow the checkbook base in the ledger, take a new account of theirs. No
// entry holds a record number, so none changes; records the index does not name stay at the
// end of the file.
#include <string>
#include <vector>

#include "tools/company_change.h"
#include "tools/export_books.h"

namespace tools {

extern const char* const kAccountHelp;

// `words`: add KIND NUMBER CLASS [REFERENCE | PRESET1 PRESET2] NAME..., rename KIND NUMBER
// NAME..., remove KIND NUMBER; KIND is account, customer, vendor, employee or payee. Refusal for
// what the company cannot take.
CompanyChange AccountChange(const ExportBooks& books, const std::vector<std::string>& words);

}  // namespace tools
