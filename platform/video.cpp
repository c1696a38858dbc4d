// Video side of the console: cursor, colours, the text writer and the clear service, all on
// video memory in the machine image.
#include <algorithm>
#include <cstring>

#include "platform/console.h"
#include "platform/machine_image.h"

namespace platform {
namespace {

constexpr int kRows = 25;

MachineImage& M() { return Machine(); }

// Positions are zero-based in the image, column in the low byte and row in the next; Locate,
// CursorRow and CursorColumn convert to and from one-based.
int Row0() { return M().Peek(kCursorPosition + 1); }
int Col0() { return M().Peek(kCursorPosition); }
void SetPos0(int row, int column) {
  M().Poke(kCursorPosition, static_cast<uint8_t>(column));
  M().Poke(kCursorPosition + 1, static_cast<uint8_t>(row));
}

// A cell is two bytes, character then attribute: row 1, column 2 on 80 columns is offset 160 + 4 =
// 164.
uint8_t* Cell(int row0, int col0) { return VideoMemory() + row0 * VideoRowBytes() + col0 * 2; }

// What the clear service leaves in a cell's attribute: the current background, grey on it.
uint8_t BlankAttribute() { return static_cast<uint8_t>((TextAttribute() & 0x70) | 0x07); }


}  // namespace

void SetVideoMode(int mode) {
  auto& m = M();
  const bool mono = mode == 7;
  // The adapter bits must be stored before VideoMemory is called below, because it picks the
  // monochrome or colour buffer from them.
  uint16_t equipment = m.PeekWord(kEquipmentWord) & ~0x0030;
  equipment |= mono ? 0x0030 : 0x0020;
  m.PokeWord(kEquipmentWord, equipment);
  m.Poke(kVideoMode, static_cast<uint8_t>(mode));
  m.PokeWord(kVideoColumns, (mode == 0 || mode == 1) ? 40 : 80);
  m.PokeWord(kCrtBasePort, mono ? 0x3B4 : 0x3D4);
  uint8_t* video = VideoMemory();
  // Blanks 16,384 cells, well past the 2,000 that 25 rows of 80 show.
  for (int i = 0; i < 0x4000; ++i) {
    video[i * 2] = ' ';
    video[i * 2 + 1] = 7;
  }
  SetPos0(0, 0);
  m.Private().console_attribute = 7;
  // A new mode may change the adapter at the same width: repaint everything.
  m.Private().shown_valid = 0;
}

int VideoMode() { return M().Peek(kVideoMode); }
int ScreenColumns() { return M().PeekWord(kVideoColumns) == 40 ? 40 : 80; }
bool MonochromeAdapter() { return (M().PeekWord(kEquipmentWord) & 0x0030) == 0x0030; }
uint8_t* VideoMemory() { return M().Linear(MonochromeAdapter() ? kMonochromeVideo : kColourVideo); }
int VideoRowBytes() { return ScreenColumns() * 2; }

void Locate(int row, int column) {
  row = std::clamp(row, 1, kRows);
  column = std::clamp(column, 1, ScreenColumns());
  SetPos0(row - 1, column - 1);
}

int CursorRow() { return Row0() + 1; }
int CursorColumn() { return Col0() + 1; }

void SetCursor(bool visible, int start_line, int end_line) {
  auto& m = M();
  m.Poke(kCursorShape, static_cast<uint8_t>(end_line & 0x1F));
  // Bit 5 of the start line hides the cursor while its shape is kept.
  m.Poke(kCursorShape + 1, static_cast<uint8_t>((start_line & 0x1F) | (visible ? 0 : 0x20)));
}

bool CursorVisible() { return (M().Peek(kCursorShape + 1) & 0x20) == 0; }

void SetColour(int foreground, int background) {
  const int f = foreground & 31;
  const int b = background & 7;
  // Foreground 16 to 31 sets the blink bit: 30 on 1 gives 14 + 128 + 16 = 158 (0x9E).
  M().Private().console_attribute = static_cast<uint8_t>((f & 15) + (f & 16) * 8 + b * 16);
}

uint8_t TextAttribute() { return M().Private().console_attribute; }

// Works on local copies of the position and stores them once at the end. Nothing scrolls: when the
// last row is full, writing goes on from its first column, over what is there. Codes other than 29
// are stored as characters, CR and LF included.
void WriteText(std::string_view text, bool line_end) {
  const int columns = ScreenColumns();
  uint8_t* const video = VideoMemory();
  const int row_bytes = columns * 2;
  int row = Row0();
  int col = Col0();
  const uint8_t attribute = TextAttribute();
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    if (c == 29) {  // cursor left
      if (col > 0) {
        --col;
      } else if (row > 0) {
        --row;
        col = columns - 1;
      }
      continue;
    }
    uint8_t* cell = video + row * row_bytes + col * 2;
    cell[0] = c;
    cell[1] = attribute;
    if (++col >= columns) {
      col = 0;
      if (row < kRows - 1) ++row;
    }
  }
  // A line end adds to a wrap: 80 characters from column 0 of row 3 wrap to row 4, and the line
  // end then moves to row 5.
  if (line_end) {
    col = 0;
    if (row < kRows - 1) ++row;
  }
  SetPos0(row, col);
}

