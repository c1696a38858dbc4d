#pragma once
// The printer settings of the accounting block, as the driver edits and saves them.
//
// | offset  | width | setting                                                       |
// |---------|-------|---------------------------------------------------------------|
// | 25      | byte  | length of the report ID line (0..70)                          |
// | 32      | byte  | printer converts to upper case 0/1                            |
// | 33      | word  | baud rate                                                     |
// | 36      | byte  | printer value kept with the configuration, never edited       |
// | 37      | byte  | CR/LF option 0..2                                             |
// | 38      | byte  | top of form 0/1                                               |
// | 39      | byte  | line advance character 0/1                                    |
// | 40      | byte  | printer type 2 parallel, 3 RS232                              |
// | 41      | byte  | lines per page                                                |
// | 42      | byte  | left margin                                                   |
// | 43      | byte  | print destination                                             |
// | 44      | byte  | number of control characters 0..5                             |
// | 45..49  | 5     | control characters                                            |
// | 106..   | 70    | report ID line text                                           |
#include <array>
#include <string>

namespace menu_driver {

inline constexpr int kMaxReportIdLength = 70;
inline constexpr int kMaxControlCharacters = 5;
// The rates the serial printer can be set to.
inline constexpr int kBaudRates[] = {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600};

struct PrinterSettings {
  std::string report_id;
  int upper_case = 0;
  int baud = 1200;
  int value36 = 0;
  int crlf = 0;
  int top_of_form = 0;
  int line_advance = 0;
  int printer_type = 2;
  int lines_per_page = 66;
  int left_margin = 0;
  int destination = 0;
  int control_count = 0;
  std::array<int, kMaxControlCharacters> control{};
};

PrinterSettings ReadPrinterSettings();
void WritePrinterSettings(const PrinterSettings& p);

}  // namespace menu_driver
