// The system start-up: from the area the top menu leaves (one block) or a kept one, to the
// hand-over request that starts the menu driver.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "common/password.h"

#include "common/screen.h"
#include "dispatcher/block_table.h"
#include "dispatcher/capacity.h"
#include "dispatcher/startup.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/machine_image.h"
#include "tests/screen/dispatcher/dispatcher_fixture.h"

namespace {

using common::ProgramEnd;
using testing_support::TestMachine;
using testing_support::TestMachineOptions;
using namespace dispatcher_test;
namespace acct = common::acct;
namespace sys = common::sysblock;

// Options for an area that holds the system block alone, so a start-up has to make blocks 2 and 3.
// A TestMachine built without them already has three blocks and stands for a system that ran
// before.
TestMachineOptions FreshArea() {
  TestMachineOptions o;
  o.accounting_block = false;
  return o;
}

// Sets the header word the start-up takes its free memory from, so it has to be called before
// StartDispatcher. The word has 16 bits: 65535 paragraphs, or 1048560 bytes, is the largest amount
// a test can set.
void SetFreeMemoryParagraphs(const TestMachine& m, int paragraphs) {
  m.area().SetWord(common::header::kFreeParagraphs, static_cast<uint16_t>(paragraphs));
}

// ---- Capacity ----------------------------------------------------------------------------

TEST(Capacity, ThresholdsOfFreeMemory) {
  struct Case {
    long free;
    int capacity;
    bool sufficient;
  };
  // Pairs of values one byte apart pin the thresholds: 91900 to run at all, then 95000 for a
  // capacity of 1000, 99000 for 2000 and 123000 for 8000. Too little memory still reports 225, so
  // a caller has to look at the sufficient flag and not at the capacity.
  const Case cases[] = {
      {95000, 1000, true}, {94999, 225, true},  {91899, 225, false}, {91900, 225, true},
      {99000, 2000, true}, {98999, 1000, true}, {123000, 8000, true}, {122999, 2000, true},
      {0, 225, false},     {1048560, 8000, true},
  };
  for (const Case& c : cases) {
    const auto choice = dispatcher::ChooseCapacity(c.free);
    EXPECT_EQ(choice.capacity, c.capacity) << c.free;
    EXPECT_EQ(choice.sufficient, c.sufficient) << c.free;
  }
}

// The area counts free memory in paragraphs, so the start-up sees multiples of 16: the
// paragraphs on either side of each threshold, through the whole start-up and its hand-over.
TEST(StartUp, CapacityAndHandOverWordFromFreeParagraphs) {
  struct Case {
    int paragraphs;
    int capacity;
  };
  // At 16 bytes a paragraph, 5937 gives 94992 and 5938 gives 95008, either side of 95000; 6187 and
  // 6188 give 98992 and 99008; 7687 and 7688 give 122992 and 123008. 5744 is the lowest count that
  // still runs, with 91904 bytes.
  const Case cases[] = {{5937, 225}, {5938, 1000}, {5744, 225}, {6187, 1000},
                        {6188, 2000}, {7687, 2000}, {7688, 8000}, {65535, 8000}};
  for (const Case& c : cases) {
    // A new machine for each case: a start-up leaves three blocks behind, and the next one would
    // take them as kept.
    TestMachine m(FreshArea());
    WriteSystemConfig(m);
    SetFreeMemoryParagraphs(m, c.paragraphs);
    const ProgramEnd o = StartDispatcher();
    ASSERT_EQ(o.kind, ProgramEnd::kLaunch) << c.paragraphs;
    EXPECT_EQ(o.code, "Q01HUB.EXE");
    EXPECT_EQ(m.area().AcctWord(acct::kCapacity), c.capacity) << c.paragraphs;
    // Byte 0 of the system block + the ledger index + blocks 2 and 3 + the block table.
    const int byte0 = m.area().Sys(sys::kHandOverValue);
    // The ledger index takes four bytes per unit of capacity, and the fixed parts add 10 + 263 +
    // 14 = 287. A capacity of 1000 therefore hands over byte0 + 4287, and 225 hands over byte0 +
    // 1187. A change to a block's size has to be carried into this sum.
    EXPECT_EQ(o.word1, byte0 + 4 * c.capacity + 10 + 263 + 14) << c.paragraphs;
  }
}

TEST(StartUp, TooLittleMemoryEndsWithTheMessage) {
  TestMachine m(FreshArea());
  WriteSystemConfig(m);
  SetFreeMemoryParagraphs(m, 5743);  // 91888 bytes
  const ProgramEnd o = StartDispatcher();
  EXPECT_EQ(o.kind, ProgramEnd::kEnd);
  EXPECT_EQ(m.Row(0), "INSUFFICIENT MEMORY");
  EXPECT_EQ(m.area().Sys(sys::kSystemStarted), 1) << "the state flag is set before the memory test";
  EXPECT_EQ(m.area().BlockCount(), 1) << "no block is made when the system cannot run";
}

// ---- Diagnostics setting -----------------------------------------------------------------

TEST(StartUp, DiagnosticsSettingIsStoredAndOneShowsTheMemoryFigures) {
  struct Case {
    int setting;
    int stored;
    bool figures;
  };
  // Only 2 is changed on its way into the block, where it becomes 0; 3 is stored as it is but
  // shows no figures.
  for (const Case c : {Case{0, 0, false}, Case{1, 1, true}, Case{2, 0, false}, Case{3, 3, false}}) {
    TestMachine m(FreshArea());
    ConfigNumbers n = kPlainNumbers;
    n[0] = c.setting;
    WriteSystemConfig(m, SystemConfigText(n));
    // Fixes the second figure on the screen: 7688 * 16 = 123008.
    SetFreeMemoryParagraphs(m, 7688);
    ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kLaunch);
    EXPECT_EQ(m.area().Acct(acct::kDiagnostics), c.stored) << c.setting;
    EXPECT_EQ(m.Row(0), c.figures ? " 95000  123008" : "") << c.setting;
  }
}

