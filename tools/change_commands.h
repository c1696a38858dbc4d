#pragma once
// The command lines of the tool's writing commands: post, close-period, open-period, configure,
// account.
#include <string>
#include <vector>

namespace tools {

extern const char* const kPostHelp;
extern const char* const kClosePeriodHelp;
extern const char* const kOpenPeriodHelp;
extern const char* const kConfigureHelp;
extern const char* const kAccountHelp;

// `command` is one of the five names, `args` the words after it. Returns the tool's exit code:
// 0 done, 2 a mistake in the command line or a request the company cannot take (nothing
// written), 3 the company is in use or a file cannot be read or written.
int ChangeCommand(const std::string& command, const std::vector<std::string>& args);

// The help of one of the five commands; nullptr for another name.
const char* ChangeHelp(const std::string& command);

}  // namespace tools
