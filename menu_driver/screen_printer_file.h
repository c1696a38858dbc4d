#pragma once
// The screen and printer configuration file on the program drive, program prefix +
// "99CPCNF.ZAL": text, one value a line, numbers in list style.
//
// | line               | content                                                          |
// |--------------------|------------------------------------------------------------------|
// | 1                  | n: 7 screen lines follow, or 0 when no screen part is stored     |
// | 2..8 (n = 7)       | normal, heading, entered-data, background, inverse colour,       |
// |                    | screen width (40/80), mode choice (1 colour, 2 black and white)  |
// | next               | m: 16 printer lines follow, or 0 when no printer part is stored  |
// | next 16 (m = 16)   | report ID line; the value kept for accounting block 36; CR/LF    |
// |                    | option 0..2; top of form 0/1; line advance 0/1; printer type 2/3;|
// |                    | lines per page; left margin; baud rate; upper case 0/1; number   |
// |                    | of control characters; the 5 control character codes             |
// | last               | 0                                                                |
//
// A reader skips the n screen lines by count to reach the printer part, so either part is
// rewritten with the other kept line for line.
#include <optional>
#include <string>
#include <vector>

#include "common/colour_set.h"
#include "menu_driver/printer_settings.h"

namespace menu_driver {

inline constexpr int kScreenLines = 7;
inline constexpr int kPrinterLines = 16;

struct ScreenPart {
  common::ColourSet colours;
  int width = 80;
  int mode_choice = 1;  // 1 colour, 2 black and white
};

// The file as lines: the two parts kept as text.
struct ConfigurationFile {
  std::vector<std::string> screen_lines;   // n lines
  std::vector<std::string> printer_lines;  // m lines
};

std::string ConfigurationFileName();  // program prefix + "99CPCNF.ZAL"

// The whole file, or nothing when it cannot be read.
std::optional<ConfigurationFile> ReadConfigurationFile();
// The stored screen part: nothing when the file cannot be read, holds none, or a line of it is
// not a whole number (the values' ranges are the screen configuration's to check).
std::optional<ScreenPart> ReadScreenPart();
// The stored printer part into `p` (the print destination is left to the caller): false, with
// `p` as it was, when the file cannot be read, holds none, or a value of it is not one the
// printer configuration accepts (a whole number in its setting's range, a listed baud rate, a
// report ID line of at most 70 characters).
bool ReadPrinterPart(PrinterSettings& p);

// Rewrites the file with the new part and the other one as it was. Errors are thrown as
// platform::Error; the old file is then left as it was.
void SaveScreenPart(const ScreenPart& screen, const ScreenPart& current_screen);
void SavePrinterPart(const PrinterSettings& p, const ScreenPart& current_screen);

}  // namespace menu_driver
