#pragma once
// Settings of the installation that the machine configuration gives and the launcher keeps in
// the machine image's private region, for the programs that need them.
#include <string>

namespace platform {

// The diagnostics access code ("NN,NN,NN"), or "" when the installation sets none (the hidden
// unlock then stays closed). There is no built-in value.
std::string DiagnosticsAccessCode();

}  // namespace platform
