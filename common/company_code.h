#pragma once
// The company code: six characters, the first a letter A-Z, the others letters A-Z, digits or
// "-" (AB-123 is a code, 1ABCDE is not). The company form accepts exactly these, and the
// company tool makes companies only under them. "XXXXXX" is the mark of no company selected.
#include <string_view>

namespace common {

inline constexpr std::string_view kNoCompany = "XXXXXX";

bool ValidCompanyCode(std::string_view code);

}  // namespace common
