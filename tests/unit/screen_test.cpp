// Screen primitives on an in-memory machine.
#include "common/screen.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/machine_image.h"
#include "tests/harness/test_machine.h"

namespace {

using testing_support::TestMachine;
using testing_support::TestMachineOptions;

// Gives every cell a visible mark, so the tests can tell a cleared cell from one left alone.
void Fill() {
  for (int r = 0; r < 25; ++r) common::PrintAt(r, 0, std::string(80, '#'));
}

TEST(Clears, CoverTheRectangleFromTheCursorColumn) {
  TestMachine m;
  Fill();
  // The last argument counts the rows after the first: 3 with 2 more clears rows 3 to 5, each from
  // column 70 on.
  common::ClearLines(3, 70, 2);
  EXPECT_EQ(m.Row(2), std::string(80, '#'));
  for (int r = 3; r <= 5; ++r) EXPECT_EQ(m.Row(r), std::string(70, '#')) << r;
  EXPECT_EQ(m.Row(6), std::string(80, '#'));
  common::ClearToEndOfLine(10, 5);
  // Row() drops trailing blanks, so a row cleared from column 5 reads as five marks, not 80
  // characters.
  EXPECT_EQ(m.Row(10), "#####");
  EXPECT_EQ(m.Row(11), std::string(80, '#'));
  common::ClearToBottom(20, 0);
  EXPECT_EQ(m.Row(19), std::string(80, '#'));
  EXPECT_EQ(m.Row(23), "");
  EXPECT_EQ(m.Row(24), "");  // never beyond the last row, but up to it
  common::ClearScreen();
  EXPECT_EQ(m.Screen(), std::string(25, '\n'));
}

TEST(Clears, ThatReachTheMessageRowForgetTheHintLine) {
  TestMachine m;
  common::SetKeyModeTable([](int) {
    common::KeyModeDefinition d;
    d.hints = {{23, " ESC: END ", false}};
    return d;
  });
  common::SetKeyMode(1);
  common::ShowKeyHints();
  EXPECT_EQ(common::ShownKeyMode(), 1);
  // Rows 2 to 5 stop short of the hint row 24, so the shown mode stays 1. The clear from row 10
  // down reaches it and resets the mode to 0; otherwise the next ShowKeyHints could take the
  // erased hints as still shown.
  common::ClearLines(2, 0, 3);
  EXPECT_EQ(common::ShownKeyMode(), 1);
  common::ClearToBottom(10, 0);
  EXPECT_EQ(common::ShownKeyMode(), 0);
  common::ShowKeyHints();
  EXPECT_EQ(m.Row(24), std::string(23, ' ') + " ESC: END");
}

// A wait message on the hint row goes with the next hints, even those of a mode without any.
TEST(Clears, AWaitMessageOnTheHintRowGoesWithTheNextHints) {
  TestMachine m;
  common::SetKeyModeTable([](int mode) {
    common::KeyModeDefinition d;
    if (mode == 1) d.hints = {{23, " ESC: END ", false}};
    return d;
  });
  // Mode 0 is the harder case: the mode set after the wait message equals the one before it, yet
  // ShowKeyHints must still blank the row.
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    common::SetKeyMode(0);
    common::ShowKeyHints();
    common::ShowWaitMessage(24);
    EXPECT_NE(m.Row(24).find("One moment please..."), std::string::npos);
    common::SetKeyMode(mode);
    common::ShowKeyHints();
    EXPECT_EQ(m.Row(24), mode == 0 ? std::string() : std::string(23, ' ') + " ESC: END");
  }
}

TEST(Messages, CentredTextsAndThePressToContinueLine) {
  TestMachine m;
  common::MoveCursor(5, 0);
  common::PrintCentred("Enter Company");  // (80 - 1 - 13) / 2 = 33
  EXPECT_EQ(m.Row(5), std::string(33, ' ') + "Enter Company");
  common::MoveCursor(7, 0);
  common::ShowPressToContinue(10);
  EXPECT_EQ(m.Row(7), std::string(10, ' ') + "Press Enter to continue.");
  // The text starts at column 10 and "Press " takes six cells, so column 16 is the E of Enter.
  EXPECT_EQ(m.Attribute(7, 16), 0x71);  // the key label in inverse
  common::ShowWaitMessage(24);
  // The 22 counts a blank on each side of the message; 28.5 goes up to 29, which puts the O at
  // column 30.
  EXPECT_EQ(m.Row(24), std::string(29, ' ') + " One moment please...");  // (80 - 1 - 22) / 2 rounded
  EXPECT_EQ(m.Attribute(24, 30) & 0x80, 0x80);  // blinking
}

TEST(Colours, AttributeByteAndCurrentForeground) {
  TestMachine m;
  common::UseHeadingColour();
  common::PrintAt(0, 0, "T");
  EXPECT_EQ(m.Attribute(0, 0), 0x1F);  // 15 on 1
  common::UseInverse();
  common::PrintAt(0, 1, "I");
  EXPECT_EQ(m.Attribute(0, 1), 0x71);
  // Restoring returns to the heading colour in use before the inverse, not to a default.
  common::RestoreColour();
  common::PrintAt(0, 2, "R");
  EXPECT_EQ(m.Attribute(0, 2), 0x1F);
  EXPECT_EQ(common::CurrentForeground(), common::Foreground::Heading);
}

TEST(Keys, CursorKeyIndexFollowsTheScanCodeTable) {
  const int scans[] = {72, 80, 75, 77, 71, 79};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(common::CursorKeyIndex(scans[i]), i + 1);
  // Zero means no cursor key. Codes match whole: 7 and 2, the digits of 72, find nothing.
  EXPECT_EQ(common::CursorKeyIndex(73), 0);
  EXPECT_EQ(common::CursorKeyIndex(7), 0);
  EXPECT_EQ(common::CursorKeyIndex(2), 0);
}

TEST(DirectWrite, WritesCellsWithoutMovingTheCursorAndWaitsForRetraceOnColour) {
  TestMachine m;
  common::MoveCursor(3, 3);
  const uint32_t reads_before = platform::Machine().Private().status_port_reads;
  // DirectWrite counts rows and columns from 1, MoveCursor and Row() from 0: row 2, column 5 lands
  // at index 1, 4.
  common::DirectWrite("\xC9\xCD\xBB", 2, 5, 0x1E);
  EXPECT_EQ(m.Row(1), std::string(4, ' ') + "\xC9\xCD\xBB");
  EXPECT_EQ(m.Attribute(1, 5), 0x1E);
  EXPECT_EQ(platform::CursorRow(), 4);
  EXPECT_EQ(platform::CursorColumn(), 4);
  // At least two reads for each of the three characters, so 6 or more.
  EXPECT_GE(platform::Machine().Private().status_port_reads - reads_before, 3u * 2);
  common::DirectWrite("", 1, 1, 0x1E);
  EXPECT_EQ(m.Row(0), "");
}

TEST(DirectWrite, UsesTheModesRowLengthIn40Columns) {
  TestMachineOptions o;
  o.screen_width = 40;
  o.video_mode = 1;
  TestMachine m(o);
  // The text fills the last two cells of the row, at offset 2 * 40 + 38 = 118; an 80-column row
  // length would give 198, two rows further down.
  common::DirectWrite("AB", 3, 39, 0x07);
  EXPECT_EQ(m.Row(2), std::string(38, ' ') + "AB");
  EXPECT_EQ(m.Row(3), "");
}

}  // namespace
