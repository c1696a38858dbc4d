/*
 * Builds file names as drive letter, ":G-", company name, dot and extension. The dot is added
 * here, so callers pass a bare extension: drive 'C' and "CNF" give "C:G-TEMP.CNF".
 */
#include "conversion/xform_state.h"

#include "common/conversion_commit.h"

namespace conversion {

std::string TempFileOn(char drive, std::string_view extension) {
  return std::string(1, drive) + ":G-" + std::string(common::kTempCompany) + "." + std::string(extension);
}

std::string TempFile(const XformState& s, std::string_view extension) { return TempFileOn(s.TargetDrive, extension); }

std::string CompanyFileOn(char drive, const XformState& s, std::string_view extension) {
  return std::string(1, drive) + ":G-" + s.company + "." + std::string(extension);
}

}  // namespace conversion
