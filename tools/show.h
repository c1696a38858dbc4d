#pragma once
// `zaltool show`: a company's files in readable form.
#include <iosfwd>
#include <string>
#include <vector>

#include "common/company.h"

namespace tools {

// The parts `show` knows: L, X, S, S2, CNF, P, ADD, SJ, EJ, J (all journal batch files) and
// J1 .. J4.
const std::vector<std::string>& ShowParts();

// Prints the files of `company` (all parts when `parts` is empty).
void ShowCompany(std::ostream& out, const common::Company& company, const std::vector<std::string>& parts);

}  // namespace tools
