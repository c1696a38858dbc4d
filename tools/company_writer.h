#pragma once
// Makes a company's complete file set from a checked description, through the common routines
// the programs use: ledger and index, both status files, configuration, prompts, payee
// addresses, standard entries and the external entries file.
#include <string>
#include <vector>

#include "tools/description.h"

namespace tools {

// Writes the files of `d` on the tool's drive (UseCompanyDirectory first). Refuses, with
// std::runtime_error and nothing written, when files of the company exist there already. When
// a write fails, the files made so far are removed again and the error is thrown.
// Returns the DOS names written.
std::vector<std::string> WriteCompany(const CompanyDescription& d);

// The texts of the standard entries file and the external entries file.
std::string StandardEntriesText(const CompanyDescription& d);
std::string ExternalEntriesText(const CompanyDescription& d);

}  // namespace tools
