// The command queue of the accounting block, as the menu driver writes it and the dispatcher
// and the programs move and cut it.
#include "common/command_queue.h"

#include <gtest/gtest.h>

#include "tests/harness/test_machine.h"

namespace {

using common::AreaQueue;
using common::QueueEntry;

class QueueInArea : public ::testing::Test {
 protected:
  testing_support::TestMachine machine;
  common::Area area = machine.area();
  AreaQueue queue{area};
};

TEST_F(QueueInArea, EntriesLieAsThreeBytesBehindTheCurrentCommand) {
  queue.Clear();
  machine.SetCurrentCommand(0x12, 32, 3);
  EXPECT_TRUE(queue.Append({0x21, 11, 0}));
  EXPECT_TRUE(queue.Append({0x10, 72, 11}));
  EXPECT_EQ(queue.Current(), (QueueEntry{0x12, 32, 3}));
  EXPECT_EQ(queue.CurrentLabel(), " 32.3 ");
  EXPECT_EQ(queue.WaitingCount(), 2);
  // The bytes the other programs of the suite read.
  EXPECT_EQ(area.Acct(common::acct::kQueue), 0x21);
  EXPECT_EQ(area.Acct(common::acct::kQueue + 1), 11);
  EXPECT_EQ(area.Acct(common::acct::kQueue + 3 + 1), 72);
  EXPECT_EQ(area.Acct(common::acct::kQueue + 3 + 2), 11);
  EXPECT_EQ(common::CommandLabel(11, 0), " 11 ");
}

TEST_F(QueueInArea, AFullQueueTakesNoMore) {
  queue.Clear();
  for (int i = 0; i < common::kWaitingEntries; ++i) ASSERT_TRUE(queue.Append({0, 10 + i, 0}));
  EXPECT_FALSE(queue.Append({0, 99, 0}));
  EXPECT_EQ(queue.WaitingCount(), common::kWaitingEntries);
  EXPECT_EQ(queue.Waiting(common::kWaitingEntries - 1).command, 10 + common::kWaitingEntries - 1);
}

TEST_F(QueueInArea, AdvanceMovesEveryEntryUpAndEndsTheLast) {
  queue.Clear();
  for (int i = 0; i < common::kWaitingEntries; ++i) ASSERT_TRUE(queue.Append({i, 10 + i, i % 3}));
  queue.Advance();
  EXPECT_EQ(queue.Current(), (QueueEntry{0, 10, 0}));
  EXPECT_EQ(queue.Waiting(0), (QueueEntry{1, 11, 1}));
  EXPECT_EQ(queue.WaitingCount(), common::kWaitingEntries - 1);
  // The last entry keeps its flags and option; only its command ends the queue.
  EXPECT_EQ(queue.Waiting(common::kWaitingEntries - 1), (QueueEntry{13, 0, 1}));
}

TEST_F(QueueInArea, ACutLeavesTheCurrentCommandAndNothingAfterIt) {
  queue.Clear();
  machine.SetCurrentCommand(0, 12, 1);
  queue.Append({0, 21, 0});
  queue.Append({0, 22, 0});
  queue.CutAfterCurrent();
  EXPECT_EQ(queue.Current().command, 12);
  EXPECT_EQ(queue.WaitingCount(), 0);
  queue.Advance();
  EXPECT_EQ(queue.Current().command, 0);  // the dispatcher finds the queue empty
}

}  // namespace