// ---- The demo installation's file ---------------------------------------------------------

TEST(StartUp, DemoInstallationConfigurationStartsTheSystem) {
  // Binary mode keeps the line ends as they are in the file, so the start-up reads the same bytes
  // an installation would.
  std::ifstream in(std::string(ZAL_SOURCE_DIR) + "/demo/Q01SYCNF.ZAL", std::ios::binary);
  ASSERT_TRUE(in) << "demo/Q01SYCNF.ZAL is missing";
  std::stringstream text;
  text << in.rdbuf();
  TestMachine m(FreshArea());
  WriteSystemConfig(m, text.str());
  const ProgramEnd o = StartDispatcher();
  ASSERT_EQ(o.kind, ProgramEnd::kLaunch);
  EXPECT_EQ(o.code, "Q01HUB.EXE");
  const common::Area a = m.area();
  EXPECT_EQ(a.AcctText(acct::kVersionChars, 3), "21b");
  // The stored length byte says how much of the field is text; the rest of the field is left out
  // of the comparison.
  EXPECT_EQ(a.AcctText(acct::kReportId, a.Acct(acct::kReportIdLength)), "ZAL G/A DEMONSTRATION");
  EXPECT_EQ(a.Acct(acct::kLinesPerPage), 66);
  EXPECT_EQ(a.Acct(acct::kPrinterType), 2);
  EXPECT_EQ(a.AcctWord(acct::kBaudRate), 9600);
  EXPECT_EQ(a.Acct(acct::kQueueEnabled), 1);
  EXPECT_EQ(a.Acct(acct::kDiagnostics), 0);
}

// ---- Blocks ------------------------------------------------------------------------------

