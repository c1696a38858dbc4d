/*
 * Checks the bytes RenderScreen produces for a text-mode screen, against exact escape strings and
 * by playing them into a terminal model whose grid is compared with video memory. Tests change the
 * buffer or the cursor and then flush: the terminal applies the update, and the update's shown
 * copy becomes the base of the next one. Terminal and shown copy therefore have to stay in step,
 * and a test that replaces one invalidates the other. The final test works without the fixture and
 * keeps the shown copy in a machine image, where the order of marking and committing matters.
 */
#include "platform/renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/machine_image.h"

namespace platform {
namespace {

// SGR colour numbers of the CGA colours 0-15 and backgrounds 0-7.
constexpr int kForegroundSgr[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
// CGA has blue in bit 0 and red in bit 2, SGR the reverse, so colour 1 becomes 44 and colour 4
// becomes 41. Eight entries suffice because attribute bit 7 counts as blink, not as a bright
// background.
constexpr int kBackgroundSgr[8] = {40, 44, 42, 46, 41, 45, 43, 47};

// A small terminal of 80 x 25 that understands just what a renderer may send, and records
// anything else, as well as any wrap or scroll, as a fault.
class Terminal {
 public:
  struct Glyph {
    // The defaults are a blank in the terminal's own colours, SGR 39 and 49, which is also the
    // look the monochrome checks expect.
    char32_t code = U' ';
    int foreground = 39, background = 49;
    bool bold = false, underline = false, blink = false, reverse = false;
  };

  // Position, pen and faults carry over from call to call, so an update must be right relative to
  // everything sent before it.
  void Apply(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      uint8_t b = static_cast<uint8_t>(bytes[i]);
      if (b == 0x1B) {
        i = Sequence(bytes, i);
      } else if (b == '\r') {
        column_ = 0;
        wrap_pending_ = false;
        ++i;
      } else if (b == '\n') {
        if (row_ == 24) Fault("line feed on the last row scrolls");
        // The grid is not scrolled; the row is merely held at 24 so that later prints stay inside
        // the array. The column is kept too, so reaching the start of the next row takes both CR
        // and LF.
        row_ = std::min(row_ + 1, 24);
        wrap_pending_ = false;
        ++i;
      } else if (b < 0x20 || b == 0x7F) {
        Fault("control character " + std::to_string(b));
        ++i;
      } else {
        i = Print(bytes, i);
      }
    }
  }

  const Glyph& At(int row, int column) const { return grid_[row][column]; }
  int row() const { return row_; }
  int column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  int cursor_style() const { return cursor_style_; }
  const std::string& faults() const { return faults_; }

 private:
  void Fault(const std::string& what) { faults_ += what + "; "; }

  size_t Print(const std::string& bytes, size_t i) {
    uint8_t b = static_cast<uint8_t>(bytes[i]);
    // The lead byte gives the length and the top bits of the code. For E2 96 88 the length is 3:
    // 0xE2 gives 2, adding 0x16 gives 0x96, and adding 0x08 gives U+2588, the full block.
    int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < length; ++k) {
      if (i + k >= bytes.size()) {
        Fault("cut UTF-8");
        return bytes.size();
      }
      code = (code << 6) | (static_cast<uint8_t>(bytes[i + k]) & 0x3F);
    }
    if (wrap_pending_) Fault("a character after the last column wraps");
    Glyph g = pen_;
    g.code = code;
    grid_[row_][column_] = g;
    // Printing in the last column leaves the cursor there with a wrap pending, as VT-style
    // terminals do. A row may thus be filled to its end, provided a CR, LF or absolute position
    // comes before the next character.
    if (column_ == 79) {
      wrap_pending_ = true;
    } else {
      ++column_;
    }
    return i + length;
  }

