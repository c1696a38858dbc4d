// The date fields of the entry layer with a program's own parameters: its own function
// results handed back, its own range message, Backspace through the three fields.
#include <gtest/gtest.h>

#include <memory>

#include "common/frame.h"
#include "common/screen.h"
#include "entry/date_fields.h"
#include "entry/key_modes.h"
#include "platform/console.h"
#include "tests/harness/test_machine.h"

namespace {

using entry::DateField;
using testing_support::TestMachine;

constexpr int kBatchResult = common::FunctionResult(4);  // F3 of the mode below

std::string OwnRange(const common::PeriodTable&) { return "Dates Only In January"; }

class DateFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = std::make_unique<TestMachine>();
    common::StartProgram(common::kCashJournals);
    entry::EntryKeyMode mode = entry::EndFlushMode(2, 2, 22);
    mode.keys.push_back({3, 4});
    entry::RegisterKeyModes({mode});
    common::SetKeyMode(2);
    periods_.MultiplePeriods = true;
    periods_.OpenPeriods = 1;
    periods_.PeriodStart[1] = 850101;
    periods_.PeriodEnd[1] = 850131;
  }

  // Runs the fields from the month until the flow leaves them.
  DateField Run() {
    DateField f = DateField::kMonth;
    for (;;) {
      switch (f) {
        case DateField::kMonth: f = flow_.Month(); break;
        case DateField::kDay: f = flow_.Day(); break;
        case DateField::kYear: f = flow_.Year(); break;
        default: return f;
      }
    }
  }

  std::unique_ptr<TestMachine> machine_;
  common::PeriodTable periods_;
  entry::DateParts parts_;
  entry::DateFlow flow_{parts_, {4, 16, 38, 59}, &periods_, &OwnRange,
                        {entry::kEndResult, entry::kFlushResult, kBatchResult}};
};

TEST_F(DateFlowTest, AResultTheScreenAnswersItselfIsHandedBackNotChecked) {
  machine_->Type(TestMachine::F(3));
  EXPECT_EQ(Run(), DateField::kKey);
  EXPECT_EQ(flow_.result(), kBatchResult);
  EXPECT_EQ(machine_->Beeps(), 0u);  // no "Invalid Month"
  EXPECT_EQ(parts_.month, " ");
}

TEST_F(DateFlowTest, ADateOutsideThePeriodsShowsTheProgramsMessageAndAsksTheYearAgain) {
  machine_->Type("2\r10\r85\r");
  EXPECT_THROW(Run(), platform::KeyboardExhausted);  // waiting under the message
  EXPECT_NE(machine_->Row(24).find("Dates Only In January"), std::string::npos) << machine_->Screen();
  // The key that dismisses it, then END at the year, the one field asked again.
  machine_->Type(std::string(" ") + TestMachine::kEscape);
  EXPECT_EQ(Run(), DateField::kKey);
  EXPECT_EQ(flow_.result(), entry::kEndResult);
  EXPECT_EQ(parts_.month, "02");
  EXPECT_EQ(parts_.day, "10");
  EXPECT_EQ(parts_.year, " ");
}

TEST_F(DateFlowTest, BackspaceOpensEachEarlierFieldAndLeavesBeforeTheMonth) {
  const std::string back = TestMachine::kBackspace;
  machine_->Type("1\r15\r" + back + back + back);
  EXPECT_EQ(Run(), DateField::kBefore);
  EXPECT_EQ(parts_.month, " ");
  EXPECT_EQ(parts_.day, " ");
  EXPECT_EQ(parts_.year, " ");
}

TEST_F(DateFlowTest, AKeptDateIsNotAskedButStillChecked) {
  parts_.Set(850115);
  EXPECT_EQ(Run(), DateField::kDone);
  EXPECT_EQ(parts_.Date(), 850115.0f);
  parts_.Set(850215);
  machine_->Type(" ");  // dismisses the range message
  EXPECT_EQ(flow_.Year(), DateField::kYear);
  EXPECT_EQ(parts_.year, " ");
}

}  // namespace
