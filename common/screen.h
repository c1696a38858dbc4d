#pragma once
// The screen primitives every program draws with: positions, the configured colours, the
// clears, centred and blinking messages, the error line, the key-hint line.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/colour_set.h"

namespace common {

struct ScreenSettings {
  ColourSet colours;
  int ScreenWidth = 80;
  int HalfWidth = 40;
  int DisplayMode = 3;
  int MessageRow = 24;
  int ExtendedKeyPrefix = 0;
  int FunctionKeyBase = 58;
  std::string EnterKeyLabel = "Enter";
  std::string FunctionKeyPrefix;
};

ScreenSettings& Screen();
// Reads the settings from the system block and the area header.
void LoadScreenSettings();

enum class Foreground { Label, Heading, Data };
Foreground CurrentForeground();

// Positions are 0-based; the cursor goes to row + 1, column + 1.
void MoveCursor(int row, int column);
void MoveToColumn(int column);
void CursorOff();
void CursorOn();

void UseLabelColour();
void UseHeadingColour();
void UseDataColour();
void UseInverse();
void RestoreColour();
void ShowBlinking(std::string_view text);

// Writes text at the cursor in the current colours.
void Print(std::string_view text);
void PrintLine(std::string_view text = {});
void PrintAt(int row, int column, std::string_view text);

void ClearToEndOfLine(int row, int column);
void ClearLines(int row, int column, int count);
// Blanks rows top..bottom, columns left..right (0-based, inclusive) as ClearLines blanks rows.
void ClearArea(int top, int left, int bottom, int right);
void ClearToBottom(int row, int column);
void ClearScreen();

// The column PrintCentred writes a text of `length` characters at.
int PrintCentredColumn(int length);
void PrintCentred(std::string_view text);
// A notice on the message row: the row cleared, `text` blinking in inverse at `column` (with a
// beep when `beep`), a key awaited and whatever else was typed meanwhile dropped; then the row
// is cleared and the key hints are drawn again.
void ShowNotice(std::string_view text, int column, bool beep);
// An operator error: " " + text + " " centred as a notice, with a beep.
void ShowErrorLine(std::string_view text);
void ShowWaitMessage(int row);
void ShowSortingMessage();
void ShowPressToContinue(int column);
void Beep();

// ---- Keys ----------------------------------------------------------------------------------

// One hint of a key mode: drawn in inverse at its 0-based column on the message row. A
// function-key hint gets the function-key prefix in front ("2: FLUSH " with prefix "F" shows
// "F2: FLUSH ").
struct KeyHint {
  int column;
  std::string text;
  bool function_key;
};
struct KeyModeDefinition {
  std::array<int, 11> codes{};  // entry n: the code of Fn (entry 1 also Escape)
  std::vector<KeyHint> hints;
};
// Each program describes its own modes.
void SetKeyModeTable(std::function<KeyModeDefinition(int mode)> table);

std::array<int, 11>& KeyTable();
int& KeyMode();
// The mode whose hints the message row shows: 0 when the row is blank (mode 0 has no hints),
// kMessageOnHintRow while a message stands there, which the next ShowKeyHints replaces.
int& ShownKeyMode();
inline constexpr int kMessageOnHintRow = -1;
void SetKeyMode(int mode);
void ShowKeyHints();
int CursorKeyIndex(int scan_code);

// The character 29 (cursor left) set by "9001 Set BA$".
const std::string& BackArrow();
void SetBackArrow();

// Direct video writes for frames (1-based row and column).
void DirectWrite(std::string_view text, int row, int column, int attribute);

}  // namespace common
