/*
 * Builds company values and file names from a drive and either the converted company's code or the
 * temporary one. The file helpers put the dot in front, so an extension is passed without it: "L"
 * becomes ".L".
 */
#include "conversion/xform_state.h"

#include "common/conversion_commit.h"

namespace conversion {

common::Company TempCompanyOn(char drive) { return common::Company{drive, std::string(common::kTempCompany)}; }

common::Company TempCompany(const XformState& s) { return TempCompanyOn(s.TargetDrive); }

common::Company CompanyOn(char drive, const XformState& s) { return common::Company{drive, s.company.code}; }

std::string TempFileOn(char drive, std::string_view extension) {
  return TempCompanyOn(drive).File("." + std::string(extension));
}

std::string TempFile(const XformState& s, std::string_view extension) { return TempFileOn(s.TargetDrive, extension); }

std::string CompanyFileOn(char drive, const XformState& s, std::string_view extension) {
  return CompanyOn(drive, s).File("." + std::string(extension));
}

}  // namespace conversion