TEST(StartUp, FreshBlockHoldsTheConfigurationAndTheMachine) {
  TestMachine m(FreshArea());
  // The Area object is a view of the machine's memory, not a copy of it: what is set here reaches
  // the start-up, and the checks below read through the same object what the start-up wrote.
  common::Area a = m.area();
  a.SetSys(sys::kMachineValue, 0x5A);
  a.SetSys(sys::kNormalColour, 2);
  a.SetSys(sys::kHeadingColour, 11);
  a.SetSys(sys::kDataColour, 13);  // a fresh block takes 15, not this
  a.SetSys(sys::kBackgroundColour, 4);
  a.SetSys(sys::kInverseColour, 6);
  // Mostly different values, so that a number stored in the wrong place shows. The second to the
  // tenth number go into the block backwards, from byte 43 down to byte 35: 4 lands in 43, 5 in
  // 42, 60 in 41, and 8 in 35. 9600 is 0x2580 and fills bytes 33 and 34, low byte first. Of the
  // version part "25" only the "2" is kept, in byte 54.
  WriteSystemConfig(m, SystemConfigText({0, 4, 5, 60, 3, 1, 0, 2, 7, 8, 9600, 1, 42, 1}, "3,25,b,04/01/91",
                                        "REPORT ID"));
  SetFreeMemoryParagraphs(m, 6188);

  const ProgramEnd o = StartDispatcher();
  ASSERT_EQ(o.kind, ProgramEnd::kLaunch);

  ASSERT_EQ(a.BlockCount(), 3);
  // Blocks are stacked downwards, each directly under the one before: 10 bytes for block 2, then
  // 263 for block 3, the accounting block.
  EXPECT_EQ(a.BlockStart(2), a.BlockStart(1) - 10);
  EXPECT_EQ(a.BlockStart(3), a.BlockStart(2) - 263);
  EXPECT_EQ(a.Sys(sys::kSystemStarted), 1);

  EXPECT_EQ(a.AcctText(0, 6), "XXXXXX");
  EXPECT_EQ(a.AcctText(6, 8), "MM/DD/YY");
  EXPECT_EQ(a.AcctText(14, 8), "MM/DD/YY");
  // offset -> expected byte
  const std::vector<std::pair<int, int>> bytes = {
      {22, 1},    {23, 0},    {24, 80},   {25, 9},    {26, 2},   {27, 11},   {28, 15},  {29, 4},
      {30, 1},    {31, 6},    {32, 1},    {33, 0x80}, {34, 0x25}, {35, 8},   {36, 7},   {37, 2},
      {38, 0},    {39, 1},    {40, 3},    {41, 60},   {42, 5},   {43, 4},    {51, 0},   {52, 0},
      {53, '3'},  {54, '2'},  {55, 'b'},  {56, 3},    {57, 0x5A}, {58, 'C'}, {59, 'C'},
  };
  for (auto [offset, value] : bytes) EXPECT_EQ(a.Acct(offset), value) << "offset " << offset;
  for (int i = 44; i <= 50; ++i) EXPECT_EQ(a.Acct(i), 0) << "offset " << i;
  for (int i = 60; i <= 105; ++i) EXPECT_EQ(a.Acct(i), 0) << "offset " << i;
  // The 140-byte field starts at 106 and ends just before the password at 246. The nine characters
  // of the text are followed by 131 X's, not by blanks.
  EXPECT_EQ(a.AcctText(106, 140), "REPORT ID" + std::string(131, 'X'));
  // The password is stored encoded, so it is decoded before it is compared.
  EXPECT_EQ(common::DecodePassword(a.AcctText(246, 6)), "XXXXXX");
  // The capacity word: 6188 paragraphs are 99008 bytes, just enough for 2000.
  EXPECT_EQ(a.AcctWord(260), 2000);
}

TEST(StartUp, ReportIdLineLongerThanItsFieldIsCutBeforeThePassword) {
  TestMachine m(FreshArea());
  // 200 characters for a field of 140: stored uncut, the last 60 would run over the password at
  // 246 and the bytes after it.
  WriteSystemConfig(m, SystemConfigText(kPlainNumbers, "2,1,a,03/15/91", std::string(200, 'R')));
  ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kLaunch);
  EXPECT_EQ(m.area().Acct(acct::kReportIdLength), 140);
  EXPECT_EQ(m.area().AcctText(106, 140), std::string(140, 'R'));
  EXPECT_EQ(common::DecodePassword(m.area().AcctText(246, 6)), "XXXXXX");
}

