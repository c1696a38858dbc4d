#pragma once
// Makes a company's complete file set from a checked description, through the file-set write
// of common/company_file_set.h.
#include <string>
#include <vector>

#include "tools/description.h"

namespace tools {

// Writes the files of `d` on drive `drive`. Refuses, with
// std::runtime_error and nothing written, when files of the company exist there already. When
// a write fails, the files made so far are removed again and the error is thrown.
// Returns the DOS names written.
std::vector<std::string> WriteCompany(char drive, const CompanyDescription& d);

}  // namespace tools
