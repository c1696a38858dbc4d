// Field input: keystroke scripts and what Input makes of them.
#include "common/input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/screen.h"
#include "platform/console.h"
#include "tests/harness/test_machine.h"

namespace {

using testing_support::TestMachine;

using common::FieldType;

// One script and the three parts of the result it must give. The keys are a std::string so that
// the key constants can be joined to typed text.
struct InputCase {
  const char* name;
  FieldType type;
  int width;
  std::string keys;
  int result;
  const char* text;
  double number;
};

// Mode 1 is what the scripts' function keys rely on: F5 negates an amount, F9 types a Q and F2
// ends an empty field with code 5. Other modes get a default definition. The table is installed
// before the mode is chosen from it.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetKeyModeTable([](int mode) {
      common::KeyModeDefinition d;
      if (mode == 1) {
        d.codes[1] = 1;
        d.codes[2] = 2;
        d.codes[5] = 7;
        d.codes[9] = 'Q';
      }
      return d;
    });
    common::SetBackArrow();
    common::SetKeyMode(1);
  }
  // Built with the fixture, so it exists before SetUp runs, and each test has its own screen and
  // keyboard.
  TestMachine machine;
};

// Code 1 means text was entered; the other codes tell which key ended an empty field, or that a
// single blank was typed. An amount is counted in cents: without a point the digits are taken as
// they are (1250 stays 1250), with one the value is multiplied by a hundred ("12." gives 1200,
// "1.5" gives 150).
TEST_F(InputTest, KeystrokeScripts) {
  const std::string esc = TestMachine::kEscape;
  const std::string bs = TestMachine::kBackspace;
  const InputCase cases[] = {
      {"amount without point is cents", FieldType::kAmount, 10, "1250\r", 1, "1250", 1250},
      {"third decimal refused", FieldType::kAmount, 10, "12.345\r", 1, "12.34", 1234},
      {"point after whole number", FieldType::kAmount, 10, "12.\r", 1, "12.", 1200},
      {"trailing minus", FieldType::kAmount, 10, "12-\r", 1, "12-", -12},
      {"nothing after trailing minus", FieldType::kAmount, 10, "12-5\r", 1, "12-", -12},
      {"leading minus with decimals", FieldType::kAmount, 10, "-12.5\r", 1, "-12.5", -1250},
      {"second minus refused", FieldType::kAmount, 10, "--3\r", 1, "-3", -3},
      {"second point refused", FieldType::kAmount, 10, "1..5\r", 1, "1.5", 150},
      {"backspace over minus", FieldType::kAmount, 10, "12-" + bs + "3\r", 1, "123", 123},
      {"backspace over point resets decimals", FieldType::kAmount, 10, "1.2" + bs + bs + "345\r", 1, "1345", 1345},
      {"backspace over a trailing minus gives back one decimal", FieldType::kAmount, 10, "1.5-" + bs + "23\r", 1,
       "1.52", 152},
      {"a point in a text field makes no cents", FieldType::kText, 10, "1.5\r", 1, "1.5", 1.5},
      {"plus ends the field", FieldType::kAmount, 10, "7+", 1, "7", 7},
      {"negative entry key", FieldType::kAmount, 10, "250" + TestMachine::F(5), 1, "250", -250},
      {"zero is plain zero", FieldType::kAmount, 10, "-0\r", 1, "-0", 0},
      {"digits only", FieldType::kDigits, 4, "1a2.3\r", 1, "123", 123},
      {"width limit", FieldType::kDigits, 2, "123\r", 1, "12", 12},
      {"enter on empty", FieldType::kText, 10, "\r", 2, "", 0},
      {"backspace on empty", FieldType::kText, 10, bs, 3, "", 0},
      {"single blank", FieldType::kText, 10, " \r", 6, " ", 0},
      {"escape on empty", FieldType::kText, 10, esc, 4, "", 0},
      {"F2 on empty", FieldType::kText, 10, TestMachine::F(2), 5, "", 0},
      {"escape with text beeps, then enter", FieldType::kText, 10, "ab" + esc + "\r", 1, "ab", 0},
      {"control character 3 typed directly", FieldType::kText, 10, "\x03", 6, "", 0},
      {"lower case kept in text", FieldType::kText, 10, "abC\r", 1, "abC", 0},
      {"brackets refused", FieldType::kText, 10, "a[b`c{\r", 1, "abc", 0},
      {"yes/no upper-cases", FieldType::kYesNo, 1, "y\r", 1, "Y", 0},
      {"yes/no refuses other letters", FieldType::kYesNo, 1, "xn\r", 1, "N", 0},
      {"hidden field keeps six", FieldType::kHidden, 2, "secret7\r", 1, "secret", 0},
      {"function key as character", FieldType::kText, 10, "a" + TestMachine::F(9) + "\r", 1, "aQ", 0},
      {"cursor key ends empty navigable field", FieldType::kNavigableAmount, 10, TestMachine::Up(), 11, "", 0},
      {"End key ends empty navigable field", FieldType::kNavigableAmount, 10, TestMachine::End(), 16, "", 0},
      {"cursor key beeps in amount field", FieldType::kAmount, 10, TestMachine::Up() + "5\r", 1, "5", 5},
      {"cursor key beeps once typing began", FieldType::kNavigableAmount, 10, "5" + TestMachine::Down() + "\r", 1, "5", 5},
  };
  // All scripts run on the same machine, so each must be used up by its own field; keys left over
  // would go to the next case. That is why "7+" and the F5 script have no Enter after the key that
  // ends them.
  for (const auto& c : cases) {
    machine.Type(c.keys);
    common::MoveCursor(5, 10);
    const common::FieldResult field = common::Input(c.type, c.width);
    EXPECT_EQ(field.code, c.result) << c.name;
    EXPECT_EQ(field.text, c.text) << c.name;
    EXPECT_EQ(field.number, c.number) << c.name;
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign is checked apart. The script "-0" is the
    // one that could bring a negative zero.
    if (c.number == 0) EXPECT_FALSE(std::signbit(field.number)) << c.name;
  }
}

