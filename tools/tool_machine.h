#pragma once
// The company tool works on a directory of the Linux file system as if it were a data drive:
// an emulated machine in memory whose drive D is that directory, with the company selected
// in the program frame, so that every file goes through the same common routines the programs
// use.
#include <string>

namespace tools {

inline constexpr char kToolDrive = 'D';

// Attaches the machine (once) and selects `company` on `directory`. Throws std::runtime_error
// when the directory does not exist or its path is too long.
void UseCompanyDirectory(const std::string& directory, const std::string& company);

}  // namespace tools
