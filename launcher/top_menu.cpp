/*
 * Draws the two screens shown between programs, a menu with two choices and a page of report text,
 * and waits at the keyboard. Both set the video mode first, because the resulting width decides
 * how text is centred and wrapped, then paint the background and write over it. Message text is
 * split at its line ends, broken to the width and kept above the message row. The look is read
 * afresh on each call, so nothing is carried from one screen to the next.
 */
#include "launcher/top_menu.h"

#include <algorithm>
#include <vector>

#include "common/area.h"
#include "common/colour_set.h"
#include "platform/bios_keys.h"
#include "platform/console.h"

namespace launcher {
namespace {

struct Look {
  common::ColourSet colours;
  int width, message_row;
};

Look ScreenLook() {
  namespace s = common::sysblock;
  const common::Area a = common::Area::Locate();
  Look l{common::SystemColours(a), 80, a.Sys(s::kMessageRow)};
  if (l.message_row < 1 || l.message_row > 24) l.message_row = 24;
  // The screen as the system block says it is now (a program may have changed the mode).
  int mode = a.Sys(s::kVideoMode);
  // Modes 0 to 3 and 7 are kept; any higher number is replaced by mode 3 before the screen is set.
  if (mode > 3 && mode != 7) mode = 3;
  platform::SetVideoMode(mode);
  // Must follow SetVideoMode: the 80 given above is only a placeholder until the mode is in force.
  l.width = platform::ScreenColumns();
  return l;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    // Steps over the line end. At the end of the text this gives size + 1, which ends the loop; an
    // empty text yields one empty line, dropped below.
    pos = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Screen rows and columns here are counted from 0.
void At(int row, int column, const std::string& text) {
  platform::Locate(row + 1, column + 1);
  platform::WriteText(text);
}

void Centred(const Look& l, int row, const std::string& text) {
  // A 10-character title on 80 columns starts at column 35; text as wide as the screen or wider
  // starts at 0 and is cut.
  const int column = text.size() >= static_cast<size_t>(l.width) ? 0 : (l.width - static_cast<int>(text.size())) / 2;
  At(row, column, text.substr(0, static_cast<size_t>(l.width)));
}

void Paint(const Look& l) {
  platform::SetColour(l.colours.normal, l.colours.background);
  platform::Locate(1, 1);
  platform::ClearRows(24, 7);
}

// Long lines are broken at the last blank that fits, or cut at the screen width where a word
// is longer than that.
std::vector<std::string> Wrapped(const std::vector<std::string>& lines, int width) {
  const size_t w = static_cast<size_t>(width);
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.empty()) out.push_back("");
    size_t p = 0;
    while (p < line.size()) {
      if (line.size() - p <= w) {
        out.push_back(line.substr(p));
        break;
      }
      // The search includes position p + w, so a line that fills the width exactly and is followed
      // by a blank is kept whole.
      const size_t blank = line.rfind(' ', p + w);
      // A blank at or before p would give an empty piece, so the word is cut at the width instead.
      if (blank == std::string::npos || blank <= p) {
        out.push_back(line.substr(p, w));
        p += w;
        continue;
      }
      out.push_back(line.substr(p, blank - p));
      p = blank + 1;
    }
  }
  return out;
}

}  // namespace

TopMenuChoice RunTopMenu(const std::string& message) {
  const Look l = ScreenLook();
  Paint(l);
  const int left = l.width == 80 ? 26 : 6;
  platform::SetColour(l.colours.background, l.colours.inverse & 7);
  Centred(l, 3, kTopMenuTitle);
  platform::SetColour(l.colours.heading, l.colours.background);
  At(7, left, kEnterItem);
  At(9, left, kLeaveItem);
  const auto lines = Wrapped(Lines(message), l.width);
  if (!lines.empty()) {
    platform::SetColour(l.colours.data, l.colours.background);
    // With the message row at 24, three lines start at row 20 and leave row 23 empty. Ten lines
    // start at 15, the lowest start allowed, and the loop drops the tenth rather than write on the
    // message row.
    const int first = std::max(15, l.message_row - 1 - static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size() && first + static_cast<int>(i) < l.message_row; ++i)
      At(first + static_cast<int>(i), 0, lines[i]);
  }
  platform::SetColour(l.colours.normal, l.colours.background);
  At(12, left, kTopMenuPrompt);
  const int prompt_row = 12;
  const int prompt_column = left + static_cast<int>(std::string(kTopMenuPrompt).size());
  platform::SetCursor(true, 5, 6);
  for (;;) {
    platform::Locate(prompt_row + 1, prompt_column + 1);
    const std::string key = platform::WaitKey();
    if (key == "1" || key == "g" || key == "G") {
      platform::SetColour(l.colours.data, l.colours.background);
      platform::WriteText("1");
      platform::FlushScreen();
      // The choice needs no Enter; one typed out of habit is not for the system's first prompt.
      platform::FlushTypeAhead();
      return TopMenuChoice::kEnterSystem;
    }
    const bool escape = key.size() == 1 && key[0] == platform::kEscapeKey;
    if (key == "2" || key == "l" || key == "L" || escape) return TopMenuChoice::kLeave;
    platform::Beep();
  }
}

void ShowExitReport(const std::string& report) {
  const Look l = ScreenLook();
  Paint(l);
  platform::SetColour(l.colours.normal, l.colours.background);
  const auto lines = Wrapped(Lines(report), l.width);
  // Text starts at row 1 and stops above the message row: with that row at 24, at most 23 lines
  // are shown.
  for (size_t i = 0; i < lines.size() && static_cast<int>(i) < l.message_row - 1; ++i)
    At(static_cast<int>(i) + 1, 0, lines[i]);
  platform::SetColour(l.colours.heading, l.colours.background);
  Centred(l, l.message_row, "Press any key to continue.");
  platform::SetCursor(false, 5, 6);
  platform::WaitKey();
}

}  // namespace launcher
