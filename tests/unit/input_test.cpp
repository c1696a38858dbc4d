// Field input: keystroke scripts and what Input makes of them.
#include "common/input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/screen.h"
#include "platform/console.h"
#include "tests/harness/test_machine.h"

namespace {

using testing_support::TestMachine;

// One script and what it must leave behind. The result is Input's return code: 1 for a completed
// field, 2 for Enter on an empty one, 3 for backspace on an empty one. The number is checked in
// every row, so text without a numeric value expects 0.
struct InputCase {
  const char* name;
  int type;
  int width;
  std::string keys;
  int result;
  const char* text;
  double number;
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mode 1 gives four function keys a meaning that the scripts rely on: F2 ends an empty field
    // with result 5, F5 enters the amount as negative, and F9 types a Q. Any other mode gets the
    // default definition.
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
    // The mode is chosen after the table is installed, so that mode 1 means the definition above.
    common::SetKeyMode(1);
  }
  // As a member it is built before SetUp runs and is new for each test, so keys and screen
  // contents do not carry over.
  TestMachine machine;
};

TEST_F(InputTest, KeystrokeScripts) {
  const std::string esc = TestMachine::kEscape;
  const std::string bs = TestMachine::kBackspace;
  // In an amount field (type 2) digits without a point are cents, and a point scales them: "1250"
  // is 1250, "12." is 1200 and "12.34" is 1234. Deleting the point must also drop the decimals
  // counted so far, so "1.2", two backspaces and "345" give 1345. The hidden field (type 5) keeps
  // six characters although its width is 2.
  const InputCase cases[] = {
      {"amount without point is cents", 2, 10, "1250\r", 1, "1250", 1250},
      {"third decimal refused", 2, 10, "12.345\r", 1, "12.34", 1234},
      {"point after whole number", 2, 10, "12.\r", 1, "12.", 1200},
      {"trailing minus", 2, 10, "12-\r", 1, "12-", -12},
      {"nothing after trailing minus", 2, 10, "12-5\r", 1, "12-", -12},
      {"leading minus with decimals", 2, 10, "-12.5\r", 1, "-12.5", -1250},
      {"second minus refused", 2, 10, "--3\r", 1, "-3", -3},
      {"second point refused", 2, 10, "1..5\r", 1, "1.5", 150},
      {"backspace over minus", 2, 10, "12-" + bs + "3\r", 1, "123", 123},
      {"backspace over point resets decimals", 2, 10, "1.2" + bs + bs + "345\r", 1, "1345", 1345},
      {"plus ends the field", 2, 10, "7+", 1, "7", 7},
      {"negative entry key", 2, 10, "250" + TestMachine::F(5), 1, "250", -250},
      {"zero is plain zero", 2, 10, "-0\r", 1, "-0", 0},
      {"digits only", 1, 4, "1a2.3\r", 1, "123", 123},
      {"width limit", 1, 2, "123\r", 1, "12", 12},
      {"enter on empty", 3, 10, "\r", 2, "", 0},
      {"backspace on empty", 3, 10, bs, 3, "", 0},
      {"single blank", 3, 10, " \r", 6, " ", 0},
      {"escape on empty", 3, 10, esc, 4, "", 0},
      {"F2 on empty", 3, 10, TestMachine::F(2), 5, "", 0},
      {"escape with text beeps, then enter", 3, 10, "ab" + esc + "\r", 1, "ab", 0},
      {"control character 3 typed directly", 3, 10, "\x03", 6, "", 0},
      {"lower case kept in text", 3, 10, "abC\r", 1, "abC", 0},
      {"brackets refused", 3, 10, "a[b`c{\r", 1, "abc", 0},
      {"yes/no upper-cases", 4, 1, "y\r", 1, "Y", 0},
      {"yes/no refuses other letters", 4, 1, "xn\r", 1, "N", 0},
      {"hidden field keeps six", 5, 2, "secret7\r", 1, "secret", 0},
      {"function key as character", 3, 10, "a" + TestMachine::F(9) + "\r", 1, "aQ", 0},
      {"cursor key ends empty navigable field", 6, 10, TestMachine::Up(), 11, "", 0},
      {"End key ends empty navigable field", 6, 10, TestMachine::End(), 16, "", 0},
      {"cursor key beeps in amount field", 2, 10, TestMachine::Up() + "5\r", 1, "5", 5},
      {"cursor key beeps once typing began", 6, 10, "5" + TestMachine::Down() + "\r", 1, "5", 5},
  };
  for (const auto& c : cases) {
    // All rows share one machine and its waiting keys, so a script must be used up by its own
    // Input call or the rest would reach the next row.
    machine.Type(c.keys);
    common::MoveCursor(5, 10);
    const int result = common::Input(c.type, c.width);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(common::Typed().TypedText, c.text) << c.name;
    EXPECT_EQ(common::Typed().TypedNumber, c.number) << c.name;
    // Negative zero compares equal to 0, so the check above cannot tell them apart; "-0" must give
    // a zero without a sign.
    if (c.number == 0) EXPECT_FALSE(std::signbit(common::Typed().TypedNumber)) << c.name;
  }
}

TEST_F(InputTest, RefusedKeysBeep) {
  const uint64_t before = machine.Beeps();
  machine.Type("12.345\r");
  common::MoveCursor(5, 10);
  common::Input(2, 10);
  // "12.34" is accepted silently and the 5 is refused, which makes one beep.
  EXPECT_EQ(machine.Beeps(), before + 1);
}