  // Splits a sequence into parameter bytes (0x30-0x3F), intermediates (0x20-0x2F) and one final
  // byte, and returns the index after it. "ESC [ 1 space q" gives "1", " " and 'q'.
  size_t Sequence(const std::string& bytes, size_t i) {
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      Fault("ESC without [");
      return i + 1;
    }
    size_t j = i + 2;
    std::string params, intermediates;
    while (j < bytes.size() && bytes[j] >= 0x30 && bytes[j] <= 0x3F) params += bytes[j++];
    while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x2F) intermediates += bytes[j++];
    // Nothing is held over to the next Apply, so each update has to end on a whole sequence.
    if (j >= bytes.size()) {
      Fault("cut sequence");
      return bytes.size();
    }
    char final_byte = bytes[j];
    std::vector<int> numbers;
    bool is_private = !params.empty() && params[0] == '?';
    std::string list = is_private ? params.substr(1) : params;
    if (!list.empty()) {
      size_t start = 0;
      for (;;) {
        size_t end = list.find(';', start);
        std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An omitted parameter is kept as -1 so that the ones after it keep their places: ";5"
        // becomes {-1, 5}.
        numbers.push_back(item.empty() ? -1 : std::stoi(item));
        if (end == std::string::npos) break;
        start = end + 1;
      }
    }
    // Missing, omitted and zero parameters all take the fallback, so "ESC [ H" means row 1, column
    // 1 and "ESC [ 8 H" means row 8, column 1.
    auto number = [&](size_t k, int fallback) {
      return k < numbers.size() && numbers[k] > 0 ? numbers[k] : fallback;
    };
    if (is_private) {
      if (numbers == std::vector<int>{25} && (final_byte == 'h' || final_byte == 'l')) {
        cursor_visible_ = final_byte == 'h';
      } else {
        Fault("private sequence " + params + final_byte);
      }
    } else if (final_byte == 'H' && intermediates.empty()) {
      // Positions in the sequence count from 1 and the grid from 0, so "6;11" lands on row 5,
      // column 10.
      row_ = std::min(number(0, 1), 25) - 1;
      column_ = std::min(number(1, 1), 80) - 1;
      wrap_pending_ = false;
    } else if (final_byte == 'C' && intermediates.empty()) {
      if (wrap_pending_) Fault("forward move in the wrap state");
      column_ = std::min(column_ + number(0, 1), 79);
    } else if (final_byte == 'J' && numbers == std::vector<int>{2}) {
      // The pen is not consulted, although many terminals erase with the current background. A
      // full repaint resets the attributes before it erases, so both behaviours give the same
      // screen.
      for (auto& row : grid_) {
        for (Glyph& g : row) g = Glyph{};
      }
    } else if (final_byte == 'm' && intermediates.empty()) {
      if (numbers.empty()) numbers.push_back(0);
      // The numbers act in order: "0;97;44" first clears the pen and then sets both colours, and a
      // 0 at the end would undo the rest.
      for (int n : numbers) Select(n < 0 ? 0 : n);
    } else if (final_byte == 'q' && intermediates == " ") {
      cursor_style_ = number(0, 0);
    } else {
      Fault("sequence " + params + intermediates + final_byte);
    }
    return j + 1;
  }

  // Changes only the pen; cells printed earlier keep the look that was copied into them. A code
  // outside this list is a fault even if real terminals know it.
  void Select(int n) {
    if (n == 0) {
      pen_ = Glyph{};
    } else if (n == 1) {
      pen_.bold = true;
    } else if (n == 22) {
      pen_.bold = false;
    } else if (n == 4) {
      pen_.underline = true;
    } else if (n == 24) {
      pen_.underline = false;
    } else if (n == 5) {
      pen_.blink = true;
    } else if (n == 25) {
      pen_.blink = false;
    } else if (n == 7) {
      pen_.reverse = true;
    } else if (n == 27) {
      pen_.reverse = false;
    } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97) || n == 39) {
      pen_.foreground = n;
    } else if ((n >= 40 && n <= 47) || n == 49) {
      pen_.background = n;
    } else {
      Fault("SGR " + std::to_string(n));
    }
  }

  Glyph grid_[25][80];
  Glyph pen_;
  int row_ = 0, column_ = 0;
  bool wrap_pending_ = false;
  bool cursor_visible_ = true;
  int cursor_style_ = 0;
  std::string faults_;
};

// Video memory, a shown copy and a terminal, updated the way the console does it.
class RendererTest : public ::testing::Test {
 protected:
  // The default shown copy makes the first Flush a full repaint. Tests that compare the exact
  // bytes of a small change therefore flush once beforehand.
  RendererTest() { Fill(' ', 0x07); }

