#pragma once
// The company tool works on a directory of the Linux file system as if it were a data drive:
// the directory becomes drive D of the file layer, so that every file of the company goes
// through the same common routines the programs use.
#include <string>

#include "common/company.h"

namespace tools {

inline constexpr char kToolDrive = 'D';

// Makes `directory` the tool's drive and returns company `code` there. Throws
// std::runtime_error when the directory does not exist or its path is too long.
common::Company UseCompanyDirectory(const std::string& directory, const std::string& code);

}  // namespace tools
