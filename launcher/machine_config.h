#pragma once
// The machine configuration: what the emulated PC is made of (drives, screen, keys, printers)
// and where its image lives. A plain text file of "key = value" lines; docs/machine-config.md
// is the reference. Every value but the diagnostics access code has a default.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/colour_set.h"
#include "platform/visible_text.h"

namespace launcher {

// A configuration that cannot be used. The message is one line naming the file, the line and
// the setting, and saying what to do; what it quotes of the file is shown with its control
// characters escaped, so that printing it cannot drive the terminal.
class ConfigError : public std::runtime_error {
 public:
  explicit ConfigError(const std::string& message) : std::runtime_error(platform::VisibleText(message)) {}
};

struct DriveConfig {
  uint8_t type = 0;       // 0 absent, 1 diskette, 2 fixed disk (as in the drive table)
  std::string directory;  // absolute path
  int line = 0;           // where it was set, 0 = the default drive
};

struct PrinterLayoutItem {
  uint8_t kind = 0;  // 0 none, 1..10 printer settings
  uint8_t row = 0;   // screen row of the item
};

struct MachineConfig {
  std::string file;  // the file read (for messages)
  std::array<DriveConfig, 26> drives{};
  char program_drive = 'C';
  char program_prefix = 'Q';
  int dos_major = 3;
  int dos_minor = 30;
  uint16_t free_paragraphs = 28672;  // 448 KiB: room for the largest ledger index
  int video_mode = 3;
  int screen_width = 80;
  common::ColourSet colours;
  int message_row = 24;
  std::string enter_label = "ENTER";
  std::string function_key_prefix = "F";
  int extended_prefix = 0;
  int function_key_base = 58;  // F1 = 59
  bool eight_colours = false;
  uint16_t delay_calibration = 1000;
  std::string parallel_printer;  // "file:<path>", "pipe:<command>" or "" (no printer)
  std::string serial_printer;
  int printer_wait_ms = 5000;    // how long a printer may keep the program waiting
  std::string diagnostics_code;  // "NN,NN,NN" or "" (the hidden unlock stays closed)
  std::string image_path;        // "" = a file of its own in image_directory for every run
  std::string image_directory;   // "" = $XDG_RUNTIME_DIR, else /tmp
  int escape_wait_ms = 50;
  int64_t fixed_clock = 0;       // seconds since the epoch, 0 = the real clock
  bool years_1900s_only = false; // "two-digit years = 1978-1999": 00..77 refused, as before the window
  uint8_t machine_flag = 0;      // area header offset 12
  uint8_t machine_value = 0;     // system block offset 1
  std::array<PrinterLayoutItem, 10> printer_layout{};

  // Line numbers of some settings, for messages about them found after reading.
  int program_drive_line = 0;
  int video_mode_line = 0;
};

// The printer-settings layout used when the configuration gives none: the ten settings in
// the order of the printer configuration screen, on rows that leave room for their
// explanations and for the questions at the bottom.
std::array<PrinterLayoutItem, 10> DefaultPrinterLayout();

// $XDG_CONFIG_HOME/zal-ga/machine.cfg, else $HOME/.config/zal-ga/machine.cfg.
std::string DefaultConfigPath();

// Reads a configuration text. `file` names it in messages; relative paths in it are taken
// from `base_directory`. Throws ConfigError.
MachineConfig ParseMachineConfig(std::string_view text, const std::string& file, const std::string& base_directory);
// The largest machine configuration file read: a real one is a few hundred bytes.
inline constexpr size_t kMaxConfigBytes = 64 * 1024;

// Reads the file. Throws ConfigError, also when it cannot be read, when it is not a regular
// file (a link to one is read) or when it is larger than kMaxConfigBytes.
MachineConfig ReadMachineConfig(const std::string& path);
// Checks that every drive's directory exists. Throws ConfigError.
void CheckDrives(const MachineConfig& config);

}  // namespace launcher