TEST_F(InputTest, EchoBlanksTheFieldAndShowsX) {
  machine.Type("ab\r");
  common::MoveCursor(3, 0);
  // The field covers columns 0 to 5, so "old va" is blanked and "lue here" stays. Each of the two
  // typed letters then shows as an X.
  platform::WriteText("old value here");
  common::MoveCursor(3, 0);
  common::Input(5, 6);
  EXPECT_EQ(machine.Row(3), "XX    lue here");  // six blanks, then what was there
}

TEST_F(InputTest, DefaultIsShownKeptAndRewritten) {
  machine.Type("\r");
  // Enter on the untouched field returns 2, as on an empty one, but the typed text and number are
  // filled from the default.
  EXPECT_EQ(common::InputWithDefault(3, 8, 4, 2, "1234"), 2);
  EXPECT_EQ(common::Typed().TypedText, "1234");
  EXPECT_EQ(common::Typed().TypedNumber, 1234);
  EXPECT_EQ(machine.Row(4), "  1234");

  // The first backspace removes the 9 and the second finds the field empty, which ends it with 3;
  // the default must be back on the screen by then.
  machine.Type("9" + std::string(TestMachine::kBackspace) + TestMachine::kBackspace);
  EXPECT_EQ(common::InputWithDefault(3, 8, 4, 2, "1234"), 3);
  EXPECT_EQ(machine.Row(4), "  1234");

  machine.Type("77\r");
  EXPECT_EQ(common::InputWithDefault(1, 8, 4, 2, "1234"), 1);
  EXPECT_EQ(common::Typed().TypedText, "77");
  // Typing replaces the whole default: no 34 is left behind the 77.
  EXPECT_EQ(machine.Row(4), "  77");
}

// A text field longer than its window scrolls inside it: the row right of the window is never
// written, and the whole text is typed.
TEST_F(InputTest, AWindowedFieldScrollsWithinItsWindow) {
  // The window is columns 10 to 14. Once the text outgrows it, the last four characters show and
  // the fifth column stays blank for the cursor.
  const std::string bs = TestMachine::kBackspace;
  common::MoveCursor(4, 0);
  platform::WriteText(std::string(20, '#'));
  // There is no Enter, so Input runs out of keys and throws. That lets the test look at the screen
  // in the middle of the entry.
  machine.Type("abcdefgh");
  common::MoveCursor(4, 10);
  EXPECT_THROW(common::Input(3, 12, 5), platform::KeyboardExhausted);
  EXPECT_EQ(machine.Row(4), std::string(10, '#') + "efgh #####");
  // CursorColumn counts from 1 and the test's columns from 0, hence the subtraction.
  EXPECT_EQ(platform::CursorColumn() - 1, 14);

  machine.Type("abcdefgh" + bs + bs + bs + "\r");
  common::MoveCursor(4, 10);
  EXPECT_EQ(common::Input(3, 12, 5), 1);
  EXPECT_EQ(common::Typed().TypedText, "abcde");
  // Deleting scrolls back as well: with "abcde" left, the window shows "bcde" and the cursor's
  // blank.
  EXPECT_EQ(machine.Row(4), std::string(10, '#') + "bcde #####");

  machine.Type("abcdefghijklmn" + bs + bs + bs + "\r");  // twelve taken, two refused
  common::MoveCursor(4, 10);
  EXPECT_EQ(common::Input(3, 12, 5), 1);
  EXPECT_EQ(common::Typed().TypedText, "abcdefghi");
  // The field holds "abcdefghijkl" when the backspaces come, so three of them leave "abcdefghi".
  // Had the refused m and n been counted, more would remain.
  EXPECT_EQ(machine.Row(4), std::string(10, '#') + "fghi #####");

  // The default shows as much as the window holds.
  machine.Type("\r");
  // An untouched default shows from its start and uses all five columns, with none kept for the
  // cursor, while all ten characters are returned.
  EXPECT_EQ(common::InputWithDefault(3, 12, 4, 10, "ABCDEFGHIJ", 5), 2);
  EXPECT_EQ(common::Typed().TypedText, "ABCDEFGHIJ");
  EXPECT_EQ(machine.Row(4), std::string(10, '#') + "ABCDE#####");
}

TEST_F(InputTest, ErrorLineSwallowsTheDismissingKeyAndTypeAhead) {
  // Both scripts are waiting before the message appears: the x dismisses it, and the 5 and Enter
  // are left for the field.
  machine.Type("x");
  machine.Type("5\r");
  common::ShowErrorLine("Invalid Account Number");
  // The key that dismissed the message is gone; the next field sees only what follows.
  common::MoveCursor(5, 0);
  EXPECT_EQ(common::Input(1, 4), 1);
  EXPECT_EQ(common::Typed().TypedText, "5");
  EXPECT_EQ(machine.Row(24).find("Invalid"), std::string::npos);
}

TEST_F(InputTest, ErrorLineRedrawsTheHintsOfTheCurrentMode) {
  common::SetKeyModeTable([](int mode) {
    common::KeyModeDefinition d;
    d.codes[1] = 1;
    // Each hint has a column, a text and a flag that puts the function key prefix in front, so "2:
    // FLUSH " appears as "F2: FLUSH".
    d.hints = {{23, " ESC: END ", false}, {46, "2: FLUSH ", true}};
    return d;
  });
  common::Screen().FunctionKeyPrefix = "F";
  common::SetKeyMode(1);
  common::ShowKeyHints();
  machine.Type("x");
  common::ShowErrorLine("Total Not Zero");
  // The first hint fills columns 23 to 32, so 13 blanks follow before the second starts at column
  // 46.
  EXPECT_EQ(machine.Row(24), std::string(23, ' ') + " ESC: END " + std::string(13, ' ') + "F2: FLUSH");
  // Hints are in inverse: background colour on the inverse colour.
  EXPECT_EQ(machine.Attribute(24, 24), 0x71);
}

}  // namespace
