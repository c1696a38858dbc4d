#pragma once
// Settings of the installation that the machine configuration gives and the launcher keeps in
// the machine image's private region, for the programs that need them.
#include <string>

namespace platform {

// The diagnostics access code ("NN,NN,NN"), or "" when the installation sets none (the hidden
// unlock then stays closed). There is no built-in value.
std::string DiagnosticsAccessCode();

// True when the installation keeps two-digit years to 78..99 (1978-1999), as the system had
// them before the century window; false (the default, and without a machine) for the window
// 00..99 = 1978-2077.
bool YearsOf1900sOnly();

}  // namespace platform
