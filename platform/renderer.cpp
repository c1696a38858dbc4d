#include "platform/renderer.h"

#include <cstring>
#include <string_view>

#include "platform/cp437.h"

namespace platform {
namespace {

// ANSI colour number of each of the eight CGA colours (the bright ones add 8 on both sides).
constexpr int kAnsiOfCga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// How a cell looks on the terminal. A colour of -1 is the terminal's own.
struct Look {
  int8_t foreground = -1;
  int8_t background = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const Look& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};
static_assert(sizeof(Look) == 6, "compared as its bytes: no padding");

struct Cell {
  uint8_t glyph;
  Look look;
  bool operator==(const Cell&) const = default;
};

[[gnu::always_inline]] inline Cell Resolve(uint8_t character, uint8_t attribute, bool monochrome) {
  Cell cell{character == 0 ? static_cast<uint8_t>(' ') : character, Look{}};
  bool blink = (attribute & 0x80) != 0;
  if (!monochrome) {
    cell.look.foreground = static_cast<int8_t>(attribute & 0x0F);
    cell.look.background = static_cast<int8_t>((attribute >> 4) & 0x07);
    cell.look.blink = blink;
    return cell;
  }
  int foreground = attribute & 0x07;
  int background = (attribute >> 4) & 0x07;
  if (foreground == 0 && background == 0) {
    cell.glyph = ' ';  // invisible
  } else if (foreground == 0 && background == 7) {
    cell.look.reverse = true;
    cell.look.blink = blink;
  } else {
    cell.look.underline = foreground == 1;
    cell.look.bold = (attribute & 0x08) != 0;
    cell.look.blink = blink;
  }
  return cell;
}

// A short run of bytes built on the stack (a parameter list, a cursor move).
struct Bytes {
  char text[48];
  size_t size = 0;
  void Add(char c) { text[size++] = c; }
  void Add(std::string_view s) {
    std::memcpy(text + size, s.data(), s.size());
    size += s.size();
  }
  void Number(int value) {  // 0 .. 199 (rows, columns, SGR codes)
    if (value >= 100) {
      Add('1');
      value -= 100;
      Add(static_cast<char>('0' + value / 10));
    } else if (value >= 10) {
      Add(static_cast<char>('0' + value / 10));
    }
    Add(static_cast<char>('0' + value % 10));
  }
  void Parameter(int value) {
    if (size > 0) Add(';');
    Number(value);
  }
  std::string_view View() const { return {text, size}; }
};

int ForegroundCode(int colour) {
  if (colour < 0) return 39;
  return colour < 8 ? 30 + kAnsiOfCga[colour] : 90 + kAnsiOfCga[colour - 8];
}

int BackgroundCode(int colour) { return colour < 0 ? 49 : 40 + kAnsiOfCga[colour & 7]; }

// The bytes of one update, written straight into a buffer that holds the largest update:
// every cell moved to, in new attributes, as a three-byte glyph.
constexpr size_t kMostCellBytes = 8 /* CSI 25;80 H */ + 18 /* CSI 0;1;4;5;7;97;47 m */ + 3;
constexpr size_t kMostUpdateBytes = kMaxRows * kMaxColumns * kMostCellBytes + 64;

struct Out {
  char* at;
  void Add(char c) { *at++ = c; }
  void Add(std::string_view s) {
    std::memcpy(at, s.data(), s.size());
    at += s.size();
  }
};

// Builds the byte stream and keeps track of where the terminal's cursor is and which
// attributes it has set. A cell's look follows from its attribute byte alone, so the emitter
// remembers the attribute of the look in effect and works out a look only when that changes.
class Emitter {
 public:
  Emitter(Out& out, const VideoFrame& frame, int columns) : out_(out), frame_(frame), columns_(columns) {}

  void SetPosition(int row, int column) {
    row_ = row;
    column_ = column;
  }
  void SetLook(const Look& look) {
    look_ = look;
    look_known_ = true;
    attribute_ = -1;
  }

  // The shortest of: the absolute move, CR LF to the start of the next row, a move forward on
  // the row, or sending the unchanged cells in between again.
  [[gnu::always_inline]] void MoveTo(int row, int column) {
    if (row == row_ && column == column_) return;  // the usual case: the next cell
    MoveFar(row, column);
  }

  [[gnu::always_inline]] void Put(uint8_t character, uint8_t attribute) {
    if (attribute != attribute_) {
      const Look look = Resolve(character, attribute, frame_.monochrome).look;
      if (!look_known_ || !(look == look_)) Use(look);
      attribute_ = attribute;
    }
    const uint8_t glyph = Resolve(character, attribute, frame_.monochrome).glyph;
    if (glyph >= 0x20 && glyph < 0x7F) out_.Add(static_cast<char>(glyph));
    else out_.Add(Cp437ToUtf8(glyph));
    ++column_;
  }

