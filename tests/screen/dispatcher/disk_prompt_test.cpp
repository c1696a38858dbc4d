// The disk prompt: the next program's file is not on the program drive.
#include <string>

#include <gtest/gtest.h>

#include "dispatcher/disk_prompt.h"
#include "platform/console.h"
#include "platform/faults.h"
#include "tests/screen/dispatcher/dispatcher_fixture.h"

namespace {

using common::ProgramEnd;
using testing_support::TestMachine;
using namespace dispatcher_test;
namespace acct = common::acct;

const std::string kColumn(29, ' ');  // screen width / 2 - 11

TEST(DiskPrompt, LinesForAMissingProgramFile) {
  TestMachine m;
  WriteQueue(m, {0, 16, 0}, {{0x10, 21, 1}});
  try {
    StartDispatcher();
    FAIL();
  } catch (const platform::KeyboardExhausted&) {
  }
  EXPECT_NE(m.Row(0).find("G/A - Print Cash Disbursements"), std::string::npos) << "row 0 stays";
  for (int r : {3, 4, 5, 8, 10, 12, 15, 16}) EXPECT_EQ(m.Row(r), "") << "row " << r;
  EXPECT_EQ(m.Row(6), kColumn + "Please  ensure  that  the");
  EXPECT_EQ(m.Row(7), kColumn + "Post/Print disk is in drive C.");
  EXPECT_EQ(m.Row(9), kColumn + "When ready press Enter");
  EXPECT_EQ(m.Row(11), kColumn + "      otherwise");
  EXPECT_EQ(m.Row(13), kColumn + "to return to  the  G/A");
  EXPECT_EQ(m.Row(14), kColumn + "menu  press  ESC");
  // The Enter-key label and ESC are in inverse (background 1 on inverse 7 = 0x71).
  EXPECT_EQ(m.Attribute(9, 29 + 17), 0x71);
  EXPECT_EQ(m.Attribute(14, 29 + 12), 0x71);
  EXPECT_EQ(m.Attribute(14, 29 + 11), 0x17) << "label colour 7 on background 1";
  EXPECT_TRUE(platform::CursorVisible()) << "the cursor shows while the prompt waits";
}

TEST(DiskPrompt, DiskWordOfTheCommand) {
  struct Case {
    int command;
    const char* word;
  };
  for (const Case c : {Case{11, "Enter"}, Case{99, "Enter"}, Case{27, "Post/Print"}, Case{76, "Post/Print"},
                       Case{41, "Maintain"}, Case{75, "Maintain"}, Case{61, "proper"}, Case{70, "proper"},
                       Case{5, ""}, Case{19, ""}, Case{0, ""}})
    EXPECT_EQ(dispatcher::DiskWordFor(c.command), c.word) << c.command;
}

// Each key of the prompt, with the command's program missing and the menu driver present.
TEST(DiskPrompt, KeysOfThePrompt) {
  struct Case {
    const char* name;
    std::string keys;
    const char* code;
    int extra_beeps;
  };
  const Case cases[] = {
      {"Escape", "\x1b", "HUB", 0},
      {"F1", TestMachine::F(1), "HUB", 0},
      {"Backspace, then Escape", std::string("\x7f") + "\x1b", "HUB", 0},
      {"F2 and F10 show it again", TestMachine::F(2) + TestMachine::F(10) + "\x1b", "HUB", 0},
      {"Enter tries again", std::string("\r") + "\x1b", "HUB", 0},
      {"other keys beep", std::string("x") + TestMachine::Up() + "\x1b", "HUB", 2},
  };
  for (const Case& c : cases) {
    TestMachine m;
    WriteQueue(m, {0, 16, 0}, {{0, 15, 0}, {0, 21, 1}});
    PlaceProgram(m, "HUB");
    m.Type(c.keys);
    const auto beeps = m.Beeps();
    const ProgramEnd o = StartDispatcher();
    EXPECT_EQ(o.kind, ProgramEnd::kChain) << c.name;
    EXPECT_EQ(o.code, c.code) << c.name;
    EXPECT_EQ(m.Beeps() - beeps, static_cast<uint64_t>(c.extra_beeps)) << c.name;
    // The queue stays as it is for the menu driver: the command in hand and the one after it.
    EXPECT_EQ(m.area().Acct(61), 15) << c.name;
    EXPECT_EQ(m.area().Acct(64), 21) << c.name;
  }
}

TEST(DiskPrompt, EnterFindsTheFileOnceItIsThere) {
  TestMachine m;
  WriteQueue(m, {0, 16, 0}, {{0, 15, 0}});
  PlaceProgram(m, "BOOK");
  platform::AddFault(platform::kFaultOpen, "Q01BOOK.EXE", platform::kFileNotFound);  // the first look fails
  m.Type("\r");
  const ProgramEnd o = StartDispatcher();
  EXPECT_EQ(o.kind, ProgramEnd::kChain);
  EXPECT_EQ(o.code, "BOOK");
  EXPECT_EQ(m.Row(7), kColumn + "Enter disk is in drive C.");
}

// Diagnostics mode 1: anything but Enter drops the command and the dispatcher goes on.
TEST(DiskPrompt, DiagnosticsModeOneDropsTheCommand) {
  struct Case {
    int diagnostics;
    std::string key;
    ProgramEnd::Kind kind;
  };
  const Case cases[] = {
      {1, "\x1b", ProgramEnd::kRestart},          {1, TestMachine::F(1), ProgramEnd::kRestart},
      {1, "\x7f", ProgramEnd::kRestart},          {1, TestMachine::F(5), ProgramEnd::kRestart},
      {2, "\x1b", ProgramEnd::kChain},            {0, "\x1b", ProgramEnd::kChain},
  };
  for (const Case& c : cases) {
    TestMachine m;
    m.area().SetAcct(acct::kDiagnostics, static_cast<uint8_t>(c.diagnostics));
    WriteQueue(m, {0, 16, 0}, {{0, 15, 0}, {0, 16, 0}});
    PlaceProgram(m, "HUB");
    m.Type(c.key);
    EXPECT_EQ(StartDispatcher().kind, c.kind) << c.diagnostics;
  }
  // After the restart the next command is dispatched.
  TestMachine m;
  m.area().SetAcct(acct::kDiagnostics, 1);
  WriteQueue(m, {0, 16, 0}, {{0, 21, 1}, {0, 15, 0}});
  m.Type("\x1b");
  ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kRestart);
  PlaceProgram(m, "BOOK");
  const ProgramEnd o = StartDispatcher();
  EXPECT_EQ(o.kind, ProgramEnd::kChain);
  EXPECT_EQ(o.code, "BOOK");
}

// Returning to the menu driver with its file missing names the disk of the command that has
// just finished.
TEST(DiskPrompt, MissingMenuDriverNamesTheFinishedCommandsDisk) {
  TestMachine m;
  WriteQueue(m, {0, 61, 0}, {});
  try {
    StartDispatcher();
    FAIL();
  } catch (const platform::KeyboardExhausted&) {
  }
  EXPECT_EQ(m.Row(7), kColumn + "proper disk is in drive C.");
}

TEST(DiskPrompt, CommandInNoDiskListIsNotImplemented) {
  TestMachine m;
  WriteQueue(m, {0, 5, 0}, {});
  m.Type("x");
  EXPECT_EQ(StartDispatcher().kind, ProgramEnd::kRestart);
  EXPECT_EQ(m.Row(6), kColumn + "Please  ensure  that  the");
  EXPECT_EQ(m.Row(7), "");
}

}  // namespace
