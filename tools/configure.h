#pragma once
// `zaltool configure`: the company configuration's values that the cash journals and check
// printing need, set by the names of the description's [configuration] section, each account
// checked against the ledger. What makes a converted company (whose checkbook base and cash
// receipts control the conversion clears) usable for its cash journals.
#include <string>
#include <vector>

#include "tools/company_change.h"
#include "tools/export_books.h"

namespace tools {

extern const char* const kConfigureHelp;

// Refusal for a setting that is not one, a value out of its range, or an account the general
// ledger does not hold.
CompanyChange ConfigureChange(const ExportBooks& books, const std::vector<std::string>& settings);

}  // namespace tools
