// The batch store: 41 entries over a pool of 100 lines and 100 stubs, kept packed in entry
// order while entries are appended, replaced and deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cash_journals/batch_store.h"

namespace {

using namespace cash_journals;

// Entry `tag`'s lines: amounts tag * 100 + 1 .. tag * 100 + count, so every line says whose
// it is and where in its entry it belongs.
std::vector<PoolLine> LinesFor(int tag, int count) {
  std::vector<PoolLine> lines;
  for (int k = 1; k <= count; ++k) lines.push_back({static_cast<float>(1000 + k), tag * 100.0 + k});
  return lines;
}
std::vector<InvoiceStub> StubsFor(int tag, int count) {
  std::vector<InvoiceStub> stubs;
  for (int k = 1; k <= count; ++k) stubs.push_back({"I" + std::to_string(tag) + "-" + std::to_string(k), tag * 10.0 + k, 0});
  return stubs;
}
StoredEntry EntryFor(int tag) {
  StoredEntry e;
  e.reference = std::to_string(tag);
  e.reference.resize(8, ' ');
  return e;
}

// The batch holds exactly these entries (tag, line count, stub count) in this order, packed.
void ExpectBatch(const Batch& b, const std::vector<std::array<int, 3>>& want) {
  ASSERT_EQ(b.last, static_cast<int>(want.size()) - 1);
  int line = 0, stub = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    const auto [tag, lines, stubs] = want[i];
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(b.entries[i].reference.substr(0, std::to_string(tag).size()), std::to_string(tag));
    EXPECT_EQ(b.first_line[i], line);
    EXPECT_EQ(b.first_stub[i], stub);
    const auto got = LinesOf(b, static_cast<int>(i));
    ASSERT_EQ(static_cast<int>(got.size()), lines);
    for (int k = 0; k < lines; ++k) EXPECT_EQ(got[static_cast<size_t>(k)].amount, tag * 100.0 + k + 1);
    const auto got_stubs = StubsOf(b, static_cast<int>(i));
    ASSERT_EQ(static_cast<int>(got_stubs.size()), stubs);
    for (int k = 0; k < stubs; ++k) EXPECT_EQ(got_stubs[static_cast<size_t>(k)].amount, tag * 10.0 + k + 1);
    line += lines;
    stub += stubs;
  }
  EXPECT_EQ(b.LinesUsed(), line);
  EXPECT_EQ(b.StubsUsed(), stub);
}

class BatchStore : public ::testing::Test {
 protected:
  void SetUp() override { ClearBatch(b_); }
  bool Store(int index, int tag, int lines, int stubs = 0) {
    return StoreEntry(b_, index, EntryFor(tag), LinesFor(tag, lines), StubsFor(tag, stubs));
  }
  Batch b_;
};

TEST_F(BatchStore, EntriesAreAppendedInOrderWithTheirLinesPacked) {
  ASSERT_TRUE(Store(0, 1, 3, 2));
  ASSERT_TRUE(Store(1, 2, 1, 0));
  ASSERT_TRUE(Store(2, 3, 4, 1));
  ExpectBatch(b_, {{1, 3, 2}, {2, 1, 0}, {3, 4, 1}});
  EXPECT_EQ(DistributedOf(b_, 1), 201);
  EXPECT_EQ(BatchTotal(b_), 101 + 102 + 103 + 201 + 301 + 302 + 303 + 304);
}

TEST_F(BatchStore, ReplacingAnEntryMovesTheLaterEntriesLinesUpOrDown) {
  ASSERT_TRUE(Store(0, 1, 2, 1));
  ASSERT_TRUE(Store(1, 2, 2, 2));
  ASSERT_TRUE(Store(2, 3, 3, 1));
  ASSERT_TRUE(Store(1, 4, 5, 0));  // more lines, fewer stubs
  ExpectBatch(b_, {{1, 2, 1}, {4, 5, 0}, {3, 3, 1}});
  ASSERT_TRUE(Store(1, 5, 1, 3));  // fewer lines, more stubs
  ExpectBatch(b_, {{1, 2, 1}, {5, 1, 3}, {3, 3, 1}});
  ASSERT_TRUE(Store(2, 6, 2, 0));  // the last one
  ExpectBatch(b_, {{1, 2, 1}, {5, 1, 3}, {6, 2, 0}});
  EXPECT_EQ(BatchTotal(b_), 101 + 102 + 501 + 601 + 602);
}

TEST_F(BatchStore, DeletingTheOnlyAMiddleAndTheLastEntry) {
  ASSERT_TRUE(Store(0, 1, 2, 1));
  DeleteEntry(b_, 0);
  ExpectBatch(b_, {});
  EXPECT_TRUE(b_.Empty());
  EXPECT_EQ(BatchTotal(b_), 0);

  ASSERT_TRUE(Store(0, 1, 2, 1));
  ASSERT_TRUE(Store(1, 2, 3, 2));
  ASSERT_TRUE(Store(2, 3, 1, 1));
  ASSERT_TRUE(Store(3, 4, 2, 0));
  DeleteEntry(b_, 1);
  ExpectBatch(b_, {{1, 2, 1}, {3, 1, 1}, {4, 2, 0}});
  DeleteEntry(b_, 2);
  ExpectBatch(b_, {{1, 2, 1}, {3, 1, 1}});
  // What was freed is free again: the pool takes the new entry right behind.
  ASSERT_TRUE(Store(2, 5, 4, 2));
  ExpectBatch(b_, {{1, 2, 1}, {3, 1, 1}, {5, 4, 2}});
}

TEST_F(BatchStore, ThePoolsAndTheEntryCountAreFixed) {
  // 99 lines in 9 entries of 11; a 10th entry of 2 lines would make 101.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(Store(i, i + 1, 11, 0));
  EXPECT_FALSE(Store(9, 10, 2, 0));
  ExpectBatch(b_, {{1, 11, 0}, {2, 11, 0}, {3, 11, 0}, {4, 11, 0}, {5, 11, 0}, {6, 11, 0}, {7, 11, 0}, {8, 11, 0}, {9, 11, 0}});
  // Replacing an entry counts its own lines as freed: 99 - 11 + 12 = 100 fits, 13 does not.
  EXPECT_FALSE(Store(4, 20, 13, 0));
  ASSERT_TRUE(Store(4, 20, 12, 0));
  EXPECT_EQ(b_.LinesUsed(), kLinePool);
  EXPECT_FALSE(Store(9, 10, 1, 0));

  ClearBatch(b_);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Store(i, i + 1, 1, 10));
  EXPECT_FALSE(Store(10, 11, 1, 1)) << "the 101st stub";
  EXPECT_EQ(b_.last, 9);

  ClearBatch(b_);
  for (int i = 0; i < kMaxEntries; ++i) ASSERT_TRUE(Store(i, i + 1, 1, 0));
  EXPECT_TRUE(b_.Full());
  EXPECT_FALSE(Store(kMaxEntries, 99, 1, 0)) << "the 42nd entry";
  EXPECT_EQ(b_.last, kMaxEntries - 1);
}

}  // namespace
