/*
 * Checks a code by plain ASCII ranges, so lower-case letters fail; the length test comes first so
 * that code[0] exists.
 */
#include "common/company_code.h"

namespace common {

bool ValidCompanyCode(std::string_view code) {
  if (code.size() != 6 || code[0] < 'A' || code[0] > 'Z') return false;
  for (char c : code)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

}  // namespace common