// Only the 5 is refused here, as a third decimal, so the count rises by exactly one; the Enter
// that ends the field makes no sound.
TEST_F(InputTest, RefusedKeysBeep) {
  const uint64_t before = machine.Beeps();
  machine.Type("12.345\r");
  common::MoveCursor(5, 10);
  common::Input(FieldType::kAmount, 10);
  EXPECT_EQ(machine.Beeps(), before + 1);
}

// The field is six wide and covers "old va", leaving "lue here" from column 6 on. The two typed
// characters show as X and the other four cells stay blank.
TEST_F(InputTest, EchoBlanksTheFieldAndShowsX) {
  machine.Type("ab\r");
  common::MoveCursor(3, 0);
  platform::WriteText("old value here");
  common::MoveCursor(3, 0);
  common::Input(FieldType::kHidden, 6);
  EXPECT_EQ(machine.Row(3), "XX    lue here");  // six blanks, then what was there
}

// Enter on the untouched default returns code 2, as on an empty field, but with the default as
// text and number.
TEST_F(InputTest, DefaultIsShownKeptAndRewritten) {
  machine.Type("\r");
  const common::FieldResult kept = common::InputWithDefault(FieldType::kText, 8, 4, 2, "1234");
  EXPECT_EQ(kept.code, 2);
  EXPECT_EQ(kept.text, "1234");
  EXPECT_EQ(kept.number, 1234);
  EXPECT_EQ(machine.Row(4), "  1234");

  // The first backspace removes the 9 and the second finds the field empty, which ends it with
  // code 3. The default must be on the screen again by then.
  machine.Type("9" + std::string(TestMachine::kBackspace) + TestMachine::kBackspace);
  EXPECT_EQ(common::InputWithDefault(FieldType::kText, 8, 4, 2, "1234").code, 3);
  EXPECT_EQ(machine.Row(4), "  1234");

  // Typing replaces the default instead of adding to it, and the cells where "34" stood are blank
  // afterwards.
  machine.Type("77\r");
  const common::FieldResult typed = common::InputWithDefault(FieldType::kDigits, 8, 4, 2, "1234");
  EXPECT_EQ(typed.code, 1);
  EXPECT_EQ(typed.text, "77");
  EXPECT_EQ(machine.Row(4), "  77");
}

