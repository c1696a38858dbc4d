#pragma once
// The screen renderer: compares text video memory with what the terminal shows and produces
// the terminal bytes that bring the terminal up to date, and nothing more.
//
// - Cells: code page 437 glyphs in UTF-8; a cell is sent only when its glyph or its look
//   differs from what is shown. The cursor is moved with CSI row;col H, or more cheaply (CR LF
//   to the start of the next row, CSI n C forward on the same row, or by sending the unchanged
//   cells in between) and not at all when the next cell to send is the adjacent one.
// - Colour: the CGA palette (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
//   7 light grey, 8-15 their bright forms) on the 16 ANSI colours, foreground from bits 0-3,
//   background from bits 4-6, the blink bit 7 as SGR 5. Only the attributes that change are
//   sent.
// - Monochrome: the terminal's own colours; 0x07 normal, intensity bit 3 bold, foreground 1
//   underlined, 0x70 reverse, foreground and background both 0 invisible (sent as a blank),
//   bit 7 blink.
// - Cursor: shape (underline or block, DECSCUSR) and visibility (CSI ?25 l/h) only when they
//   change; a cursor outside the screen counts as hidden.
// - Everything is sent again (clear, then every cell) when the shown copy is not valid or the
//   width changed. A 40-column mode shows 40 columns.
//
// The write protocol that keeps the shown copy honest:
//
//   ScreenUpdate update = RenderScreen(frame, LoadShown(region));
//   if (!update.bytes.empty()) {
//     MarkShownUnreliable(region);      // a write cut short leaves it unreliable
//     <write update.bytes to the terminal; stop here on failure>
//     CommitShown(update.shown, region);
//   }
//
// A change of the monochrome setting with the same width is not seen in the shown copy: the
// caller marks the copy unreliable when it sets a video mode.
#include <cstdint>
#include <string>

#include "platform/private_region.h"

namespace platform {

// The screen as the programs have left it.
struct VideoFrame {
  const uint8_t* memory = nullptr;  // 25 rows of `columns` cells: character, attribute
  int columns = 80;                 // 40 or 80; also the row length (columns * 2 bytes)
  int cursor_row = 0;               // 0-based
  int cursor_column = 0;
  bool cursor_visible = false;
  bool cursor_block = false;        // false: underline
  bool monochrome = false;
};

// What the terminal shows. `cells` always has rows of kMaxColumns cells; a 40-column screen
// uses the first 40 of each.
struct ShownScreen {
  uint8_t cells[kMaxRows * kMaxColumns * 2] = {};
  bool valid = false;
  int columns = 0;
  int cursor_row = 0;
  int cursor_column = 0;
  bool cursor_visible = false;
  bool cursor_block = false;
};

struct ScreenUpdate {
  std::string bytes;   // empty when the terminal is up to date
  ShownScreen shown;   // what the terminal shows once the bytes are written
};

ScreenUpdate RenderScreen(const VideoFrame& now, const ShownScreen& shown);

// The private region's fields shown, shown_valid, shown_columns and shown_cursor_*.
ShownScreen LoadShown(const PrivateRegion& region);
void MarkShownUnreliable(PrivateRegion& region);
// Stores `shown` and marks the copy valid again.
void CommitShown(const ShownScreen& shown, PrivateRegion& region);

}  // namespace platform
