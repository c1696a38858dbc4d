/*
 * Places text on the screen by row and column for the driver's menus and forms. Centring is worked
 * out from a text's length, and blocks take their column from their first line alone. Everything
 * is printed in the colour in force, except the key part that PrintWithInverse highlights.
 */
#include "menu_driver/screen_text.h"

#include <cmath>

#include "common/screen.h"

namespace menu_driver {

using namespace common;

int CentredColumn(int length) { return common::PrintCentredColumn(length); }

void PrintCentredAt(int row, std::string_view text) {
  MoveCursor(row, CentredColumn(static_cast<int>(text.size())));
  Print(text);
}

int PrintBlock(int row, const std::vector<std::string>& lines) {
  // Returns before lines[0] is read; 0 tells the caller that nothing was printed.
  if (lines.empty()) return 0;
  const int column = CentredColumn(static_cast<int>(lines[0].size()));
  PrintLinesAt(row, column, lines);
  return column;
}

void PrintLinesAt(int row, int column, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) PrintAt(row + static_cast<int>(i), column, lines[i]);
}

void PrintWithInverse(std::string_view text, std::string_view key, std::string_view after) {
  Print(text);
  UseInverse();
  Print(key);
  // Restored before `after` is printed, so only the key stands out.
  RestoreColour();
  Print(after);
}

}  // namespace menu_driver