  void Fill(uint8_t character, uint8_t attribute) {
    for (int i = 0; i < 25 * 80; ++i) {
      video[i * 2] = character;
      video[i * 2 + 1] = attribute;
    }
  }
  void Put(int row, int column, uint8_t character, uint8_t attribute) {
    // The offset depends on the current width, so frame.columns must be set before Put. Row 1,
    // column 39 is byte 158 on a 40-column screen but byte 238 on an 80-column one.
    uint8_t* cell = video + (row * frame.columns + column) * 2;
    cell[0] = character;
    cell[1] = attribute;
  }
  void Cursor(int row, int column, bool visible = true, bool block = false) {
    frame.cursor_row = row;
    frame.cursor_column = column;
    frame.cursor_visible = visible;
    frame.cursor_block = block;
  }

  // Renders, sends the bytes to the terminal and commits the shown copy.
  std::string Flush() {
    // Rendering compares the frame with the last committed copy, so a second Flush without a
    // change in between has to return an empty string.
    ScreenUpdate update = RenderScreen(frame, shown);
    terminal.Apply(update.bytes);
    shown = update.shown;
    return update.bytes;
  }

  // The terminal shows exactly what video memory holds, in the expected look.
  void ExpectTerminalShowsVideo() {
    ASSERT_EQ(terminal.faults(), "");
    for (int row = 0; row < 25; ++row) {
      for (int column = 0; column < 80; ++column) {
        const Terminal::Glyph& g = terminal.At(row, column);
        SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
        // The terminal keeps its 80 columns when the frame has 40; the right half only has to be
        // blank, and its colours are not checked.
        if (column >= frame.columns) {
          ASSERT_EQ(g.code, U' ');
          continue;
        }
        const uint8_t* cell = video + (row * frame.columns + column) * 2;
        uint8_t ch = cell[0], attr = cell[1];
        char32_t expected = ch == 0 ? U' ' : Cp437ToUnicode(ch);
        if (!frame.monochrome) {
          ASSERT_EQ(g.code, expected);
          ASSERT_EQ(g.foreground, kForegroundSgr[attr & 15]);
          ASSERT_EQ(g.background, kBackgroundSgr[(attr >> 4) & 7]);
          ASSERT_EQ(g.blink, (attr & 0x80) != 0);
          ASSERT_FALSE(g.bold || g.underline || g.reverse);
          continue;
        }
        ASSERT_EQ(g.foreground, 39);
        ASSERT_EQ(g.background, 49);
        // Intensity and blink alone do not make a monochrome cell visible: 0x00, 0x08, 0x80 and
        // 0x88 all have to appear as blanks.
        if ((attr & 0x77) == 0) {
          ASSERT_EQ(g.code, U' ');
          continue;
        }
        ASSERT_EQ(g.code, expected);
        // Reverse video needs a background of 7 with a foreground of 0, so 0x70 and 0xF0 qualify
        // and 0x71 does not. Underline and bold must then be off, whatever the intensity bit says.
        bool reverse = (attr & 0x77) == 0x70;
        ASSERT_EQ(g.reverse, reverse);
        ASSERT_EQ(g.underline, !reverse && (attr & 7) == 1);
        ASSERT_EQ(g.bold, !reverse && (attr & 8) != 0);
        ASSERT_EQ(g.blink, (attr & 0x80) != 0);
      }
    }
    bool on_screen = frame.cursor_row >= 0 && frame.cursor_row < 25 && frame.cursor_column >= 0 &&
                     frame.cursor_column < frame.columns;
    ASSERT_EQ(terminal.cursor_visible(), frame.cursor_visible && on_screen);
    // Position and shape of a hidden cursor are left unchecked, because the renderer may put off
    // sending them until the cursor shows.
    if (terminal.cursor_visible()) {
      ASSERT_EQ(terminal.row(), frame.cursor_row);
      ASSERT_EQ(terminal.column(), frame.cursor_column);
      ASSERT_EQ(terminal.cursor_style(), frame.cursor_block ? 1 : 3);
    }
  }

  uint8_t video[25 * 80 * 2] = {};
  // The frame refers to video, so the next Flush sees what Put and Fill wrote. The cursor starts
  // hidden, which is why several expected strings end without a cursor move.
  VideoFrame frame{video, 80, 0, 0, false, false, false};
  ShownScreen shown;
  Terminal terminal;
};

