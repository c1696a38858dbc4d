// The ledger conversion's progress line, four rows above the message row.
#include "conversion/status_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "common/screen.h"
#include "platform/console.h"
#include "tests/harness/test_machine.h"

namespace {

TEST(StatusCounter, ShowsTheSlotAndTheTotalInListStyleAndGoesAway) {
  testing_support::TestMachine machine;
  common::PrintAt(20, 0, std::string(80, '#'));
  conversion::StatusCounter(12, 345);
  EXPECT_EQ(machine.Row(20), "####Status 12 of 345");
  conversion::StatusCounter(345, 345);
  EXPECT_EQ(machine.Row(20), "####Status 345 of 345");
  conversion::StatusCounter(9, 345);  // shorter: nothing of the longer one is left
  EXPECT_EQ(machine.Row(20), "####Status 9 of 345");
  EXPECT_EQ(machine.Attribute(20, 4), 0x17) << "the label colour on the background";
  conversion::TurnOffStatusCounter();
  EXPECT_EQ(machine.Row(20), "");
}

// The row and the cursor after each count are what clearing the row from column 4 and printing
// the whole text leave, whatever was drawn before and whatever else wrote over the row or
// changed the colour between two counts.
TEST(StatusCounter, EachCountLeavesTheRowAsAFullDrawingWould) {
  testing_support::TestMachine machine;
  common::PrintAt(20, 0, std::string(80, '#'));
  auto expect = [&](int slot, int total, const std::string& why) {
    const std::string text = "Status " + std::to_string(slot) + " of " + std::to_string(total) + " ";
    EXPECT_EQ(machine.Row(20), "####" + text.substr(0, text.size() - 1)) << why;
    for (int c = 4; c < 80; ++c)
      EXPECT_EQ(machine.Attribute(20, c), 0x17) << why << ", column " << c;  // the blanks take its background
    EXPECT_EQ(platform::CursorRow(), 21) << why;
    EXPECT_EQ(platform::CursorColumn(), 5 + static_cast<int>(text.size())) << why;
  };
  for (int slot = 1; slot <= 1200; ++slot) {
    conversion::StatusCounter(slot, 1200);
    expect(slot, 1200, "counting");
    if (::testing::Test::HasFailure()) return;
  }
  conversion::StatusCounter(1200, 1300);  // another total of the same length
  expect(1200, 1300, "after the total changed");
  common::PrintAt(20, 10, "XY");  // over the text
  conversion::StatusCounter(1201, 1300);
  expect(1201, 1300, "after a write over the text");
  common::PrintAt(20, 60, "Z");  // beyond it
  conversion::StatusCounter(1202, 1300);
  expect(1202, 1300, "after a write beyond the text");
  common::UseHeadingColour();
  common::PrintAt(20, 4, "Status 1202 of 1300 ");  // the same text in another colour
  conversion::StatusCounter(1203, 1300);
  expect(1203, 1300, "after the colour changed");
  common::PrintAt(20, 14, "9");  // over the digit the next count changes
  conversion::StatusCounter(1204, 1300);
  expect(1204, 1300, "after a write over the last digit");
  conversion::StatusCounter(1206, 1300);  // a slot passed over
  expect(1206, 1300, "after a slot passed over");
}

}  // namespace
