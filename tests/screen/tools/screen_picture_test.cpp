// A screen drawn as an SVG picture: the glyphs of code page 437 at their cells, the colours of
// the palette by attribute, the monochrome attributes, the cursor, and text that XML must escape.
#include <gtest/gtest.h>

#include <string>

#include "tools/screen_picture.h"

namespace {

using tools::ScreenCells;
using tools::ScreenSvg;

ScreenCells Blank(int columns, int rows, uint8_t attribute) {
  ScreenCells s;
  s.columns = columns;
  s.rows = rows;
  for (int i = 0; i < columns * rows; ++i) {
    s.cells.push_back(' ');
    s.cells.push_back(attribute);
  }
  return s;
}

void Put(ScreenCells& s, int row, int column, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t at = 2 * (static_cast<size_t>(row) * s.columns + column + i);
    s.cells[at] = static_cast<uint8_t>(text[i]);
    s.cells[at + 1] = attribute;
  }
}

bool Has(const std::string& svg, const std::string& part) { return svg.find(part) != std::string::npos; }

TEST(ScreenPicture, GlyphsColoursAndCellsOfAColourScreen) {
  ScreenCells s = Blank(10, 2, 0x17);  // light grey on blue
  Put(s, 0, 0, "\xC9\xCD\xBB", 0x1E);  // a box corner and edge in yellow
  Put(s, 0, 4, "A&<", 0x70);            // black on light grey
  Put(s, 1, 2, "Hi", 0x9F);             // bright white on blue, blinking
  s.cursor_row = 1;
  s.cursor_column = 5;
  const std::string svg = ScreenSvg(s, "A & B");
  EXPECT_TRUE(Has(svg, "width=\"80\" height=\"32\"")) << svg;
  EXPECT_TRUE(Has(svg, "<title>A &amp; B</title>"));
  // Backgrounds by runs: blue, then the light grey of the inverse cells, then blue again.
  EXPECT_TRUE(Has(svg, "<rect x=\"0\" y=\"0\" width=\"32\" height=\"16\" fill=\"#0000AA\"/>")) << svg;
  EXPECT_TRUE(Has(svg, "<rect x=\"32\" y=\"0\" width=\"24\" height=\"16\" fill=\"#AAAAAA\"/>")) << svg;
  EXPECT_TRUE(Has(svg, "<rect x=\"0\" y=\"16\" width=\"80\" height=\"16\" fill=\"#0000AA\"/>")) << svg;
  // Every glyph at its own cell; the box characters as their Unicode glyphs.
  EXPECT_TRUE(Has(svg, "<text x=\"0 8 16\" y=\"12\" fill=\"#FFFF55\">\u2554\u2550\u2557</text>")) << svg;
  EXPECT_TRUE(Has(svg, "<text x=\"32 40 48\" y=\"12\" fill=\"#000000\">A&amp;&lt;</text>")) << svg;
  EXPECT_TRUE(Has(svg, "<text x=\"16 24\" y=\"28\" fill=\"#FFFFFF\">Hi</text>")) << svg;
  // The cursor: a line at the bottom of its cell in the cell's colour.
  EXPECT_TRUE(Has(svg, "<rect x=\"40\" y=\"29\" width=\"8\" height=\"2\" fill=\"#AAAAAA\"/>")) << svg;
}

TEST(ScreenPicture, MonochromeAttributes) {
  ScreenCells s = Blank(8, 1, 0x07);
  s.monochrome = true;
  Put(s, 0, 0, "N", 0x07);
  Put(s, 0, 1, "B", 0x0F);
  Put(s, 0, 2, "I", 0x70);
  Put(s, 0, 3, "U", 0x01);
  Put(s, 0, 4, "X", 0x00);
  const std::string svg = ScreenSvg(s, "mono");
  EXPECT_TRUE(Has(svg, "fill=\"#AAAAAA\">N</text>")) << svg;
  EXPECT_TRUE(Has(svg, "fill=\"#FFFFFF\">B</text>")) << svg;
  EXPECT_TRUE(Has(svg, "<rect x=\"16\" y=\"0\" width=\"8\" height=\"16\" fill=\"#AAAAAA\"/>")) << svg;
  EXPECT_TRUE(Has(svg, "fill=\"#000000\">I</text>")) << svg;
  EXPECT_TRUE(Has(svg, "text-decoration=\"underline\">U</text>")) << svg;
  EXPECT_FALSE(Has(svg, ">X<")) << "a hidden cell draws nothing";
}

}  // namespace