TEST_F(RendererTest, NothingChangedSendsNothing) {
  Put(3, 4, 'A', 0x1E);
  Cursor(10, 10);
  Flush();
  EXPECT_EQ(Flush(), "");
  Put(3, 4, 'A', 0x1E);  // written again with the same value
  EXPECT_EQ(Flush(), "");
  Put(0, 0, 0x00, 0x07);  // code 0 looks like the blank it replaces
  EXPECT_EQ(Flush(), "");
}

TEST_F(RendererTest, OneChangedCharacter) {
  Flush();
  Put(5, 10, 'X', 0x1F);
  std::string bytes = Flush();
  // Attribute 0x1F splits into foreground 15, SGR 97, and background 1, SGR 44.
  EXPECT_EQ(bytes, "\x1b[6;11H\x1b[0;97;44mX");
  EXPECT_LE(bytes.size(), 32u);
  ExpectTerminalShowsVideo();
}

TEST_F(RendererTest, TypedCharacterWithTheCursorFollowing) {
  Cursor(5, 10);
  Flush();
  Put(5, 10, 0xDB, 0x87);  // blinking full block
  Cursor(5, 11);
  std::string bytes = Flush();
  EXPECT_EQ(bytes, "\x1b[0;5;37;40m\xe2\x96\x88");  // the cursor is already where it belongs
  ExpectTerminalShowsVideo();
  Put(24, 79, 'Z', 0x4E);  // the last cell of the screen, then back to the cursor
  bytes = Flush();
  EXPECT_EQ(bytes, "\x1b[25;80H\x1b[0;93;41mZ\x1b[6;12H");
  EXPECT_LE(bytes.size(), 32u);
  ExpectTerminalShowsVideo();
}

TEST_F(RendererTest, OnlyTheAttributesThatChangeAreSent) {
  Flush();
  Put(2, 0, 'a', 0x17);
  Put(2, 1, 'b', 0x14);  // foreground only
  Put(2, 2, 'c', 0x94);  // blink on
  Put(2, 3, 'd', 0x14);  // blink off
  Put(2, 4, 'e', 0x24);  // background only
  // The first cell of an update gets a reset and its full attribute; later cells get only the
  // difference. From 0x17 to 0x14 that is 31, to 0x94 it is 5, back to 0x14 it is 25, and to 0x24
  // it is 42.
  EXPECT_EQ(Flush(), "\x1b[3H\x1b[0;37;44ma\x1b[31mb\x1b[5mc\x1b[25md\x1b[42me");
  ExpectTerminalShowsVideo();
  Put(2, 0, 'a', 0x70);  // the same character in another colour
  EXPECT_EQ(Flush(), "\x1b[3H\x1b[0;30;47ma");
  ExpectTerminalShowsVideo();
}

TEST_F(RendererTest, MovesAreSkippedOrShortened) {
  Flush();
  Put(7, 0, 'a', 0x07);
  Put(7, 2, 'b', 0x07);   // one unchanged blank between: sent again
  Put(7, 30, 'c', 0x07);  // far on the same row: forward move
  Put(8, 0, 'd', 0x07);   // start of the next row
  Put(20, 5, 'e', 0x07);  // elsewhere
  // After 'b' the cursor stands in column 3, so reaching column 30 takes a forward move of 27.
  EXPECT_EQ(Flush(), "\x1b[8H\x1b[0;37;40ma b\x1b[27Cc\r\nd\x1b[21;6He");
  ExpectTerminalShowsVideo();
}

TEST_F(RendererTest, CursorMovesShapeAndVisibilityOnlyWhenTheyChange) {
  Cursor(2, 3, true, false);
  Flush();
  EXPECT_EQ(terminal.cursor_style(), 3);
  Cursor(7, 9, true, false);
  EXPECT_EQ(Flush(), "\x1b[8;10H");
  Cursor(7, 9, false, false);
  EXPECT_EQ(Flush(), "\x1b[?25l");
  Cursor(7, 12, false, true);  // moves and shape of a hidden cursor wait until it shows
  EXPECT_EQ(Flush(), "");
  Cursor(7, 12, true, true);
  // Shape and position go out before the cursor is shown, so it does not flash up at its old place
  // or in its old form.
  EXPECT_EQ(Flush(), "\x1b[1 q\x1b[8;13H\x1b[?25h");
  ExpectTerminalShowsVideo();
  Cursor(30, 0, true, true);  // off the screen: hidden
  EXPECT_EQ(Flush(), "\x1b[?25l");
  ExpectTerminalShowsVideo();
}

