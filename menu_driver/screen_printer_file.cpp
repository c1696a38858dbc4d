#include "menu_driver/screen_printer_file.h"

#include <algorithm>
#include <iterator>

#include "common/frame.h"
#include "common/text_format.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace menu_driver {
namespace {

std::vector<std::string> ScreenLines(const ScreenPart& s) {
  std::vector<std::string> lines;
  const common::ColourSet& c = s.colours;
  for (int v : {c.normal, c.heading, c.data, c.background, c.inverse, s.width, s.mode_choice})
    lines.push_back(common::ListNumber(v));
  return lines;
}

// Gives 16 lines whatever control_count is: the report ID, ten numbers and five control slots, the
// unused ones written as 0. ReadPrinterPart refuses a part of another length.
std::vector<std::string> PrinterLines(const PrinterSettings& p) {
  std::vector<std::string> lines{p.report_id};
  for (int v : {p.value36, p.crlf, p.top_of_form, p.line_advance, p.printer_type, p.lines_per_page, p.left_margin,
                p.baud, p.upper_case, p.control_count})
    lines.push_back(common::ListNumber(v));
  for (int i = 0; i < kMaxControlCharacters; ++i)
    lines.push_back(common::ListNumber(i < p.control_count ? p.control[i] : 0));
  return lines;
}

// A line that holds one whole number and nothing else, blanks around it allowed.
std::optional<int> WholeNumber(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  const size_t last = line.find_last_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view text = line.substr(first, last - first + 1);
  const size_t digits = text[0] == '-' ? 1 : 0;
  // Refuses a lone minus sign, and more than five digits so that the result fits an int. For " 80
  // " the trimmed text is "80" and passes; "8 0" fails in the loop below.
  if (text.size() == digits || text.size() - digits > 5) return std::nullopt;
  for (size_t i = digits; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  return static_cast<int>(common::BasicVal(text));
}

int Count(const std::string& item) {
  const double v = common::BasicVal(item);
  // Checked before the cast and before a count drives a reading loop. The error ends in
  // ReadConfigurationFile's handler, so a bad count makes the whole file unreadable.
  if (v < 0 || v > 1000) throw platform::Error(platform::kIllegalFunctionCall, "line count out of range");
  return static_cast<int>(v);
}

void WriteFile(const ConfigurationFile& f) {
  const int n = platform::FreeFile();
  platform::Open(n, ConfigurationFileName(), platform::FileMode::kOutput);
  try {
    platform::WriteLine(n, common::ListNumber(static_cast<long long>(f.screen_lines.size())));
    for (const auto& line : f.screen_lines) platform::WriteLine(n, line);
    platform::WriteLine(n, common::ListNumber(static_cast<long long>(f.printer_lines.size())));
    for (const auto& line : f.printer_lines) platform::WriteLine(n, line);
    platform::WriteLine(n, common::ListNumber(0));
    // Closed inside the try, so that an error raised by the close also reaches the caller.
    platform::Close(n);
  } catch (...) {
    // A failed output file is dropped by its Close; the old file stays as it was.
    try {
      platform::Close(n);
    } catch (const platform::Error&) {
    }
    throw;
  }
}

ConfigurationFile ExistingOrFresh(const ScreenPart& current_screen) {
  // With no readable file the new one gets the current screen settings and no printer lines, so
  // saving only the printer part still stores a full screen part.
  if (auto f = ReadConfigurationFile()) return *f;
  ConfigurationFile fresh;
  fresh.screen_lines = ScreenLines(current_screen);
  return fresh;
}

}  // namespace

std::string ConfigurationFileName() { return common::Frame().ProgramPrefix + "99CPCNF.ZAL"; }

std::optional<ConfigurationFile> ReadConfigurationFile() {
  const int n = platform::FreeFile();
  try {
    platform::Open(n, ConfigurationFileName(), platform::FileMode::kInput);
    ConfigurationFile f;
    const int screen = Count(platform::ReadItem(n));
    for (int i = 0; i < screen; ++i) f.screen_lines.push_back(platform::ReadLine(n));
    const int printer = Count(platform::ReadItem(n));
    for (int i = 0; i < printer; ++i) f.printer_lines.push_back(platform::ReadLine(n));
    platform::Close(n);
    // The closing 0 line is not read or checked.
    return f;
  } catch (const platform::Error&) {
    // The open itself may have failed, so an error from this close is ignored.
    try {
      platform::Close(n);
    } catch (const platform::Error&) {
    }
    return std::nullopt;
  }
}

std::optional<ScreenPart> ReadScreenPart() {
  const auto f = ReadConfigurationFile();
  if (!f || f->screen_lines.size() != kScreenLines) return std::nullopt;
  int v[kScreenLines];
  for (int i = 0; i < kScreenLines; ++i) {
    const auto number = WholeNumber(f->screen_lines[i]);
    if (!number) return std::nullopt;
    v[i] = *number;
  }
  return ScreenPart{common::ColourSet{v[0], v[1], v[2], v[3], v[4]}, v[5], v[6]};
}

bool ReadPrinterPart(PrinterSettings& p) {
  const auto f = ReadConfigurationFile();
  if (!f || f->printer_lines.size() != kPrinterLines) return false;
  // Every value as the editor would accept it (a file changed outside the system, or
  // damaged, is no configuration): a whole number in its range on each line.
  int v[kPrinterLines];
  const auto number = [&](int i, int low, int high) {
    const auto n = WholeNumber(f->printer_lines[static_cast<size_t>(i)]);
    if (!n || *n < low || *n > high) return false;
    v[i] = *n;
    return true;
  };
  bool valid = number(1, 0, 255) && number(2, 0, 2) && number(3, 0, 1) && number(4, 0, 1) && number(5, 2, 3) &&
               number(6, 11, 199) && number(7, 0, 40) && number(8, 0, 9600) && number(9, 0, 1) &&
               number(10, 0, kMaxControlCharacters);
  for (int i = 11; valid && i < kPrinterLines; ++i) valid = number(i, 0, 255);
  if (valid) valid = std::find(std::begin(kBaudRates), std::end(kBaudRates), v[8]) != std::end(kBaudRates);
  const std::string& id = f->printer_lines[0];
  if (valid) valid = id.size() <= static_cast<size_t>(kMaxReportIdLength);
  if (!valid) return false;
  p.report_id = id;
  p.value36 = v[1];
  p.crlf = v[2];
  p.top_of_form = v[3];
  p.line_advance = v[4];
  p.printer_type = v[5];
  p.lines_per_page = v[6];
  p.left_margin = v[7];
  p.baud = v[8];
  p.upper_case = v[9];
  p.control_count = v[10];
  for (int i = 0; i < kMaxControlCharacters; ++i) p.control[static_cast<size_t>(i)] = v[11 + i];
  return true;
}

void SaveScreenPart(const ScreenPart& screen, const ScreenPart& current_screen) {
  ConfigurationFile f = ExistingOrFresh(current_screen);
  f.screen_lines = ScreenLines(screen);
  WriteFile(f);
}

void SavePrinterPart(const PrinterSettings& p, const ScreenPart& current_screen) {
  ConfigurationFile f = ExistingOrFresh(current_screen);
  f.printer_lines = PrinterLines(p);
  WriteFile(f);
}

}  // namespace menu_driver
