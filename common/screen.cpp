/*
 * Draws text, colours, clears, messages and key hints through the platform console, working from
 * one shared settings object that LoadScreenSettings fills from the accounting area. Callers give
 * 0-based rows and columns, which are raised by one on the way to the platform; DirectWrite
 * instead takes 1-based positions and writes video memory itself. Two remembered states tie the
 * functions together: the current foreground, which RestoreColour brings back after inverse or
 * blinking text, and the pair KeyMode and ShownKeyMode, which lets ShowKeyHints skip a redraw.
 * Code that overwrites the message row must therefore keep ShownKeyMode in step.
 */
#include "common/screen.h"

#include <cmath>

#include "common/area.h"
#include "platform/console.h"
#include "platform/machine_image.h"
#include "platform/ports.h"

namespace common {
namespace {

// Only the three foreground setters change this; UseInverse and ShowBlinking leave it alone, so
// RestoreColour knows what to return to.
Foreground& Current() {
  static Foreground f = Foreground::Label;
  return f;
}

std::function<KeyModeDefinition(int)>& ModeTable() {
  static std::function<KeyModeDefinition(int)> table;
  return table;
}

// The definition of a mode in the program's table; none for mode 0.
bool FindMode(int mode, KeyModeDefinition& definition) {
  if (mode == 0) return false;
  // Calling an empty std::function throws, so a program that has set no table simply gets no
  // definition.
  if (!ModeTable()) return false;
  definition = ModeTable()(mode);
  return true;
}

int ColourOf(Foreground f) {
  const auto& s = Screen();
  switch (f) {
    case Foreground::Heading: return s.colours.heading;
    case Foreground::Data: return s.colours.data;
    case Foreground::Label:
    default: return s.colours.normal;
  }
}

void ClearService(int count) { platform::ClearRows(count, 7); }

// A clear that reaches the message row erases the hint line.
void NoteCleared(int row, int count) {
  // With the message row at 24, four rows from row 20 reach it and reset the shown mode, while
  // three rows leave it. The reset makes the next ShowKeyHints draw a non-zero mode again.
  if (row + count >= Screen().MessageRow) ShownKeyMode() = 0;
}

// Halves round up: 29.5 becomes 30.
int Centre(double column) { return static_cast<int>(std::floor(column + 0.5)); }

}  // namespace

ScreenSettings& Screen() {
  static ScreenSettings s;
  return s;
}

void LoadScreenSettings() {
  Area a = Area::Locate();
  auto& s = Screen();
  s.colours = SystemColours(a);
  s.ScreenWidth = a.Sys(sysblock::kScreenWidth) == 40 ? 40 : 80;
  s.HalfWidth = s.ScreenWidth / 2;
  s.DisplayMode = a.Sys(sysblock::kVideoMode);
  s.MessageRow = a.Sys(sysblock::kMessageRow);
  // The row is 0-based; a value outside 1..24 falls back to 24 so that messages stay on the
  // screen.
  if (s.MessageRow <= 0 || s.MessageRow > 24) s.MessageRow = 24;
  s.ExtendedKeyPrefix = a.Sys(sysblock::kExtendedPrefix);
  s.FunctionKeyBase = a.Sys(sysblock::kFunctionKeyBase);
  s.EnterKeyLabel = a.CountedText(a.BlockStart(1) + sysblock::kEnterLabelLength, a.BlockStart(1) + sysblock::kEnterLabel);
  int prefix_length = a.Byte(header::kFunctionKeyPrefixLength);
  // The stored length is cut to the size of its field, so the text read cannot run into the bytes
  // behind the prefix.
  if (prefix_length > header::kFunctionKeyPrefixSize) prefix_length = header::kFunctionKeyPrefixSize;
  s.FunctionKeyPrefix = a.Text(header::kFunctionKeyPrefix, prefix_length);
  platform::SetKeyEncoding(static_cast<uint8_t>(s.ExtendedKeyPrefix), static_cast<uint8_t>(s.FunctionKeyBase));
}

Foreground CurrentForeground() { return Current(); }

// Every move hides the cursor, so a caller that wants it visible must call CursorOn after
// positioning, not before.
void MoveCursor(int row, int column) {
  platform::Locate(row + 1, column + 1);
  CursorOff();
}

void MoveToColumn(int column) {
  // CursorRow is already 1-based and goes back unchanged; only the column is converted.
  platform::Locate(platform::CursorRow(), column + 1);
  CursorOff();
}

void CursorOff() { platform::SetCursor(false, 0, 0); }

void CursorOn() {
  // Mode 7 is the monochrome text mode, whose taller character cell needs the cursor on lower scan
  // lines.
  if (Screen().DisplayMode == 7)
    platform::SetCursor(true, 11, 12);
  else
    platform::SetCursor(true, 5, 6);
}

void UseLabelColour() {
  Current() = Foreground::Label;
  platform::SetColour(Screen().colours.normal, Screen().colours.background);
}
void UseHeadingColour() {
  Current() = Foreground::Heading;
  platform::SetColour(Screen().colours.heading, Screen().colours.background);
}
void UseDataColour() {
  Current() = Foreground::Data;
  platform::SetColour(Screen().colours.data, Screen().colours.background);
}
// The mask keeps the background within the colours 0..7. The remembered foreground is not touched,
// so RestoreColour must follow the inverse text.
void UseInverse() { platform::SetColour(Screen().colours.background, Screen().colours.inverse & 7); }
void RestoreColour() { platform::SetColour(ColourOf(Current()), Screen().colours.background); }

void ShowBlinking(std::string_view text) {
  // Adding 16 to a foreground colour selects its blinking form.
  platform::SetColour(Screen().colours.background + 16, Screen().colours.inverse & 7);
  platform::WriteText(text);
  RestoreColour();
}

void Print(std::string_view text) { platform::WriteText(text); }
void PrintLine(std::string_view text) { platform::WriteText(text, true); }
void PrintAt(int row, int column, std::string_view text) {
  MoveCursor(row, column);
  platform::WriteText(text);
}

void ClearToEndOfLine(int row, int column) {
  MoveCursor(row, column);
  ClearService(0);
  NoteCleared(row, 0);
}

void ClearLines(int row, int column, int count) {
  MoveCursor(row, column);
  ClearService(count);
  NoteCleared(row, count);
}

void ClearArea(int top, int left, int bottom, int right) {
  platform::ClearBlock(top + 1, left + 1, bottom + 1, right + 1);
  // The sum tested is top + (bottom - top), that is the bottom row itself. Even a narrow block
  // touching the message row counts as erasing the hints.
  NoteCleared(top, bottom - top);
}

void ClearToBottom(int row, int column) {
  MoveCursor(row, column);
  // The distance from the row to the message row is the count, for example 4 from row 20 with the
  // message row at 24, so the hints always go too.
  ClearService(Screen().MessageRow - row);
  ShownKeyMode() = 0;
}

void ClearScreen() {
  MoveCursor(0, 0);
  ClearService(Screen().MessageRow + 1);
  ShownKeyMode() = 0;
}

int PrintCentredColumn(int length) {
  // A text of 20 on an 80-column screen gives (79 - 20) / 2 = 29.5, hence column 30. A text too
  // long to centre starts at column 0.
  const int column = Centre((Screen().ScreenWidth - 1 - length) / 2.0);
  return column < 0 ? 0 : column;
}

void PrintCentred(std::string_view text) {
  MoveToColumn(PrintCentredColumn(static_cast<int>(text.size())));
  platform::WriteText(text, true);
}

void ShowNotice(std::string_view text, int column, bool beep) {
  const auto& s = Screen();
  ClearToEndOfLine(s.MessageRow, 0);
  MoveCursor(s.MessageRow, column < 0 ? 0 : column);
  ShowBlinking(text);
  if (beep) Beep();
  platform::WaitKey();
  platform::FlushTypeAhead();
  ShownKeyMode() = 0;
  // Needed for key mode 0: ShowKeyHints then finds shown and current mode equal and returns before
  // its own clear, which would leave the notice standing.
  ClearToEndOfLine(s.MessageRow, 0);
  RestoreColour();
  ShowKeyHints();
}

void ShowErrorLine(std::string_view text) {
  const std::string m = " " + std::string(text) + " ";
  // Ten characters become twelve with the blanks, and (80 - 12 + 1) / 2 = 34.5 gives column 35,
  // one to the right of where PrintCentred would put them. A negative column is raised to 0 by
  // ShowNotice.
  ShowNotice(m, Centre((Screen().ScreenWidth - static_cast<int>(m.size()) + 1) / 2.0), true);
}

namespace {
void ShowCentredBlinking(int row, std::string_view text) {
  ClearToEndOfLine(row, 0);
  const int column = Centre((Screen().ScreenWidth - 1 - static_cast<int>(text.size())) / 2.0);
  MoveCursor(row, column < 0 ? 0 : column);
  ShowBlinking(text);
  // Set after the clear above, which has just reset the shown mode to 0. The mark differs from
  // mode 0 as well, so the next ShowKeyHints removes the message even when there are no hints to
  // draw.
  if (row == Screen().MessageRow) ShownKeyMode() = kMessageOnHintRow;
  // No key is awaited here, so the message is pushed out before the caller starts its long work.
  platform::FlushScreen();
}
}  // namespace

void ShowWaitMessage(int row) { ShowCentredBlinking(row, " One moment please... "); }
void ShowSortingMessage() { ShowCentredBlinking(Screen().MessageRow, " Sorting, please wait... "); }

void ShowPressToContinue(int column) {
  MoveToColumn(column);
  platform::WriteText("Press ");
  UseInverse();
  platform::WriteText(Screen().EnterKeyLabel);
  RestoreColour();
  platform::WriteText(" to continue.", true);
}

void Beep() { platform::Beep(); }

// ---- Keys ----------------------------------------------------------------------------------

void SetKeyModeTable(std::function<KeyModeDefinition(int mode)> table) { ModeTable() = std::move(table); }

std::array<int, 11>& KeyTable() {
  static std::array<int, 11> table{};
  return table;
}
int& KeyMode() {
  static int mode = 0;
  return mode;
}
int& ShownKeyMode() {
  static int mode = 0;
  return mode;
}

void SetKeyMode(int mode) {
  // The old codes go first, so mode 0 or a program without a table leaves every key at code 0.
  // Nothing is drawn here; the hint line changes at the next ShowKeyHints.
  KeyTable().fill(0);
  KeyModeDefinition definition;
  if (FindMode(mode, definition)) KeyTable() = definition.codes;
  KeyMode() = mode;
}

void ShowKeyHints() {
  if (ShownKeyMode() == KeyMode()) {
    RestoreColour();
    return;
  }
  ShownKeyMode() = KeyMode();
  const auto& s = Screen();
  MoveCursor(s.MessageRow, 0);
  // Cleared directly and not through ClearToEndOfLine, which would set the shown mode recorded
  // above back to 0 and cause a redraw at every call.
  ClearService(0);
  KeyModeDefinition definition;
  if (FindMode(KeyMode(), definition)) {
    for (const KeyHint& hint : definition.hints) {
      MoveCursor(s.MessageRow, hint.column);
      UseInverse();
      platform::WriteText(hint.function_key ? s.FunctionKeyPrefix + hint.text : hint.text);
    }
  }
  RestoreColour();
}

// Gives 1 to 6 for up, down, left, right, Home and End, and 0 for other keys. Each table entry is
// three characters wide, so code 77, found at position 9, gives 9 / 3 + 1 = 4.
int CursorKeyIndex(int scan_code) {
  static const std::string table = " 72 80 75 77 71 79";
  const std::string key = " " + std::to_string(scan_code);
  const auto at = table.find(key);
  // The range test matters for one-digit codes: 7 would otherwise match the start of " 72" and
  // pass as cursor up.
  if (at == std::string::npos || scan_code < 10 || scan_code > 99) return 0;
  return static_cast<int>(at) / 3 + 1;
}

const std::string& BackArrow() {
  static std::string arrow;
  return arrow;
}

namespace {
// The cast is valid because the string behind BackArrow is not itself const; it stays empty until
// SetBackArrow runs.
std::string& BackArrowText() { return const_cast<std::string&>(BackArrow()); }
}  // namespace

void SetBackArrow() { BackArrowText() = std::string(1, static_cast<char>(29)); }

void DirectWrite(std::string_view text, int row, int column, int attribute) {
  if (text.empty()) return;
  auto& m = platform::Machine();
  const bool monochrome = platform::MonochromeAdapter();
  uint8_t* video = m.Linear(monochrome ? platform::kMonochromeVideo : platform::kColourVideo);
  const int row_bytes = platform::VideoRowBytes();
  // The colour adapter's status register lies 6 above its CRT controller base port: 3D4h gives
  // 3DAh.
  const uint16_t status_port = static_cast<uint16_t>(m.PeekWord(platform::kCrtBasePort) + 6);
  // Each cell takes two bytes, character then attribute. With 160 bytes a row, row 2 column 3
  // starts at 160 + 4 = 164.
  int at = (row - 1) * row_bytes + (column - 1) * 2;
  for (char ch : text) {
    if (!monochrome) {
      // Write only during a horizontal retrace so the colour adapter shows no snow.
      while (platform::ReadPort(status_port) & 1) {
      }
      // The loop before lets a retrace already under way finish; this one waits for the next to
      // begin, so the write starts with a fresh retrace.
      while (!(platform::ReadPort(status_port) & 1)) {
      }
    }
    // Cells outside the 32 KB of video memory are skipped while the position still advances. Text
    // longer than its row runs on into the next one.
    if (at >= 0 && at + 1 < 0x8000) {
      video[at] = static_cast<uint8_t>(ch);
      video[at + 1] = static_cast<uint8_t>(attribute);
    }
    at += 2;
  }
}

}  // namespace common