TEST(StartUp, ANumberThatDoesNotFitIsRefusedBeforeAnyBlockIsMade) {
  TestMachine m(FreshArea());
  ConfigNumbers n = kPlainNumbers;
  // The setting is stored in one byte, which holds 255 at most.
  n[3] = 300;  // lines per page
  WriteSystemConfig(m, SystemConfigText(n));
  try {
    StartDispatcher();
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kIllegalFunctionCall);
    EXPECT_EQ(e.line(), dispatcher::kConfigNumbersLine);
  }
  // Still the system block alone: the numbers are checked before the area is changed, so a refused
  // file leaves no half-made accounting block for the next start to find.
  EXPECT_EQ(m.area().BlockCount(), 1);
}

// Separates what a restart keeps from what it sets again. The dates, print destination, report
// line and drive stay as the block has them, even where the file says otherwise; the diagnostics
// setting and the capacity are taken afresh from the file and the free memory.
TEST(StartUp, SecondStartKeepsTheBlockAndEmptiesTheQueue) {
  TestMachine m;  // the area as a running system left it
  common::Area a = m.area();
  a.SetSys(sys::kSystemStarted, 0);  // the top menu clears it before it starts G/A again
  a.SetAcctText(acct::kAsOfDate, "03/31/91", 8);
  a.SetAcctText(acct::kTodayDate, "04/02/91", 8);
  a.SetAcct(acct::kPrintDestination, 4);
  a.SetAcct(acct::kQueueEnabled, 0);
  a.SetAcctText(acct::kReportId, "KEPT", 4);
  a.SetAcct(acct::kPullDown, 2);
  WriteQueue(m, {0x12, 11, 1}, {{0x10, 21, 1}, {0, 31, 0}});
  a.SetAcct(104 - 1, 33);  // a stray entry at the end
  ConfigNumbers n = kPlainNumbers;
  n[0] = 1;
  WriteSystemConfig(m, SystemConfigText(n));
  SetFreeMemoryParagraphs(m, 7688);

  ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kLaunch);
  EXPECT_EQ(a.BlockCount(), 3);
  EXPECT_EQ(a.AcctText(0, 6), "ACME  ");
  EXPECT_EQ(a.AcctText(6, 8), "03/31/91");
  EXPECT_EQ(a.AcctText(14, 8), "04/02/91");
  EXPECT_EQ(a.Acct(acct::kPrintDestination), 4);
  EXPECT_EQ(a.Acct(acct::kQueueEnabled), 0);
  EXPECT_EQ(a.AcctText(acct::kReportId, 4), "KEPT");
  EXPECT_EQ(a.Acct(acct::kDataDrive), 'B');
  EXPECT_EQ(a.Acct(acct::kPullDown), 2);
  EXPECT_EQ(a.Acct(acct::kDiagnostics), 1);
  EXPECT_EQ(a.Acct(acct::kSystemMarker), 1);
  EXPECT_EQ(a.AcctWord(acct::kCapacity), 8000);
  // The whole range of 45 bytes is cleared, not just the entries up to the first empty one; the
  // stray byte at 103 would show the difference.
  for (int i = 60; i <= 104; ++i) EXPECT_EQ(a.Acct(i), 0) << "queue byte " << i;
  EXPECT_EQ(a.Sys(sys::kSystemStarted), 1);
}

// Needs a kept block, since a fresh one has no last command. The values 0, 4 and 5 lie just
// outside the range and come back as 0.
TEST(StartUp, PullDownOfTheLastCommandIsKeptOnlyForOneToThree) {
  for (int pull_down = 0; pull_down <= 5; ++pull_down) {
    TestMachine m;
    m.area().SetSys(sys::kSystemStarted, 0);
    m.area().SetAcct(acct::kPullDown, static_cast<uint8_t>(pull_down));
    WriteSystemConfig(m);
    ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kLaunch);
    EXPECT_EQ(m.area().Acct(acct::kPullDown), pull_down >= 1 && pull_down <= 3 ? pull_down : 0) << pull_down;
  }
}

