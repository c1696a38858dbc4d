#pragma once
// The company code on the tool's command line, taken in capitals and checked by the one rule
// of common/company_code.h.
#include <string>

#include "common/company_code.h"
#include "common/plain_text.h"

namespace tools {

inline std::string UpperCode(const std::string& code) { return common::Upper(code); }

inline bool ValidCode(const std::string& code) { return common::ValidCompanyCode(code); }

}  // namespace tools
