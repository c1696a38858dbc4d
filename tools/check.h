#pragma once
// `zaltool check`: validates a company's files and names each problem plainly.
#include <string>
#include <vector>

#include "common/company.h"

namespace tools {

// The problems of `company`, empty when there is none.
std::vector<std::string> CheckCompany(const common::Company& company);

}  // namespace tools