TEST(StartUp, BlocksAboveThreeAreReleasedAndTheRestKept) {
  TestMachine m;
  common::Area a = m.area();
  // Two more blocks on top of the kept three, as a running program would leave them. Block 3 must
  // come through untouched, which its "ACME" text proves: a block made anew would hold X's.
  a.PushBlock(4 * 1000 + 4);
  a.PushBlock(50);
  a.SetSys(sys::kSystemStarted, 0);
  WriteSystemConfig(m);
  ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kLaunch);
  EXPECT_EQ(a.BlockCount(), 3);
  EXPECT_EQ(a.AcctText(0, 6), "ACME  ");
}

TEST(StartUp, TwoBlocksAreReleasedToOneAndTheBlocksMadeAgain) {
  TestMachine m(FreshArea());
  common::Area a = m.area();
  // Block 2 without block 3 is not a state the start-up keeps. It goes back to the system block
  // and builds both again, so the text below is that of a fresh block.
  a.PushBlock(10);
  WriteSystemConfig(m);
  ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kLaunch);
  EXPECT_EQ(a.BlockCount(), 3);
  EXPECT_EQ(a.BlockStart(2), a.BlockStart(1) - 10);
  EXPECT_EQ(a.AcctText(0, 6), "XXXXXX");
}

// Block 1 has moved (the resident loader placed its system block elsewhere) and the marker is
// not where the table says: blocks 2 and 3 move, whole, to lie directly below it. Whichever
// way they go, the old and new places overlap, so the direction of each copy matters.
TEST(StartUp, BlocksFollowAMovedSystemBlockWithTheirContents) {
  // Up by 8 and down by 6 or 3 are all less than the 10 bytes of block 2, so even the small block
  // overlaps its old place.
  for (int shift : {+8, -6, -3}) {
    TestMachine m;
    common::Area a = m.area();
    // Read before the table entry is changed, while the table still tells where the contents are.
    const uint16_t old1 = a.BlockStart(1), old2 = a.BlockStart(2), old3 = a.BlockStart(3);
    std::vector<uint8_t> block2(10), block3(263);
    // Each assignment fills the area and the expected copy at once. Neighbouring bytes differ in
    // both patterns, so a block that lands a few bytes off cannot pass.
    for (int i = 0; i < 10; ++i) a.SetByte(old2 + i, block2[i] = static_cast<uint8_t>(0xA0 + i));
    for (int i = 0; i < 263; ++i) a.SetByte(old3 + i, block3[i] = static_cast<uint8_t>(i * 7 + 1));
    block3[acct::kSystemMarker] = 0;
    a.SetByte(old3 + acct::kSystemMarker, 0);
    // Move the system block and its table entry.
    const uint16_t new1 = static_cast<uint16_t>(old1 + shift);
    // Goes through a buffer because the old and new places of the system block overlap as well.
    std::vector<uint8_t> system(sys::kSize);
    for (int i = 0; i < sys::kSize; ++i) system[i] = a.Byte(old1 + i);
    for (int i = 0; i < sys::kSize; ++i) a.SetByte(new1 + i, system[i]);
    // The entry of block 1 is the word just below the table offset. Blocks 2 and 3 keep their old
    // entries, which is the mismatch the start-up has to settle.
    a.SetWord(a.TableOffset() - 2, new1);
    // A system block that grew over the bottom of block 2 leaves those bytes its own.
    if (shift < 0)
      for (int i = 10 + shift; i < 10; ++i) block2[i] = a.Byte(old2 + i);
    WriteSystemConfig(m);

    ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kLaunch) << shift;
    ASSERT_EQ(a.BlockCount(), 3);
    ASSERT_EQ(a.BlockStart(2), new1 - 10) << shift;
    ASSERT_EQ(a.BlockStart(3), new1 - 10 - 263) << shift;
    // With a shift of -6 the system block has covered bytes 4 to 9 of block 2 before the start-up
    // runs, so the expected values there are the system block's and only bytes 0 to 3 are still
    // the pattern.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Byte(a.BlockStart(2) + i), block2[i]) << shift << " block 2 byte " << i;
    // Every byte but those each start-up sets.
    for (int i = 0; i < 263; ++i) {
      // Among these are the version characters at 53 to 55, the queue at 60 to 104 and the
      // capacity word at 260. A byte that the start-up newly sets on a kept block has to be added
      // here.
      const bool set_by_start_up = i == 23 || i == 30 || i == 51 || (i >= 53 && i <= 55) || (i >= 60 && i <= 104) ||
                                   i == 260 || i == 261;
      if (!set_by_start_up) EXPECT_EQ(a.Acct(i), block3[i]) << shift << " accounting byte " << i;
    }
    EXPECT_EQ(a.Acct(acct::kSystemMarker), 1);
  }
}

