#pragma once
// `zaltool check`: validates a company's files and names each problem plainly.
#include <string>
#include <vector>

namespace tools {

// The problems of the selected company, empty when there is none.
std::vector<std::string> CheckCompany();

}  // namespace tools
