#pragma once
// A text screen as a picture: the cells of video memory drawn as an SVG image, each cell a
// character of code page 437 (shown as its Unicode glyph) in a monospace font, in the colours of
// the colour adapter's palette, for the screens shown in the README.
//
// Attribute byte, colour adapter: bits 0-3 the character's colour (0-15), bits 4-6 the
// background (0-7), bit 7 blinking (drawn steady). Monochrome adapter: 0x70 inverse, bit 3
// bright, foreground 1 underlined, 0x00 and 0x08 hidden; every other value normal.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ScreenCells {
  int columns = 80;
  int rows = 25;
  bool monochrome = false;
  std::vector<uint8_t> cells;  // character, attribute; row after row
  int cursor_row = -1;         // -1: no cursor drawn
  int cursor_column = 0;
};

// The colour adapter's sixteen colours as "#RRGGBB".
const char* PaletteColour(int index);

// The SVG image: 8 x 16 pixels a cell; `title` becomes its title.
std::string ScreenSvg(const ScreenCells& screen, const std::string& title);

}  // namespace tools