TEST(BlockMove, OverlappingCopiesLoseNothingInEitherDirection) {
  TestMachine m(FreshArea());
  common::Area a = m.area();
  // Shifts of 5 overlap; shifts of 300 are longer than the 263 bytes and do not. For +5 the copy
  // has to run from the last byte down: going upwards, byte 0 would overwrite byte 5 before it was
  // read.
  for (int shift : {+5, -5, +300, -300}) {
    const uint16_t from = 0x8000;
    // Filled again for each shift, as the copy before may have overwritten part of the source. The
    // values run from 1 to 251, so a byte left at zero is noticed.
    for (int i = 0; i < 263; ++i) a.SetByte(from + i, static_cast<uint8_t>(i % 251 + 1));
    dispatcher::MoveAreaBytes(from, static_cast<uint16_t>(from + shift), 263);
    for (int i = 0; i < 263; ++i) ASSERT_EQ(a.Byte(from + shift + i), i % 251 + 1) << shift << " byte " << i;
  }
}

// ---- Default data drive ------------------------------------------------------------------

TEST(StartUp, DefaultDataDriveOfAFreshBlock) {
  struct Case {
    const char* drives;  // letter and type pairs: "A1B1" = A and B diskettes
    char program_drive;
    char expected;
  };
  // Programs on the fixed disk keep the data there too. Programs on a diskette send it to the
  // first other drive, whichever type that is, and a lone drive serves for both.
  const Case cases[] = {
      {"A1B1", 'A', 'B'},   // two diskettes, programs on A
      {"A1B1C2", 'C', 'C'}, // programs on the fixed disk
      {"A1", 'A', 'A'},     // a single drive
      {"C2", 'C', 'C'},
      {"A1B1C2", 'A', 'B'}, // programs on a diskette: the first other drive
      {"A1C2", 'A', 'C'},
      {"B1D2", 'B', 'D'},
  };
  for (const Case& c : cases) {
    TestMachineOptions o = FreshArea();
    o.program_drive = c.program_drive;
    TestMachine m(o);
    common::Area a = m.area();
    // Empties all 26 entries first, so that the machine has just the drives of the case.
    for (int i = 0; i < 26; ++i) a.SetSys(sys::kDriveTable + i, 0);
    // The letter gives the entry and the digit its value: "A1B1C2" sets entries 0 and 1 to 1 and
    // entry 2 to 2.
    for (const char* p = c.drives; *p != '\0'; p += 2) a.SetSys(sys::kDriveTable + (p[0] - 'A'), p[1] - '0');
    // The configuration file has to lie on the drive the programs are on, which changes from case
    // to case.
    m.WriteFile(c.program_drive, "Q01SYCNF.ZAL", SystemConfigText());
    ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kLaunch) << c.drives;
    EXPECT_EQ(static_cast<char>(a.Acct(acct::kDataDrive)), c.expected) << c.drives << " programs on " << c.program_drive;
  }
}

// ---- Screen mode -------------------------------------------------------------------------

