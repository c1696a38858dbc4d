/*
 * Turns a grid of character and attribute bytes into the text of one SVG image. ScreenSvg asks
 * LookOf what each attribute means and appends elements from back to front: black ground, coloured
 * background runs, text runs, cursor bar. SVG paints later elements over earlier ones, so that
 * order must stay. Nothing is kept between calls but the constant palette.
 */
#include "tools/screen_picture.h"

#include <cstdio>

#include "platform/cp437.h"

namespace tools {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kBaseline = 12;  // from the top of the cell
constexpr int kFontSize = 13;  // a glyph of the usual monospace fonts is then about 8 pixels wide

struct Look {
  int foreground = 7;
  int background = 0;
  bool underline = false;
  bool hidden = false;
  // Compares all four fields, so a change of background ends a text run too.
  bool operator==(const Look&) const = default;
};

// In colour, 0x1E gives character colour 14 on background 1. In monochrome the mask 0x77 drops the
// bright and blink bits first, so 0x08 counts as hidden like 0x00, and 0xF0 as inverse like 0x70;
// 0x09 comes out bright (15) and underlined.
Look LookOf(uint8_t attribute, bool monochrome) {
  Look l;
  if (!monochrome) {
    l.foreground = attribute & 0x0F;
    l.background = (attribute >> 4) & 0x07;
    return l;
  }
  const int low = attribute & 0x77;
  if (low == 0x00) {
    l.hidden = true;
  } else if (low == 0x70) {
    l.foreground = 0;
    l.background = 7;
  } else {
    l.foreground = (attribute & 0x08) ? 15 : 7;
    l.underline = (attribute & 0x07) == 1;
  }
  return l;
}

// Writes UTF-8 of at most three bytes, so c must not exceed U+FFFF: U+2588 becomes E2 96 88.
// Quotes pass unchanged, which suits element content but not attribute values.
void AppendEscaped(std::string& out, char32_t c) {
  switch (c) {
    case U'&': out += "&amp;"; return;
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    default: break;
  }
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Patterns may hold up to four %d; surplus arguments are ignored, so callers pad with zeros.
// Output is cut at 159 characters.
std::string Format(const char* pattern, int a, int b, int c, int d) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d);
  return buffer;
}

}  // namespace

const char* PaletteColour(int index) {
  static const char* const kPalette[16] = {"#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA",
                                           "#AA5500", "#AAAAAA", "#555555", "#5555FF", "#55FF55", "#55FFFF",
                                           "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};
  return kPalette[index & 0x0F];
}

std::string ScreenSvg(const ScreenCells& screen, const std::string& title) {
  const int width = screen.columns * kCellWidth, height = screen.rows * kCellHeight;
  std::string out;
  out += Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n", width,
                height, width, height);
  out += "<title>";
  // The unsigned type matters: a signed byte above 0x7F would widen to a huge code point.
  for (unsigned char c : title) AppendEscaped(out, c);
  out += "</title>\n";
  out += Format("<rect width=\"%d\" height=\"%d\" fill=\"#000000\"/>\n", width, height, 0, 0);
  auto look_at = [&](int r, int c) {
    // Two bytes a cell: row 1, column 2 of 80 columns has its character at 164 and its attribute
    // at 165. A cell past the end of the vector reads as black and blank.
    const size_t i = 2 * (static_cast<size_t>(r) * screen.columns + c);
    return i + 1 < screen.cells.size() ? LookOf(screen.cells[i + 1], screen.monochrome) : Look{};
  };
  auto char_at = [&](int r, int c) {
    const size_t i = 2 * (static_cast<size_t>(r) * screen.columns + c);
    return i < screen.cells.size() ? screen.cells[i] : uint8_t{0};
  };
  // Backgrounds: one rectangle for each run of cells of one background colour but black.
  for (int r = 0; r < screen.rows; ++r) {
    for (int c = 0; c < screen.columns;) {
      const int bg = look_at(r, c).background;
      int end = c + 1;
      while (end < screen.columns && look_at(r, end).background == bg) ++end;
      if (bg != 0) {
        // Columns 10 to 14 of one colour give x 80 and width 40.
        out += Format("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"", c * kCellWidth, r * kCellHeight,
                      (end - c) * kCellWidth, kCellHeight);
        out += " fill=\"" + std::string(PaletteColour(bg)) + "\"/>\n";
      }
      c = end;
    }
  }
  // Characters: one text element for each run of non-blank cells of one look, every glyph
  // placed at its cell's own x, so that no font's widths and no blank-collapsing move a column.
  out += Format("<g font-family=\"'DejaVu Sans Mono', 'Liberation Mono', Consolas, monospace\" font-size=\"%d\">\n",
                kFontSize, 0, 0, 0);
  // 0xFF is the no-break space of code page 437. A blank ends a run, so underlining does not cross
  // it.
  auto blank = [&](int r, int k) {
    const uint8_t ch = char_at(r, k);
    return ch == 0 || ch == ' ' || ch == 0xFF;
  };
  for (int r = 0; r < screen.rows; ++r) {
    for (int c = 0; c < screen.columns;) {
      if (blank(r, c) || look_at(r, c).hidden) {
        ++c;
        continue;
      }
      const Look look = look_at(r, c);
      int end = c + 1;
      while (end < screen.columns && !blank(r, end) && look_at(r, end) == look) ++end;
      out += "<text x=\"";
      for (int k = c; k < end; ++k) out += (k == c ? "" : " ") + std::to_string(k * kCellWidth);
      out += "\" y=\"" + std::to_string(r * kCellHeight + kBaseline) + "\"";
      out += " fill=\"" + std::string(PaletteColour(look.foreground)) + "\"";
      if (look.underline) out += " text-decoration=\"underline\"";
      out += ">";
      for (int k = c; k < end; ++k) AppendEscaped(out, platform::Cp437ToUnicode(char_at(r, k)));
      out += "</text>\n";
      c = end;
    }
  }
  out += "</g>\n";
  if (screen.cursor_row >= 0 && screen.cursor_row < screen.rows && screen.cursor_column >= 0 &&
      screen.cursor_column < screen.columns) {
    const Look look = look_at(screen.cursor_row, screen.cursor_column);
    // The bar fills pixel rows 13 and 14 of the cell's 0 to 15.
    out += Format("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"", screen.cursor_column * kCellWidth,
                  screen.cursor_row * kCellHeight + kCellHeight - 3, kCellWidth, 2);
    out += " fill=\"" + std::string(PaletteColour(look.hidden ? 7 : look.foreground)) + "\"/>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace tools