 private:
  // CR LF is the shortest way to the start of the next row; forward on the same row, CSI n C
  // is always shorter than the absolute move (which then needs both numbers), and sending
  // the cells in between again may be shorter still; anywhere else takes the absolute move.
  [[gnu::noinline]] void MoveFar(int row, int column) {
    Bytes move;
    if (row_ >= 0 && row == row_ + 1 && column == 0) {
      move.Add("\r\n");
    } else if (row == row_ && column_ >= 0 && column > column_) {
      move.Add("\x1b[");
      if (column - column_ > 1) move.Number(column - column_);
      move.Add('C');
      if (RewriteGap(column, move.size)) return;
    } else {
      move.Add("\x1b[");
      if (row > 0 || column > 0) move.Number(row + 1);
      if (column > 0) {
        move.Add(';');
        move.Number(column + 1);
      }
      move.Add('H');
    }
    out_.Add(move.View());
    row_ = row;
    column_ = column;
  }

  void Use(const Look& next) {
    Bytes reset;
    reset.Add('0');
    if (next.bold) reset.Parameter(1);
    if (next.underline) reset.Parameter(4);
    if (next.blink) reset.Parameter(5);
    if (next.reverse) reset.Parameter(7);
    if (next.foreground >= 0) reset.Parameter(ForegroundCode(next.foreground));
    if (next.background >= 0) reset.Parameter(BackgroundCode(next.background));
    Bytes chosen = reset;
    if (reset.size == 1) chosen.size = 0;  // "0" alone: CSI m
    if (look_known_) {
      Bytes change;
      if (next.bold != look_.bold) change.Parameter(next.bold ? 1 : 22);
      if (next.underline != look_.underline) change.Parameter(next.underline ? 4 : 24);
      if (next.blink != look_.blink) change.Parameter(next.blink ? 5 : 25);
      if (next.reverse != look_.reverse) change.Parameter(next.reverse ? 7 : 27);
      if (next.foreground != look_.foreground) change.Parameter(ForegroundCode(next.foreground));
      if (next.background != look_.background) change.Parameter(BackgroundCode(next.background));
      if (change.size <= chosen.size) chosen = change;
    }
    out_.Add("\x1b[");
    out_.Add(chosen.View());
    out_.Add('m');
    SetLook(next);
  }

  // Moves forward on the row by sending the unchanged cells up to `column` again, when they
  // need no change of attributes and cost fewer than `limit` bytes.
  bool RewriteGap(int column, size_t limit) {
    if (!look_known_) return false;
    const uint8_t* const first = frame_.memory + (row_ * columns_ + column_) * 2;
    size_t size = 0;
    for (const uint8_t* raw = first; raw < first + (column - column_) * 2; raw += 2) {
      const Cell cell = Resolve(raw[0], raw[1], frame_.monochrome);
      if (raw[1] != attribute_ && !(cell.look == look_)) return false;
      size += cell.glyph >= 0x20 && cell.glyph < 0x7F ? 1 : Cp437ToUtf8(cell.glyph).size();
      if (size >= limit) return false;
    }
    for (const uint8_t* raw = first; raw < first + (column - column_) * 2; raw += 2)
      out_.Add(Cp437ToUtf8(Resolve(raw[0], raw[1], frame_.monochrome).glyph));
    column_ = column;
    return true;
  }