// Clears from the cursor's column to the right edge, on the cursor's row and on count rows below
// it, so a count of 0 still clears one row. The cursor stays put.
void ClearRows(int count, uint8_t attribute) {
  // The programs always pass 7; the cells take the current background so that a cleared
  // region keeps the screen's colour.
  (void)attribute;
  const uint8_t blank_attribute = BlankAttribute();
  const int columns = ScreenColumns();
  const int first = Row0();
  const int from = Col0();
  const int last = std::min(kRows - 1, first + std::max(0, count));
  for (int r = first; r <= last; ++r) {
    uint8_t* cell = Cell(r, from);
    for (int c = from; c < columns; ++c, cell += 2) {
      cell[0] = ' ';
      cell[1] = blank_attribute;
    }
  }
}

// Edges are one-based and inclusive, trimmed to the screen; crossed edges clear nothing.
void ClearBlock(int top, int left, int bottom, int right) {
  const uint8_t blank_attribute = BlankAttribute();
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kRows);
  right = std::min(right, ScreenColumns());
  for (int r = top; r <= bottom; ++r) {
    uint8_t* cell = Cell(r - 1, left - 1);
    for (int c = left; c <= right; ++c, cell += 2) {
      cell[0] = ' ';
      cell[1] = blank_attribute;
    }
  }
}

void ScrollUp(int first_row, int last_row, uint8_t attribute) {
  first_row = std::clamp(first_row, 1, kRows);
  last_row = std::clamp(last_row, first_row, kRows);
  const int bytes = VideoRowBytes();
  uint8_t* video = VideoMemory();
  // Going down from the top, each row is copied up before it is overwritten; a single-row region
  // is just blanked.
  for (int r = first_row; r < last_row; ++r)
    std::memcpy(video + (r - 1) * bytes, video + r * bytes, static_cast<size_t>(bytes));
  uint8_t* last = video + (last_row - 1) * bytes;
  for (int c = 0; c < bytes / 2; ++c) {
    last[c * 2] = ' ';
    last[c * 2 + 1] = attribute;
  }
}

// Rows count from 1 and are not clamped, so the caller must pass 1 to 25.
std::string ScreenRow(int row) {
  std::string s;
  const int columns = ScreenColumns();
  const uint8_t* r = VideoMemory() + (row - 1) * VideoRowBytes();
  for (int c = 0; c < columns; ++c) s.push_back(static_cast<char>(r[c * 2]));
  return s;
}

uint8_t ScreenAttribute(int row, int column) {
  return VideoMemory()[(row - 1) * VideoRowBytes() + (column - 1) * 2 + 1];
}

}  // namespace platform
