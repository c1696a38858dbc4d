// The launcher's own screens with a scripted keyboard.
#include <gtest/gtest.h>

#include <string>

#include "launcher/area_setup.h"
#include "launcher/machine_config.h"
#include "launcher/top_menu.h"
#include "platform/console.h"
#include "platform/machine_image.h"

namespace {

// Runs the launcher's menu and exit report on a machine held in memory and checks the choice
// returned, the keys left over and the text on the 25 screen rows. Each test attaches a fresh
// machine, supplies keys by script or through the keyboard ring, and lets the screen run until it
// returns or finds no more keys. Rows count from 1 here.
class TopMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::AttachMachine(platform::MachineImage::InMemory());
    platform::UseTerminal(false);
    launcher::SetUpMachine(launcher::ParseMachineConfig("drive C = /c\n", "m.cfg", "/"), "m.cfg");
  }
  void TearDown() override { platform::DetachMachine(); }
  static std::string Screen() {
    std::string s;
    for (int r = 1; r <= 25; ++r) s += platform::ScreenRow(r) + "\n";
    return s;
  }
};

TEST_F(TopMenu, TheChoiceKeys) {
  struct Case {
    const char* keys;
    launcher::TopMenuChoice choice;
  };
  // The last case feeds four keys: x, 9 and Enter are passed over, and the 1 then enters the
  // system.
  const Case cases[] = {{"1", launcher::TopMenuChoice::kEnterSystem},
                        {"g", launcher::TopMenuChoice::kEnterSystem},
                        {"2", launcher::TopMenuChoice::kLeave},
                        {"\x1b", launcher::TopMenuChoice::kLeave},
                        {"x9\r1", launcher::TopMenuChoice::kEnterSystem}};  // others are refused
  for (const auto& c : cases) {
    platform::ScriptInput(c.keys);
    EXPECT_EQ(launcher::RunTopMenu(""), c.choice) << c.keys;
  }
}

// Keys in the type-ahead ring as a burst from the terminal leaves them there: "1" and the Enter
// typed after it out of habit.
void TypedAhead(std::string_view keys) {
  auto& m = platform::Machine();
  uint16_t tail = m.PeekWord(platform::kKeyboardTail);
  for (const char c : keys) {
    // Each key takes one word, the character in the low byte and zero in the high byte. The cast
    // keeps a character above 0x7F from filling the high byte with sign bits.
    m.PokeWord(0x400 + tail, static_cast<uint8_t>(c));
    // The tail steps two bytes and returns to the ring's start when it would reach the end. The
    // head is not looked at, so the keys given must fit the ring.
    tail = static_cast<uint16_t>(tail + 2 == platform::kKeyboardRingEnd ? platform::kKeyboardRingStart : tail + 2);
  }
  m.PokeWord(platform::kKeyboardTail, tail);
}

TEST_F(TopMenu, EnteringTheSystemDropsWhatWasTypedAfterTheChoice) {
  TypedAhead("1\r");
  EXPECT_EQ(launcher::RunTopMenu(""), launcher::TopMenuChoice::kEnterSystem);
  EXPECT_THROW(platform::WaitKey(), platform::KeyboardExhausted);  // the Enter is not the menu driver's
}

TEST_F(TopMenu, ShowsTheMenuAndTheMessage) {
  platform::ScriptInput("2");
  launcher::RunTopMenu("Q01HUB.EXE stopped unexpectedly: Aborted (signal 6).\nsecond line");
  const std::string screen = Screen();
  EXPECT_NE(platform::ScreenRow(4).find("Top Menu"), std::string::npos) << screen;
  EXPECT_NE(screen.find("1  General Accounting (G/A)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("2  Leave"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Q01HUB.EXE stopped unexpectedly: Aborted (signal 6)."), std::string::npos) << screen;
  EXPECT_NE(screen.find("second line"), std::string::npos) << screen;
}

TEST_F(TopMenu, ALongMessageLineBreaksAtABlank) {
  platform::ScriptInput("2");
  const std::string directory = "/home/bookkeeper/zal/programs/for/the/office/on/the/second/floor";
  // The text before the directory is 44 characters and the directory with its period 65, so with
  // the blank between them the line needs 110, too many for one row.
  launcher::RunTopMenu("Put it, or a link to the built program, into " + directory + ".");
  int row = 1;
  while (row <= 25 && platform::ScreenRow(row).rfind("Put it,", 0) != 0) ++row;
  // A match in row 25 fails as well, because the row below it is read next.
  ASSERT_LE(row, 24) << Screen();
  EXPECT_EQ(platform::ScreenRow(row).find_last_not_of(' ') + 1, std::string("Put it, or a link to the built program, into").size());
  EXPECT_EQ(platform::ScreenRow(row + 1).rfind(directory + ".", 0), 0u) << Screen();
}

TEST_F(TopMenu, AReportStaysUntilAKey) {
  platform::ScriptInput("");
  // With no key scripted the report throws at its wait, which leaves its text on the screen for
  // the checks below.
  EXPECT_THROW(launcher::ShowExitReport("Terminal error 61\nError in Routine: 6811 Write .J"),
               platform::KeyboardExhausted);
  EXPECT_EQ(platform::ScreenRow(2).substr(0, 17), "Terminal error 61");
  EXPECT_EQ(platform::ScreenRow(3).substr(0, 30), "Error in Routine: 6811 Write .");
  EXPECT_NE(platform::ScreenRow(25).find("Press any key to continue."), std::string::npos);
  platform::ScriptInput("q");
  EXPECT_NO_THROW(launcher::ShowExitReport("x"));
}

}  // namespace
