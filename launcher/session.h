#pragma once
// One run of the suite on this terminal: the machine image, the terminal in raw mode, and the
// loop that starts programs as they hand over and falls back to the top menu.
#include <string>

#include "launcher/child.h"
#include "launcher/machine_config.h"

namespace launcher {

// Runs the session; returns the launcher's exit code. Messages about a failed start go to
// standard error as one line; nothing is left on disk.
int RunSession(const MachineConfig& config, const std::string& config_path);

// The text the top menu shows after a program ended the way `end` says (empty when it ended
// as it should). `program` is the DOS name of the program that ran last.
std::string DescribeChildEnd(const ChildEnd& end, const std::string& program);

}  // namespace launcher
