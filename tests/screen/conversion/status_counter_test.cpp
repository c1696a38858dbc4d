// The ledger conversion's progress line, four rows above the message row.
#include "conversion/status_counter.h"

#include <gtest/gtest.h>

#include "common/screen.h"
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

}  // namespace