TEST(StartUp, SwitchesTo80ColumnsWithTheMatchingMode) {
  struct Case {
    int width;
    int mode;
    bool block;
    int new_mode;
  };
  // The 40-column modes 0 and 1 become 2 and 3, their 80-column partners; a screen already 80 wide
  // keeps its mode, whether 2 or 7.
  const Case cases[] = {{40, 0, false, 2}, {40, 1, false, 3}, {40, 1, true, 3}, {80, 7, false, 7}, {80, 2, true, 2}};
  for (const Case& c : cases) {
    TestMachineOptions o;
    o.accounting_block = c.block;
    o.screen_width = c.width;
    o.video_mode = c.mode;
    TestMachine m(o);
    common::Area a = m.area();
    if (c.block) {
      a.SetSys(sys::kSystemStarted, 0);
      // A colour other than the 15 a switch puts there, so that a kept value can be told from a
      // reset one.
      a.SetAcct(acct::kColours + 2, 9);
    }
    WriteSystemConfig(m);
    ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kLaunch);
    // The width and mode are held in the system block, the console, the program's own screen
    // record and the accounting block; all of them have to agree after the switch.
    EXPECT_EQ(a.Sys(sys::kScreenWidth), 80);
    EXPECT_EQ(a.Sys(sys::kVideoMode), c.new_mode);
    EXPECT_EQ(platform::VideoMode(), c.new_mode);
    EXPECT_EQ(platform::ScreenColumns(), 80);
    EXPECT_EQ(common::Screen().ScreenWidth, 80);
    EXPECT_EQ(common::Screen().HalfWidth, 40);
    EXPECT_EQ(a.Acct(acct::kScreenWidth), 80);
    EXPECT_EQ(a.Acct(acct::kVideoMode), c.new_mode);
    if (c.block) EXPECT_EQ(a.Acct(acct::kColours + 2), c.width == 80 ? 9 : 15) << "the colours follow only a switch";
    // The wait message is centred on the 80-column message row.
    EXPECT_EQ(m.Row(24), std::string(29, ' ') + " One moment please...");
  }
}

// ---- The configuration file --------------------------------------------------------------

TEST(StartUp, MissingOrShortConfigurationFileReachesTheErrorTrap) {
  struct Case {
    bool present;
    int lines;
    int error;
  };
  // A missing file and one that ends too soon differ in the error number but carry the same line,
  // that of the reading step. Twenty lines end after the fourth of the fourteen numbers.
  for (const Case c : {Case{false, 0, platform::kFileNotFound}, Case{true, 20, platform::kInputPastEnd}}) {
    TestMachine m(FreshArea());
    if (c.present) {
      const std::string full = SystemConfigText();
      size_t end = 0;
      // Each pass moves just beyond the next line end, so the cut falls between two lines and not
      // inside one.
      for (int i = 0; i < c.lines; ++i) end = full.find("\r\n", end) + 2;
      WriteSystemConfig(m, full.substr(0, end));
    }
    try {
      StartDispatcher();
      FAIL() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), c.error);
      EXPECT_EQ(e.line(), dispatcher::kReadConfigLine);
    }
    EXPECT_EQ(m.area().BlockCount(), 1);
  }
}

// The start-up fails again at every restart when the file is missing. The frame's rule takes
// the operator to the top menu after the third report, each dismissed with Enter.
TEST(StartUpDeathTest, MissingConfigurationFileLeavesToTheTopMenuAtTheThirdRestart) {
  // In this style the child process runs the test afresh from its beginning, instead of carrying
  // on from a fork in the middle of it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TestMachine m(FreshArea());
  // One Enter for each of the three reports; the "keys left 0" in the expected output shows that
  // all were used.
  m.Type("\r");
  m.Type("\r");
  m.Type("\r");
  // The program leaves by ending the process, so its last state can only be read in an exit
  // handler, which prints the request and the program name from the area. Should RunProgram return
  // instead, _Exit(9) skips that handler and the expected code 0 is not met.
  EXPECT_EXIT(
      {
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, STDIN_FILENO);  // keys come from the script, never from a terminal
        std::atexit([] {
          // The area is located again because the handler captures nothing and cannot reach the
          // test's machine.
          const common::Area a = common::Area::Locate();
          std::fprintf(stderr, "request %d %s keys left %d\n", a.Byte(common::header::kRequestCode),
                       a.ZeroText(common::header::kProgramName, 13).c_str(), platform::Inkey().empty() ? 0 : 1);
        });
        common::RunProgram(common::kDispatcher, dispatcher::Run);
        std::fprintf(stderr, "returned\n");
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(0), "request 2 C:Q99HOME.EXE keys left 0");
}

}  // namespace
