#pragma once
// The company code on the tool's command line, taken in capitals and checked by the one rule
// of common/company_code.h.
#include <string>

#include "common/company_code.h"

namespace tools {

inline std::string UpperCode(std::string code) {
  for (char& c : code) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  return code;
}

inline bool ValidCode(const std::string& code) { return common::ValidCompanyCode(code); }

}  // namespace tools