TEST_F(RendererTest, FullRepaintWhenTheShownCopyIsNotValid) {
  // A typical form: a double frame, titles, fields in inverse, a blinking message.
  Fill(' ', 0x17);
  for (int c = 0; c < 80; ++c) {
    Put(0, c, 0xCD, 0x1E);
    Put(23, c, 0xCD, 0x1E);
  }
  for (int r = 1; r < 23; ++r) {
    Put(r, 0, 0xBA, 0x1E);
    Put(r, 79, 0xBA, 0x1E);
    for (int c = 10; c < 30; ++c) Put(r, c, static_cast<uint8_t>('A' + (r + c) % 26), 0x1F);
    for (int c = 40; c < 60; ++c) Put(r, c, '0', 0x71);
  }
  for (int c = 20; c < 50; ++c) Put(24, c, '*', 0xF1);
  Cursor(4, 40, true, true);
  std::string bytes = Flush();
  EXPECT_EQ(bytes.substr(0, 11), "\x1b[0m\x1b[H\x1b[2J");
  EXPECT_LE(bytes.size(), 16384u);
  ExpectTerminalShowsVideo();

  shown.valid = false;  // e.g. Ctrl-L: everything again, although nothing changed
  // A blank terminal is needed here: the old one still holds the right glyphs and would hide a
  // cell that was not sent again.
  Terminal fresh;
  terminal = fresh;
  std::string again = Flush();
  EXPECT_EQ(again.size(), bytes.size());
  ExpectTerminalShowsVideo();
}

TEST_F(RendererTest, FullRepaintOfTheWorstScreenStaysWithinBounds) {
  // Box drawing in every cell, the attribute changing at every cell.
  for (int r = 0; r < 25; ++r) {
    // The characters run from 0xB3 to 0xDA, three bytes each in UTF-8. The two attributes share a
    // background, so a change costs five bytes such as "ESC [ 9 3 m". At most 2000 cells of eight
    // bytes make 16000, which leaves 384 for the prefix and the row changes.
    for (int c = 0; c < 80; ++c) Put(r, c, static_cast<uint8_t>(0xB3 + (r + c) % 40), (r + c) % 2 ? 0x1E : 0x17);
  }
  std::string bytes = Flush();
  EXPECT_LE(bytes.size(), 16384u);
  ExpectTerminalShowsVideo();
}

TEST_F(RendererTest, FortyColumns) {
  frame.columns = 40;  // rows of 80 bytes
  Fill(' ', 0x07);
  // This cell and the next are neighbours in memory, at bytes 158 and 160, but belong at opposite
  // ends of two rows. A wrong row width would put them elsewhere.
  Put(1, 39, 'R', 0x02);
  Put(2, 0, 'S', 0x02);
  Cursor(3, 5);
  Flush();
  ExpectTerminalShowsVideo();
  EXPECT_EQ(terminal.At(1, 39).code, U'R');
  EXPECT_EQ(terminal.At(2, 0).code, U'S');
  Put(1, 39, 'T', 0x02);
  EXPECT_EQ(Flush(), "\x1b[2;40H\x1b[0;32;40mT\x1b[4;6H");
  ExpectTerminalShowsVideo();
  Cursor(3, 45);  // beyond a 40-column screen
  Flush();
  ExpectTerminalShowsVideo();

  frame.columns = 80;  // a change of width repaints everything
  Fill('w', 0x07);
  // The shown copy is still marked valid here, so the renderer has to notice the new width by
  // itself.
  std::string bytes = Flush();
  EXPECT_EQ(bytes.substr(0, 11), "\x1b[0m\x1b[H\x1b[2J");
  ExpectTerminalShowsVideo();
}