// A text field longer than its window scrolls inside it: the row right of the window is never
// written, and the whole text is typed.
TEST_F(InputTest, AWindowedFieldScrollsWithinItsWindow) {
  // The twenty marks show any write outside the window: columns 10 to 14 belong to the field, and
  // the five marks to its right must survive every step below.
  const std::string bs = TestMachine::kBackspace;
  common::MoveCursor(4, 0);
  platform::WriteText(std::string(20, '#'));
  machine.Type("abcdefgh");
  common::MoveCursor(4, 10);
  // The script has no Enter, so Input runs out of keys and throws, leaving the screen as it is in
  // the middle of typing. The window holds the last four characters and a blank cell for the
  // cursor, at column 14 counted from 0.
  EXPECT_THROW(common::Input(FieldType::kText, 12, 5), platform::KeyboardExhausted);
  EXPECT_EQ(machine.Row(4), std::string(10, '#') + "efgh #####");
  EXPECT_EQ(platform::CursorColumn() - 1, 14);

  // Three backspaces leave five characters. That is one more than fits beside the cursor cell, so
  // the window shows "bcde" while the result has all of "abcde".
  machine.Type("abcdefgh" + bs + bs + bs + "\r");
  common::MoveCursor(4, 10);
  {
    const common::FieldResult field = common::Input(FieldType::kText, 12, 5);
    EXPECT_EQ(field.code, 1);
    EXPECT_EQ(field.text, "abcde");
  }
  EXPECT_EQ(machine.Row(4), std::string(10, '#') + "bcde #####");

  // The backspaces work on the twelve characters kept, not on the fourteen keys typed: 12 - 3
  // leaves the nine of "abcdefghi".
  machine.Type("abcdefghijklmn" + bs + bs + bs + "\r");  // twelve taken, two refused
  common::MoveCursor(4, 10);
  {
    const common::FieldResult field = common::Input(FieldType::kText, 12, 5);
    EXPECT_EQ(field.code, 1);
    EXPECT_EQ(field.text, "abcdefghi");
  }
  EXPECT_EQ(machine.Row(4), std::string(10, '#') + "fghi #####");

  // The default shows as much as the window holds.
  machine.Type("\r");
  // Without typing there is no scrolling: the window shows the first five characters and uses all
  // its cells, yet the full default comes back.
  const common::FieldResult shown = common::InputWithDefault(FieldType::kText, 12, 4, 10, "ABCDEFGHIJ", 5);
  EXPECT_EQ(shown.code, 2);
  EXPECT_EQ(shown.text, "ABCDEFGHIJ");
  EXPECT_EQ(machine.Row(4), std::string(10, '#') + "ABCDE#####");
}

// The x dismisses the message and the 5 and Enter are left for the field. By the time the field
// has ended, row 24 no longer holds the message.
TEST_F(InputTest, ErrorLineSwallowsTheDismissingKeyAndTypeAhead) {
  machine.Type("x");
  machine.Type("5\r");
  common::ShowErrorLine("Invalid Account Number");
  // The key that dismissed the message is gone; the next field sees only what follows.
  common::MoveCursor(5, 0);
  const common::FieldResult field = common::Input(FieldType::kDigits, 4);
  EXPECT_EQ(field.code, 1);
  EXPECT_EQ(field.text, "5");
  EXPECT_EQ(machine.Row(24).find("Invalid"), std::string::npos);
}

// This replaces the fixture's table, so the mode is set again to take up the new hints. The
// message uses the hints' row, and once it is dismissed they must be back.
TEST_F(InputTest, ErrorLineRedrawsTheHintsOfTheCurrentMode) {
  common::SetKeyModeTable([](int mode) {
    common::KeyModeDefinition d;
    d.codes[1] = 1;
    d.hints = {{23, " ESC: END ", false}, {46, "2: FLUSH ", true}};
    return d;
  });
  common::Screen().FunctionKeyPrefix = "F";
  common::SetKeyMode(1);
  common::ShowKeyHints();
  machine.Type("x");
  common::ShowErrorLine("Total Not Zero");
  // The first hint fills columns 23 to 32, so thirteen blanks lead to the second at 46. Its flag
  // is true, which puts the prefix F before its text. The blank that ends the text is absent
  // because Row gives no trailing blanks.
  EXPECT_EQ(machine.Row(24), std::string(23, ' ') + " ESC: END " + std::string(13, ' ') + "F2: FLUSH");
  // Hints are in inverse: background colour on the inverse colour.
  EXPECT_EQ(machine.Attribute(24, 24), 0x71);
}

}  // namespace
