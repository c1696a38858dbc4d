#pragma once
// Puts a fresh machine image into the state the programs expect from the resident top menu:
// the platform's settings from the machine configuration, the BIOS video mode, and the
// communication area with its header, a block table of one block and the system block.
#include <string>

#include "launcher/machine_config.h"

namespace launcher {

// The value the launcher writes into byte 0 of the system block. The dispatcher adds it to
// the bytes it asks for when it hands over to the menu driver (byte 0 + 4 x capacity + 10 +
// 263 + 14), so it is the size of the system block in bytes: the sum is then the number of
// bytes all the area's blocks and the block table need.
inline constexpr int kSystemBlockByte0 = 80;

// Works on the attached machine (platform::Machine()). `config_path` is recorded for tools.
void SetUpMachine(const MachineConfig& config, const std::string& config_path);

}  // namespace launcher
