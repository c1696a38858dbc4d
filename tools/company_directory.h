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

// A file's DOS name as the user knows it: a name on the tool's drive ("D:G-ACME.S2") as the
// directory they gave and the file's name ("books/G-ACME.S2"); any other name as it is. The
// drive letter is the tool's own business, named in no message.
std::string ShownName(const std::string& dos_name);

}  // namespace tools