TEST_F(RendererTest, MonochromeAttributes) {
  frame.monochrome = true;
  Flush();
  Put(0, 0, 'n', 0x07);  // normal: the terminal's own colours
  Put(0, 1, 'b', 0x0F);  // intense
  Put(0, 2, 'u', 0x01);  // underline
  Put(0, 3, 'r', 0x70);  // reverse
  Put(0, 4, 'k', 0x87);  // blinking
  Put(0, 5, 'i', 0x00);  // invisible
  Put(0, 6, 'U', 0x09);  // intense underline
  Put(0, 7, 'R', 0xF0);  // blinking reverse
  Flush();
  ExpectTerminalShowsVideo();
  EXPECT_EQ(terminal.At(0, 5).code, U' ');
  EXPECT_TRUE(terminal.At(0, 1).bold);
  EXPECT_TRUE(terminal.At(0, 2).underline);
  EXPECT_TRUE(terminal.At(0, 3).reverse);
  EXPECT_TRUE(terminal.At(0, 4).blink);
  // Character and attribute both differ from the shown cell, yet both look blank, so the
  // comparison has to be by look and not by raw bytes.
  Put(0, 5, 'j', 0x08);  // still invisible: nothing to send
  EXPECT_EQ(Flush(), "");
}

TEST_F(RendererTest, RandomChangesKeepTheTerminalEqualToVideoMemory) {
  std::mt19937 random(2024);
  for (int round = 0; round < 4; ++round) {
    // The four rounds cover 80 and 40 columns in colour, then 80 and 40 in monochrome.
    frame.columns = round % 2 ? 40 : 80;
    frame.monochrome = round >= 2;
    terminal = Terminal{};
    shown.valid = false;
    for (int step = 0; step < 60; ++step) {
      int changes = static_cast<int>(random() % 40);
      for (int k = 0; k < changes; ++k) {
        int row = static_cast<int>(random() % 25);
        int column = static_cast<int>(random() % frame.columns);
        // A few attributes, so that unchanged neighbours often share the current one.
        static constexpr uint8_t kAttributes[] = {0x07, 0x07, 0x1F, 0x70, 0x01, 0x0F, 0x00, 0x8E, 0x4E, 0xF0};
        Put(row, column, static_cast<uint8_t>(random() % 256), kAttributes[random() % 10]);
      }
      // Row 25 can come up and lies just below the screen, so the hiding of an off-screen cursor
      // is exercised as well.
      Cursor(static_cast<int>(random() % 26), static_cast<int>(random() % frame.columns), random() % 4 != 0,
             random() % 2 == 0);
      Flush();
      SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(step));
      ExpectTerminalShowsVideo();
      // A failed ASSERT leaves only the helper it stands in, so the test has to stop itself here.
      if (HasFatalFailure()) return;
      EXPECT_EQ(Flush(), "");
    }
  }
}

TEST(RendererRegion, ShownCopyIsTrustedOnlyAfterTheWriteIsCommitted) {
  std::unique_ptr<MachineImage> image = MachineImage::InMemory();
  PrivateRegion& region = image->Private();
  uint8_t video[25 * 80 * 2] = {};
  VideoFrame frame{video, 80, 1, 1, true, true, false};

  ScreenUpdate first = RenderScreen(frame, LoadShown(region));
  EXPECT_EQ(first.bytes.substr(0, 11), "\x1b[0m\x1b[H\x1b[2J");  // nothing shown yet
  // The mark is set before the bytes would go to the terminal and the commit follows afterwards.
  // If the write fails in between, the region no longer claims to know what is on the screen.
  MarkShownUnreliable(region);
  CommitShown(first.shown, region);
  EXPECT_EQ(region.shown_valid, 1);
  EXPECT_EQ(region.shown_columns, 80);
  EXPECT_EQ(region.shown_cursor_block, 1);
  EXPECT_EQ(RenderScreen(frame, LoadShown(region)).bytes, "");

  video[0] = 'A';
  ScreenUpdate second = RenderScreen(frame, LoadShown(region));
  EXPECT_LT(second.bytes.size(), 32u);
  MarkShownUnreliable(region);
  // The write failed: no commit. The next update sends everything again.
  ScreenUpdate third = RenderScreen(frame, LoadShown(region));
  EXPECT_EQ(third.bytes.substr(0, 11), "\x1b[0m\x1b[H\x1b[2J");
  CommitShown(third.shown, region);
  EXPECT_EQ(region.shown[0], 'A');
  EXPECT_EQ(RenderScreen(frame, LoadShown(region)).bytes, "");
}

}  // namespace
}  // namespace platform
