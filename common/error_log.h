#pragma once
// Appending an entry to a company's error log.
#include <string>

namespace common {

// Appends `entry` to the file (created when missing). Throws platform::Error on failure.
void AppendErrorLog(const std::string& dos_name, const std::string& entry);

}  // namespace common