  Out& out_;
  const VideoFrame& frame_;
  int columns_;
  int row_ = -1;  // -1: not known
  int column_ = -1;
  Look look_;
  bool look_known_ = false;
  int attribute_ = -1;  // an attribute byte whose look is look_, -1 when none is known
};

// Whether two cells look the same on the terminal.
[[gnu::always_inline]] inline bool LookAlike(const uint8_t* a, const uint8_t* b, bool monochrome) {
  if (a[0] == b[0] && a[1] == b[1]) return true;
  // In colour every bit of the attribute shows, so only characters that show alike (0 and
  // blank) can make two different cells alike.
  if (!monochrome) return a[1] == b[1] && (a[0] == 0 ? ' ' : a[0]) == (b[0] == 0 ? ' ' : b[0]);
  return Resolve(a[0], a[1], true) == Resolve(b[0], b[1], true);
}

// The first cell from `column` on that differs between the two rows, or `columns`.
[[gnu::always_inline]] inline int NextDifference(const uint8_t* now_row, const uint8_t* shown_row, int column,
                                                 int columns) {
  // Four cells at a time while they are the same.
  while (column + 4 <= columns) {
    uint64_t a, b;
    std::memcpy(&a, now_row + column * 2, 8);
    std::memcpy(&b, shown_row + column * 2, 8);
    if (a != b) break;
    column += 4;
  }
  while (column < columns && now_row[column * 2] == shown_row[column * 2] &&
         now_row[column * 2 + 1] == shown_row[column * 2 + 1])
    ++column;
  return column;
}

}  // namespace

ScreenUpdate RenderScreen(const VideoFrame& now, const ShownScreen& shown) {
  ScreenUpdate update;
  static char buffer[kMostUpdateBytes];
  Out out{buffer};
  const int columns = now.columns <= 40 ? 40 : 80;
  const bool full = !shown.valid || shown.columns != columns;
  const bool visible = now.cursor_visible && now.cursor_row >= 0 && now.cursor_row < kMaxRows &&
                       now.cursor_column >= 0 && now.cursor_column < columns;

  Emitter emitter(out, now, columns);
  // After the last update the terminal's cursor was left at the shown cursor if it was visible.
  if (!full && shown.cursor_visible) emitter.SetPosition(shown.cursor_row, shown.cursor_column);

  if (!visible && (full || shown.cursor_visible)) out.Add("\x1b[?25l");
  if (full) {
    out.Add("\x1b[0m\x1b[H\x1b[2J");
    emitter.SetLook(Look{});
    emitter.SetPosition(0, 0);
  }

  for (int row = 0; row < kMaxRows; ++row) {
    const uint8_t* now_row = now.memory + row * columns * 2;
    const uint8_t* shown_row = shown.cells + row * kMaxColumns * 2;
    std::memcpy(update.shown.cells + row * kMaxColumns * 2, now_row, static_cast<size_t>(columns) * 2);
    if (!full && std::memcmp(now_row, shown_row, static_cast<size_t>(columns) * 2) == 0) continue;
    if (full) {
      for (int column = 0; column < columns; ++column) {
        emitter.MoveTo(row, column);
        emitter.Put(now_row[column * 2], now_row[column * 2 + 1]);
      }
      continue;
    }
    int column = NextDifference(now_row, shown_row, 0, columns);
    while (column < columns) {
      // A run of changed cells, then on to the next one.
      const uint8_t* raw = now_row + column * 2;
      const uint8_t* was = shown_row + column * 2;
      if (!LookAlike(raw, was, now.monochrome)) {
        emitter.MoveTo(row, column);
        emitter.Put(raw[0], raw[1]);
      }
      ++column;
      raw += 2;
      was += 2;
      if (column < columns && (raw[0] != was[0] || raw[1] != was[1])) continue;
      column = NextDifference(now_row, shown_row, column, columns);
    }
  }

  bool block = shown.cursor_block;
  if (full || (visible && now.cursor_block != shown.cursor_block)) {
    out.Add(now.cursor_block ? "\x1b[1 q" : "\x1b[3 q");
    block = now.cursor_block;
  }
  if (visible) {
    emitter.MoveTo(now.cursor_row, now.cursor_column);
    if (full || !shown.cursor_visible) out.Add("\x1b[?25h");
  }
  update.bytes.assign(buffer, static_cast<size_t>(out.at - buffer));

  update.shown.valid = true;
  update.shown.columns = columns;
  update.shown.cursor_row = visible ? now.cursor_row : 0;
  update.shown.cursor_column = visible ? now.cursor_column : 0;
  update.shown.cursor_visible = visible;
  update.shown.cursor_block = block;
  return update;
}

ShownScreen LoadShown(const PrivateRegion& region) {
  ShownScreen shown;
  std::memcpy(shown.cells, region.shown, sizeof(shown.cells));
  shown.columns = region.shown_columns;
  shown.valid = region.shown_valid != 0 && (shown.columns == 40 || shown.columns == 80);
  shown.cursor_row = region.shown_cursor_row;
  shown.cursor_column = region.shown_cursor_column;
  shown.cursor_visible = region.shown_cursor_visible != 0 && shown.cursor_row < kMaxRows &&
                         shown.cursor_column < shown.columns;
  shown.cursor_block = region.shown_cursor_block != 0;
  return shown;
}

void MarkShownUnreliable(PrivateRegion& region) { region.shown_valid = 0; }

void CommitShown(const ShownScreen& shown, PrivateRegion& region) {
  static_assert(sizeof(ShownScreen::cells) == sizeof(PrivateRegion::shown));
  std::memcpy(region.shown, shown.cells, sizeof(region.shown));
  region.shown_columns = static_cast<uint8_t>(shown.columns);
  region.shown_cursor_row = static_cast<uint8_t>(shown.cursor_row);
  region.shown_cursor_column = static_cast<uint8_t>(shown.cursor_column);
  region.shown_cursor_visible = shown.cursor_visible ? 1 : 0;
  region.shown_cursor_block = shown.cursor_block ? 1 : 0;
  region.shown_valid = shown.valid ? 1 : 0;
}

}  // namespace platform
