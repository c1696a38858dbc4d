#include "general_journal/error_report.h"

#include <algorithm>

#include "common/screen.h"
#include "common/text_format.h"

namespace general_journal {
namespace {

// The line as it can be shown: the cursor-left character would move the text writer instead of
// showing, so it is shown as "?"; and the line is cut where it would run into the message row.
std::string Shown(std::string line, size_t room) {
  std::replace(line.begin(), line.end(), '\x1d', '?');
  if (line.size() > room) line.resize(room);
  return line;
}

}  // namespace

void ShowImportErrorReport(const common::ExternalEntriesReader& reader) {
  const auto& screen = common::Screen();
  const int half = screen.HalfWidth;
  common::UseHeadingColour();
  common::ClearToBottom(10, half - 12);
  common::PrintAt(10, half - 12, "An error has been found.");
  common::PrintAt(11, half - 9, "Record number = " + common::StrNumber(reader.RecordNumber()));
  common::PrintAt(12, half - 9, "Entry number  = " + common::StrNumber(reader.EntryCount()));
  common::PrintAt(13, half - 9, "Line  number  = " + common::StrNumber(reader.EntryLine()));
  const std::string head = "Error         = '";
  const int column = half - 9;
  // Rows 14 .. MessageRow - 1, wrapping as the text writer does.
  const size_t room = static_cast<size_t>(std::max(
      0, (screen.MessageRow - 14) * screen.ScreenWidth - column - static_cast<int>(head.size()) - 1));
  common::PrintAt(14, column, head + Shown(reader.LastLine(), room) + "'");
  common::ShowErrorLine(common::ImportErrorMessage(reader.ImportError()));
}

}  // namespace general_journal
