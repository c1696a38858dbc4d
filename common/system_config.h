#pragma once
// The system configuration file on the program drive: program prefix + "01SYCNF.ZAL" (for
// the prefix "C:Q", C:Q01SYCNF.ZAL). Thirty text lines, read item by item (an item ends at a
// comma or the line end; a title line is read whole):
//
// | line  | content                                                                       |
// |-------|-------------------------------------------------------------------------------|
// | 1-5   | title lines                                                                   |
// | 6     | count n of the lines that follow (8 in this system's file)                    |
// | 7-14  | n text lines                                                                  |
// | 15    | version: major text, minor number, second minor text, manufacture date text  |
// | 16    | the report ID line                                                            |
// | 17-30 | fourteen numbers, one per line: 1 DiagnosticsSetting, 2 print destination,    |
// |       | 3 left margin, 4 lines per page, 5 printer type, 6 line advance, 7 top of     |
// |       | form, 8 CR/LF option, 9 and 10 two printer values, 11 baud rate, 12 upper-case |
// |       | flag, 13 ignored, 14 QueueSetting (" 1" on, " 0" off)                         |
//
// (Line numbers for n = 8.) The menu driver rewrites the last line; the rest is maintained
// outside this system.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic_number.h"

namespace common {

inline constexpr int kSystemConfigFileNumber = 1;
inline constexpr int kSystemConfigNumbers = 14;
inline constexpr int kSystemConfigLines = 30;
// A count of skipped lines beyond this is refused (error 9), so a damaged count cannot make
// the start-up read the whole disk.
inline constexpr int kMaxSystemConfigSkipLines = 1000;

// The file's name: Frame().ProgramPrefix + "01SYCNF.ZAL".
std::string SystemConfigFile();

struct SystemConfig {
  std::array<std::string, 5> TitleLines;
  std::vector<std::string> Lines;  // the n lines after the count
  std::string MajorVersion;
  std::string MinorVersion;        // as text, as the start-up reads it
  std::string SecondMinorVersion;
  std::string ManufactureDate;
  std::string ReportIdLine;
  // Numbers[1..14] as listed above; [0] unused.
  std::array<double, kSystemConfigNumbers + 1> Numbers{};

  // A value beyond an integer is error 6 (Overflow).
  int DiagnosticsSetting() const { return static_cast<int>(platform::WholePart(Numbers[1])); }
  int QueueSetting() const { return static_cast<int>(platform::WholePart(Numbers[14])); }
};

// The start-up's reading (the dispatcher's system start-up). Errors reach the error trap:
// 53 missing, 62 a short file, 13 an item that is not a number, 9 a count outside
// 0..kMaxSystemConfigSkipLines.
SystemConfig ReadSystemConfig();
// The same from a text (tests, fuzz targets, the company tool).
SystemConfig ParseSystemConfigText(std::string_view text);

// The error log's version text: major + "." + the digits of the minor number + second minor,
// and the manufacture date; false when the file cannot be read (the log then goes without).
bool ReadVersion(std::string& version, std::string& mfg_date);
// Installs ReadVersion as the frame's version reader (common::SetVersionReader). Programs
// call it once at start.
void InstallVersionReader();

// The queue setting: line 30 of the file. SaveQueueSetting reads all 30 lines, writes lines
// 1-29 back unchanged and " 1" or " 0" as line 30, replacing the file atomically. Throws
// platform::Error: 70 when the program disk is write-protected ("Program Disk Write
// Protected"), any other number otherwise ("Queuing Information Not Saved"); the file is then
// as it was.
void SaveQueueSetting(bool on);
// The text SaveQueueSetting writes from a file's text (throws 62 when it has fewer than 30
// lines).
std::string WithQueueSetting(std::string_view text, bool on);

}  // namespace common
