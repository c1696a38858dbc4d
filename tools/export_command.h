#pragma once
// The command line of `zaltool export`.
#include <string>
#include <vector>

namespace tools {

extern const char* const kExportHelp;

// `args` are the words after "export". Returns the tool's exit code: 0 written, 1 written with
// problems (each named on standard error), 2 a mistake in the command line or a period that is
// not open, 3 a file that cannot be used.
int ExportCommand(const std::vector<std::string>& args);

}  // namespace tools
