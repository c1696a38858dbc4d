#pragma once
// Writing the accounting block at the system start-up: the fields a fresh block starts with,
// and those every start-up sets again.
#include <array>
#include <cstdint>
#include <string>

#include "common/system_config.h"

namespace dispatcher {

// The values of the system configuration file as the accounting block stores them.
struct StartUpSettings {
  std::array<uint8_t, 11> printer{};  // [2..10]: configuration numbers 2 to 10
  uint16_t baud_rate = 0;             // number 11
  uint8_t upper_case = 0;             // number 12
  uint8_t queue_setting = 0;          // number 14
  uint8_t diagnostics = 0;            // number 1, a setting of 2 stored as 0
  std::array<uint8_t, 3> version{};   // first characters of the three version texts
  std::string report_id;              // at most the block's 140 characters
};

// Checks every number before anything is written, so that a bad file cannot leave a block
// half filled: Error 5 (illegal function call, as the runtime's POKE) for a number that does
// not fit its byte, or for the baud rate its word. An empty version text gives a blank; a
// report ID line longer than the block's 140 characters is cut there rather than run on into
// the password.
StartUpSettings SettingsFrom(const common::SystemConfig& config);

// A new block, in the order the start-up writes it: company "XXXXXX", both dates "MM/DD/YY",
// bytes 22-105 zero, "X" in the report ID text, password "XXXXXX", the printer settings, the
// queue setting, the machine value and the program drive, the default data drive, baud rate
// and upper-case flag, screen width, colours, video mode, the report ID line and the pull-down
// of the last command (0).
void FillFreshBlock(const StartUpSettings& settings);

// Every start-up, fresh block or kept: the ledger capacity, the pull-down reset (anything but
// 1, 2 and 3 becomes 0), the accounting-system marker, the version characters, the diagnostics
// mode and an empty command queue.
void SetStartUpFields(const StartUpSettings& settings, int capacity);

}  // namespace dispatcher
