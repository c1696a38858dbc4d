#include "platform/renderer.h"

#include <cstring>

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
  bool operator==(const Look&) const = default;
};

struct Cell {
  uint8_t glyph;
  Look look;
  bool operator==(const Cell&) const = default;
};

Cell Resolve(uint8_t character, uint8_t attribute, bool monochrome) {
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

void AppendNumber(std::string& out, int value) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n > 0) out += digits[--n];
}

void AppendParameter(std::string& params, int value) {
  if (!params.empty()) params += ';';
  AppendNumber(params, value);
}

int ForegroundCode(int colour) {
  if (colour < 0) return 39;
  return colour < 8 ? 30 + kAnsiOfCga[colour] : 90 + kAnsiOfCga[colour - 8];
}

int BackgroundCode(int colour) { return colour < 0 ? 49 : 40 + kAnsiOfCga[colour & 7]; }

// Builds the byte stream and keeps track of where the terminal's cursor is and which
// attributes it has set.
class Emitter {
 public:
  Emitter(std::string& out, const VideoFrame& frame, int columns)
      : out_(out), frame_(frame), columns_(columns) {}

  void SetPosition(int row, int column) {
    row_ = row;
    column_ = column;
  }
  void SetLook(const Look& look) {
    look_ = look;
    look_known_ = true;
  }

  void MoveTo(int row, int column) {
    if (row == row_ && column == column_) return;
    std::string best;
    AppendCup(best, row, column);
    if (row_ >= 0 && row == row_ + 1 && column == 0) best = "\r\n";
    if (row == row_ && column_ >= 0 && column > column_) {
      std::string forward = "\x1b[";
      if (column - column_ > 1) AppendNumber(forward, column - column_);
      forward += 'C';
      if (forward.size() < best.size()) best = forward;
      if (RewriteGap(column, best.size())) return;
    }
    out_ += best;
    row_ = row;
    column_ = column;
  }

  void Use(const Look& next) {
    if (look_known_ && next == look_) return;
    std::string reset = "0";
    if (next.bold) AppendParameter(reset, 1);
    if (next.underline) AppendParameter(reset, 4);
    if (next.blink) AppendParameter(reset, 5);
    if (next.reverse) AppendParameter(reset, 7);
    if (next.foreground >= 0) AppendParameter(reset, ForegroundCode(next.foreground));
    if (next.background >= 0) AppendParameter(reset, BackgroundCode(next.background));
    std::string chosen = reset == "0" ? std::string() : reset;
    if (look_known_) {
      std::string change;
      if (next.bold != look_.bold) AppendParameter(change, next.bold ? 1 : 22);
      if (next.underline != look_.underline) AppendParameter(change, next.underline ? 4 : 24);
      if (next.blink != look_.blink) AppendParameter(change, next.blink ? 5 : 25);
      if (next.reverse != look_.reverse) AppendParameter(change, next.reverse ? 7 : 27);
      if (next.foreground != look_.foreground) AppendParameter(change, ForegroundCode(next.foreground));
      if (next.background != look_.background) AppendParameter(change, BackgroundCode(next.background));
      if (change.size() <= chosen.size()) chosen = change;
    }
    out_ += "\x1b[";
    out_ += chosen;
    out_ += 'm';
    SetLook(next);
  }

  void Put(const Cell& cell) {
    Use(cell.look);
    out_ += Cp437ToUtf8(cell.glyph);
    ++column_;
  }

 private:
  static void AppendCup(std::string& out, int row, int column) {
    out += "\x1b[";
    if (row > 0 || column > 0) AppendNumber(out, row + 1);
    if (column > 0) {
      out += ';';
      AppendNumber(out, column + 1);
    }
    out += 'H';
  }

  // Moves forward on the row by sending the unchanged cells up to `column` again, when they
  // need no change of attributes and cost fewer than `limit` bytes.
  bool RewriteGap(int column, size_t limit) {
    if (!look_known_) return false;
    std::string glyphs;
    for (int c = column_; c < column; ++c) {
      const uint8_t* raw = frame_.memory + (row_ * columns_ + c) * 2;
      Cell cell = Resolve(raw[0], raw[1], frame_.monochrome);
      if (!(cell.look == look_)) return false;
      glyphs += Cp437ToUtf8(cell.glyph);
      if (glyphs.size() >= limit) return false;
    }
    out_ += glyphs;
    column_ = column;
    return true;
  }

  std::string& out_;
  const VideoFrame& frame_;
  int columns_;
  int row_ = -1;  // -1: not known
  int column_ = -1;
  Look look_;
  bool look_known_ = false;
};

}  // namespace

ScreenUpdate RenderScreen(const VideoFrame& now, const ShownScreen& shown) {
  ScreenUpdate update;
  std::string& out = update.bytes;
  const int columns = now.columns <= 40 ? 40 : 80;
  const bool full = !shown.valid || shown.columns != columns;
  const bool visible = now.cursor_visible && now.cursor_row >= 0 && now.cursor_row < kMaxRows &&
                       now.cursor_column >= 0 && now.cursor_column < columns;

  Emitter emitter(out, now, columns);
  // After the last update the terminal's cursor was left at the shown cursor if it was visible.
  if (!full && shown.cursor_visible) emitter.SetPosition(shown.cursor_row, shown.cursor_column);

  if (!visible && (full || shown.cursor_visible)) out += "\x1b[?25l";
  if (full) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    emitter.SetLook(Look{});
    emitter.SetPosition(0, 0);
  }

  for (int row = 0; row < kMaxRows; ++row) {
    const uint8_t* now_row = now.memory + row * columns * 2;
    const uint8_t* shown_row = shown.cells + row * kMaxColumns * 2;
    std::memcpy(update.shown.cells + row * kMaxColumns * 2, now_row, static_cast<size_t>(columns) * 2);
    if (!full && std::memcmp(now_row, shown_row, static_cast<size_t>(columns) * 2) == 0) continue;
    for (int column = 0; column < columns; ++column) {
      const uint8_t* raw = now_row + column * 2;
      const uint8_t* was = shown_row + column * 2;
      Cell cell = Resolve(raw[0], raw[1], now.monochrome);
      if (!full && (std::memcmp(raw, was, 2) == 0 || Resolve(was[0], was[1], now.monochrome) == cell)) {
        continue;
      }
      emitter.MoveTo(row, column);
      emitter.Put(cell);
    }
  }

  bool block = shown.cursor_block;
  if (full || (visible && now.cursor_block != shown.cursor_block)) {
    out += now.cursor_block ? "\x1b[1 q" : "\x1b[3 q";
    block = now.cursor_block;
  }
  if (visible) {
    emitter.MoveTo(now.cursor_row, now.cursor_column);
    if (full || !shown.cursor_visible) out += "\x1b[?25h";
  }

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
