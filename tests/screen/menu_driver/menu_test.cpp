// The main menu: the bar, the pull-downs and their frames, the status lines, the prompt, and
// the moves of the highlight.
#include "tests/screen/menu_driver/hub_fixture.h"

#include "common/input.h"
#include "common/screen.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/menu_bar.h"
#include "menu_driver/read_choice.h"
#include "menu_driver/status_lines.h"

namespace hub_test {
namespace {

using namespace common;
using namespace menu_driver;

// A text attribute holds the background in its high four bits and the foreground in the low four,
// so 0x71 and 0x17 are the same two colours exchanged.
constexpr uint8_t kInverse = 0x71;  // background colour 1 on inverse colour 7
constexpr uint8_t kNormal = 0x17;   // colour 7 on background 1

// Rows count from 0 here, as in Row() and Attribute(), while ScreenRow is given row + 1. The cast
// keeps frame characters such as 0xC9 positive where char is signed.
uint8_t Cell(int row, int column) { return static_cast<uint8_t>(platform::ScreenRow(row + 1)[column]); }

// The settings go into the area before Start(), because start-up loads HubState from there. No key
// is typed, so the loop draws the menu and stops at its first wait for a key, leaving the screen
// to be examined.
TEST_F(HubTest, MenuBarPullDownFrameAndPrompt) {
  area().SetAcct(acct::kQueueEnabled, 1);
  area().SetAcct(acct::kPullDown, 1);
  Start();
  RunUntilStopped([&] { MainMenuLoop(s_); });
  EXPECT_EQ(Row(0), "G/A        Utilities     Enter     Post/Print     Maintain");
  EXPECT_EQ(machine_->Attribute(0, 0) & 0x0F, 15);  // the heading colour
  // "Enter" stands in columns 25 to 29; the highlight also takes the blank on either side of it.
  for (int c = 24; c <= 30; ++c) EXPECT_EQ(machine_->Attribute(0, c), kInverse) << c;
  EXPECT_EQ(machine_->Attribute(0, 10), kNormal);
  // The frame of the Enter menu: items from row 2 at column 25, box from column 24, row 1.
  EXPECT_EQ(Cell(1, 24), 0xC9);
  EXPECT_EQ(Cell(1, 25), 0xCD);
  // Two digits, a blank and a label of 27 characters fill columns 25 to 54, which puts the right
  // side of the frame in column 55.
  const int right = 24 + 3 + 27 + 1;  // widest: "14 Enter Merchandise Purchased"
  // The frame is double at the top and left and single at the right and bottom, so its corners are
  // mixed characters. The eight items fill rows 2 to 9 and the bottom edge is row 10.
  EXPECT_EQ(Cell(1, right), 0xB8);
  EXPECT_EQ(Cell(5, 24), 0xBA);
  EXPECT_EQ(Cell(5, right), 0xB3);
  EXPECT_EQ(Cell(10, 24), 0xD3);
  EXPECT_EQ(Cell(10, 30), 0xC4);
  EXPECT_EQ(Cell(10, right), 0xD9);
  EXPECT_EQ(Row(2).substr(25), "11 Enter Cash Disbursements   \xB3");
  // Queueable numbers in inverse while queuing is on; the first label highlighted.
  EXPECT_EQ(machine_->Attribute(3, 25), kInverse);
  // The label starts at column 28, after the two digits and a blank. Row 3 is not highlighted, so
  // its number is inverse only because queuing is on.
  EXPECT_EQ(machine_->Attribute(2, 28), kInverse);
  EXPECT_EQ(machine_->Attribute(3, 28), kNormal);
  EXPECT_EQ(Row(20), "            Enter Command Number or  ESC   11");
  EXPECT_EQ(Row(23), " Data Drive:B  Company:ACME01  Print To:Screen   As-of:MM/DD/YY  Today:03/15/91");
  EXPECT_EQ(Row(21), "            Command Queue: Empty");
}

TEST_F(HubTest, QueueOffShowsNumbersPlainAndSaysOff) {
  area().SetAcct(acct::kPullDown, 2);
  Start();
  RunUntilStopped([&] { MainMenuLoop(s_); });
  EXPECT_EQ(machine_->Attribute(2, 35), kNormal);
  EXPECT_EQ(Row(21), "            Command Queue: Off");
  // Item n stands on row n + 1, so 76, the last of 17 items, is on row 18.
  EXPECT_EQ(Row(18).substr(35, 19), "76 Print Worksheets");
  EXPECT_EQ(Row(8).substr(35, 34), "27 Print Mdse Purchased (Due Date)");  // the dispatcher writes "Mdse."
}

TEST_F(HubTest, DiagnosticsModeAddsItsMenu) {
  area().SetAcct(acct::kDiagnostics, 1);
  area().SetAcct(acct::kPullDown, 4);
  Start();
  RunUntilStopped([&] { MainMenuLoop(s_); });
  EXPECT_EQ(Row(0), "G/A        Utilities     Enter     Post/Print     Maintain     Diagnostics");
  // Column 62 is the highlighted blank before the heading, which starts at 63. The items of this
  // menu start further left, at column 52, and its frame reaches column 79, the last of the row.
  EXPECT_EQ(machine_->Attribute(0, 62), kInverse);
  EXPECT_EQ(Row(11).substr(52, 16), "70 Recover Space");
  EXPECT_EQ(Cell(1, 79), 0xB8);  // the widest Diagnostics item fills the row
}

// Pull-downs are numbered from Utilities = 0 to Diagnostics = 4; the "G/A" at the left of the bar
// is not counted.
struct Switch {
  int from;
  const char* key;
  bool diagnostics;
  int to;
};

// The last pull-down is 3, or 4 in diagnostics mode, and the wrap depends on it: right from 3
// leads to 0 without diagnostics and to 4 with it.
TEST_F(HubTest, LeftAndRightSwitchPullDownsWithWrap) {
  const Switch cases[] = {
      {0, "left", false, 3}, {0, "left", true, 4}, {3, "right", false, 0}, {4, "right", true, 0},
      {3, "right", true, 4}, {1, "right", false, 2}, {2, "left", false, 1},
  };
  for (const Switch& c : cases) {
    area().SetAcct(acct::kDiagnostics, c.diagnostics ? 1 : 0);
    area().SetAcct(acct::kPullDown, static_cast<uint8_t>(c.from));
    Start();
    Type(std::string(c.key) == "left" ? TestMachine::Left() : TestMachine::Right());
    RunUntilStopped([&] { MainMenuLoop(s_); });
    EXPECT_EQ(s_.pull_down, c.to) << c.from << " " << c.key;
    // The new pull-down has to reach the area as well as HubState, since the next start-up reads
    // it from there.
    EXPECT_EQ(area().Acct(acct::kPullDown), c.to) << c.from << " " << c.key;
  }
}

// Every cell of the screen with its attribute.
std::string ScreenCells() {
  const uint8_t* video = platform::VideoMemory();
  // The length is passed because a cell may contain a zero byte, which would otherwise end the
  // string early.
  return std::string(reinterpret_cast<const char*>(video), 25 * platform::VideoRowBytes());
}

// A switch draws only what changes; what it leaves is what the whole menu drawn afresh at the
// new pull-down shows, cell for cell.
TEST_F(HubTest, ASwitchLeavesTheScreenAsTheWholeMenuDrawnAtTheNewPullDown) {
  const Switch cases[] = {
      {0, "right", false, 1}, {1, "right", false, 2}, {2, "right", false, 3}, {3, "right", false, 0},
      {0, "left", false, 3},  {2, "left", false, 1},  {3, "right", true, 4},  {4, "right", true, 0},
      {0, "left", true, 4},   {4, "left", true, 3},
  };
  // Mode 3 is colour text and mode 7 monochrome text.
  for (int video_mode : {3, 7}) {
    for (const Switch& c : cases) {
      SCOPED_TRACE(std::to_string(c.from) + " " + c.key + (c.diagnostics ? " diagnostics" : "") + " mode " +
                   std::to_string(video_mode));
      testing_support::TestMachineOptions o;
      o.video_mode = video_mode;
      // A new machine for each picture keeps cells drawn by an earlier case out of the comparison.
      Make(o);
      area().SetAcct(acct::kQueueEnabled, 1);
      area().SetAcct(acct::kDiagnostics, c.diagnostics ? 1 : 0);
      area().SetAcct(acct::kPullDown, static_cast<uint8_t>(c.from));
      Start();
      // This call runs out of keys with the menu drawn at the old pull-down. Only then is the
      // arrow typed, so the next call reads it with that menu on the screen.
      RunUntilStopped([&] { MainMenuLoop(s_); });
      Type(std::string(c.key) == "left" ? TestMachine::Left() : TestMachine::Right());
      RunUntilStopped([&] { MainMenuLoop(s_); });
      ASSERT_EQ(s_.pull_down, c.to);
      const std::string switched = ScreenCells();

      Make(o);
      area().SetAcct(acct::kQueueEnabled, 1);
      area().SetAcct(acct::kDiagnostics, c.diagnostics ? 1 : 0);
      area().SetAcct(acct::kPullDown, static_cast<uint8_t>(c.to));
      Start();
      RunUntilStopped([&] { MainMenuLoop(s_); });
      // Comparing inside EXPECT_TRUE makes a failure print the readable screen text instead of the
      // raw cell bytes.
      EXPECT_TRUE(ScreenCells() == switched) << ScreenText();
    }
  }
}

TEST_F(HubTest, SwitchingAwayFromTheLongestPullDownLeavesNoFrameBehind) {
  area().SetAcct(acct::kPullDown, 2);  // Post/Print: its frame ends on row 19
  Start();
  RunUntilStopped([&] { MainMenuLoop(s_); });
  // This makes sure the long frame really was there; otherwise the empty rows below would prove
  // nothing.
  ASSERT_EQ(Cell(19, 34), 0xD3);
  Type(TestMachine::Right());
  RunUntilStopped([&] { MainMenuLoop(s_); });
  EXPECT_EQ(s_.pull_down, 3);
  EXPECT_EQ(Row(19), "");
  EXPECT_EQ(Row(12), "");
}

// h is the highlighted item, counted from 1, and want the item expected after the key; rows is the
// height of one column and count the number of items in all columns.
struct Move {
  int key, h, rows, count, want;
};

// Items are numbered down the columns, and up and down wrap inside their own column: with 12 rows,
// up from 13 gives 24. Left and right move by one column height and wrap in the same row: right
// from 29 would be 41, past 36, so it gives 5. A single column has nowhere to go sideways.
TEST(GridNavigation, EveryWrapRule) {
  const Move cases[] = {
      // one column of 6
      {kCursorUp, 1, 6, 6, 6}, {kCursorUp, 4, 6, 6, 3}, {kCursorDown, 6, 6, 6, 1}, {kCursorDown, 2, 6, 6, 3},
      {kCursorLeft, 3, 6, 6, 3}, {kCursorRight, 3, 6, 6, 3}, {kCursorHome, 5, 6, 6, 1}, {kCursorEnd, 2, 6, 6, 6},
      // the income statement: 3 columns of 12
      {kCursorUp, 13, 12, 36, 24}, {kCursorDown, 24, 12, 36, 13}, {kCursorDown, 12, 12, 36, 1}, {kCursorRight, 29, 12, 36, 5},
      {kCursorRight, 5, 12, 36, 17}, {kCursorLeft, 5, 12, 36, 29}, {kCursorLeft, 17, 12, 36, 5}, {kCursorHome, 20, 12, 36, 13},
      {kCursorEnd, 20, 12, 36, 24}, {kCursorEnd, 36, 12, 36, 36},
  };
  for (const Move& m : cases)
    EXPECT_EQ(NavigateGrid(m.key, m.h, m.rows, m.count), m.want) << m.key << " from " << m.h;
}

TEST_F(HubTest, CursorKeysMoveTheHighlightAndTheShownNumber) {
  Start();
  Type(TestMachine::Up());  // from item 1 to the last
  RunUntilStopped([&] { MainMenuLoop(s_); });
  EXPECT_EQ(s_.list.highlighted, 6);
  // The number starts at column 43. Taking the rest of the row also shows that no digit of an
  // earlier number is left behind it.
  EXPECT_EQ(Row(20).substr(43), "6");
  EXPECT_EQ(machine_->Attribute(7, 14), kInverse);  // "Select Colors"
  EXPECT_EQ(machine_->Attribute(2, 14), kNormal);   // "Run Queue" plain again
}

TEST_F(HubTest, ThePullDownKeepsItsHighlightOverAnOptionScreen) {
  WriteCompany(CompanySetup{});
  area().SetAcct(acct::kPullDown, 2);
  Start();
  Type(TestMachine::End());  // 76, the last item
  Type(TestMachine::Up());   // 73 Print Schedules
  Type("\r");
  Type("\x1b");  // leave the schedules screen
  // All four keys are read in this one run: the option screen opens and closes inside the loop,
  // which then waits again with item 16 still highlighted.
  RunUntilStopped([&] { MainMenuLoop(s_); });
  EXPECT_EQ(s_.list.highlighted, 16);
  EXPECT_EQ(Row(20).substr(43), "73");
  EXPECT_EQ(machine_->Attribute(17, 38), kInverse);
}

TEST_F(HubTest, TypedNumberMovesTheHighlightBeforeTheCommandRuns) {
  area().SetAcct(acct::kQueueEnabled, 1);
  Start();
  Type("2\r");  // Erase Queue: nothing to see but the highlight
  RunUntilStopped([&] { MainMenuLoop(s_); });
  EXPECT_EQ(s_.list.highlighted, 2);
  EXPECT_EQ(Row(20).substr(43), "2");
}

TEST_F(HubTest, ALongQueueContinuesOnTheNextRow) {
  Start();
  // Set after Start(), which replaces the whole HubState.
  s_.queue_enabled = true;
  for (const char* t : {"11.1", "12.2", "13", "14", "15", "16", "17", "18", "21.99", "22.3", "23", "24", "25", "26"})
    AppendToQueue(s_, t, 0);
  DrawStatusLines(s_);
  // The list starts at column 27, and twelve entries with their commas take 45 columns, up to
  // column 71. The break therefore falls at column 72.
  EXPECT_EQ(Row(21), "            Command Queue: 11.1,12.2,13,14,15,16,17,18,21.99,22.3,23,24,");
  EXPECT_EQ(machine_->Attribute(21, 72), kInverse);  // the blank printed before the break
  EXPECT_EQ(Row(22), "                           25,26");
}

TEST_F(HubTest, StatusLineNamesTheDestination) {
  Start();
  const std::pair<int, const char*> cases[] = {{0, "Screen "}, {2, "Printer"}, {3, "Printer"}, {4, "Disk   "}};
  for (const auto& [destination, text] : cases) {
    s_.print_destination = destination;
    DrawStatusLines(s_);
    // "  Print To:" takes 11 columns and the name is filled to 7, which makes the 18 compared here
    // and keeps the as-of date in the same place for every destination.
    EXPECT_EQ(Row(23).substr(29, 18), std::string("  Print To:") + text) << destination;
  }
}

}  // namespace
}  // namespace hub_test
