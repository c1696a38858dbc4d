// The ledger index: building it, its saved memory image, loading it into block 4 of the area
// and the linear search.
#include "common/ledger_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/area.h"
#include "common/routine.h"
#include "company_fixture.h"

namespace {

using namespace common;

std::vector<int> Keys(const NewIndex& x) {
  std::vector<int> k;
  for (size_t j = 1; j < x.Slots().size(); ++j) k.push_back(x.Slots()[j].SlotKey);
  return k;
}

TEST(NewIndexBuilding, InsertKeepsSectionsSortedAndEqualKeysInOrder) {
  NewIndex x;
  InsertInNewIndex(x, 0, 300, 1);
  InsertInNewIndex(x, 0, 200, 2);
  InsertInNewIndex(x, 0, 250, 3);
  EXPECT_EQ(Keys(x), (std::vector<int>{400, 500, 600}));
  EXPECT_EQ(x.B, (SectionStarts{0, 4, 4, 4, 4, 4, 4, 4}));

  InsertInNewIndex(x, 3, 101.5, 4);   // employee
  InsertInNewIndex(x, 5, -101.5, 5);  // its two earnings records keep their order
  InsertInNewIndex(x, 5, -101.5, 6);
  InsertInNewIndex(x, 1, 2000, 7);    // a customer goes between
  InsertInNewIndex(x, 0, 100, 8);
  EXPECT_EQ(Keys(x), (std::vector<int>{200, 400, 500, 600, 4000, 203, -203, -203}));
  EXPECT_EQ(x.B, (SectionStarts{0, 5, 6, 6, 7, 7, 9, 9}));
  EXPECT_EQ(x.Slots()[7].SlotRecord, 5);
  EXPECT_EQ(x.Slots()[8].SlotRecord, 6);
  EXPECT_EQ(SectionStartsOf(x), (SectionStarts{1, 5, 6, 6, 7, 7, 9, 9}));
}

// Falling keys with runs of equal ones (the earnings records of employees in account order).
TEST(NewIndexBuilding, FallingKeysKeepTheOrderOfEachRun) {
  NewIndex x;
  int record = 0;
  for (const double a : {1.0, 1.0, 2.0, 2.0, 2.0, 3.0}) InsertInNewIndex(x, 5, -a, ++record);
  EXPECT_EQ(Keys(x), (std::vector<int>{-6, -4, -4, -4, -2, -2}));
  std::vector<int> records;
  for (size_t j = 1; j < x.Slots().size(); ++j) records.push_back(x.Slots()[j].SlotRecord);
  EXPECT_EQ(records, (std::vector<int>{6, 3, 4, 5, 1, 2}));
}

// In any order of accounts, keys twice among them, each slot goes before the first of its
// section with a greater key, as a scan from the section's start places it.
TEST(NewIndexBuilding, AnyOrderPlacesEachSlotAsAScanWould) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    NewIndex x;
    std::array<std::vector<IndexSlot>, 6> sections;
    for (int record = 1; record <= 300; ++record) {
      const int type = static_cast<int>(random() % 6);
      const int key = static_cast<int>(random() % 40) - (type == 5 ? 40 : 0);
      InsertInNewIndex(x, type, key / 2.0, record);
      std::vector<IndexSlot>& s = sections[static_cast<size_t>(type)];
      auto at = s.begin();
      while (at != s.end() && at->SlotKey <= key) ++at;
      s.insert(at, IndexSlot{static_cast<int16_t>(key), static_cast<int16_t>(record)});
    }
    std::vector<IndexSlot> expected(1);
    for (const auto& s : sections) expected.insert(expected.end(), s.begin(), s.end());
    ASSERT_EQ(x.Slots().size(), expected.size());
    for (size_t j = 1; j < expected.size(); ++j) {
      EXPECT_EQ(x.Slots()[j].SlotKey, expected[j].SlotKey) << "round " << round << ", slot " << j;
      EXPECT_EQ(x.Slots()[j].SlotRecord, expected[j].SlotRecord) << "round " << round << ", slot " << j;
    }
  }
}

// The key is 2a rounded as the runtime rounds, halves away from zero.
TEST(NewIndexBuilding, KeysRoundHalvesAwayFromZero) {
  const double accounts[] = {101.25, -101.25, 101.2499999999, -101.2499999999, 0.25, -0.25, 0.2499999999999999,
                             16383.7, -16384, -16383.75, 0, 7.5e-17, 1e-300};
  for (const double a : accounts) {
    NewIndex x;
    InsertInNewIndex(x, 0, a, 1);
    EXPECT_EQ(x.Slots()[1].SlotKey, std::lround(2.0 * a)) << a;
  }
  NewIndex x;
  EXPECT_EQ(ERROR_OF(InsertInNewIndex(x, 0, 16383.75, 1)), platform::kOverflow);
  EXPECT_EQ(ERROR_OF(InsertInNewIndex(x, 0, std::nan(""), 1)), platform::kOverflow);
  EXPECT_EQ(ERROR_OF(InsertInNewIndex(x, 0, -1e300, 1)), platform::kOverflow);
}

TEST(NewIndexBuilding, AFullIndexRefusesTheNextAccount) {
  NewIndex x;
  x.capacity = 2;
  InsertInNewIndex(x, 0, 1, 1);
  InsertInNewIndex(x, 0, 2, 2);
  EXPECT_EQ(ERROR_OF(InsertInNewIndex(x, 0, 3, 3)), kIndexTooLong);
  // The refused insert leaves the two earlier entries as they were.
  EXPECT_EQ(Keys(x), (std::vector<int>{2, 4}));
}

TEST(IndexImage, SavedMemoryImageLayout) {
  const std::vector<IndexSlot> slots = {{0, 0}, {600, 2}, {-203, 300}};
  const std::string image = IndexImage(slots, 0x6000, 0x1234);
  // The image is a mark byte, the two address words, the data length, the slots and an end byte,
  // with the low byte of each word first. Three slots of 4 bytes give the length 0x000C, and 7 +
  // 12 + 1 makes 20 bytes. The count is passed because the literal contains zero bytes.
  EXPECT_EQ(image, std::string("\xFD\x00\x60\x34\x12\x0C\x00"
                               "\x00\x00\x00\x00"
                               "\x58\x02\x02\x00"
                               "\x35\xFF\x2C\x01"
                               "\x1A",
                               20));
  const std::vector<uint8_t> bytes(image.begin(), image.end());
  // The room given is exactly the 12 bytes of data, so a full block is still accepted.
  const auto data = ParseIndexImage(bytes, 12);
  EXPECT_EQ(data.size(), 12u);
  const auto back = SlotsOfIndexData(data);
  EXPECT_EQ(back[2].SlotKey, -203);
  EXPECT_EQ(back[2].SlotRecord, 300);
}

TEST(IndexImage, DamagedImagesAreRefused) {
  const struct {
    const char* what;
    std::string file;
    // The bytes the receiving block can hold. It is ample except in the last case, where 8 bytes
    // of data meet a room of 7.
    size_t room;
    int error;
  } cases[] = {
      {"empty file", "", 100, platform::kInputPastEnd},
      {"header cut short", std::string("\xFD\x00\x00", 3), 100, platform::kInputPastEnd},
      {"not an image", std::string("\xFE\x00\x00\x00\x00\x04\x00" "abcd", 11), 100, platform::kBadFileMode},
      {"data shorter than stated", std::string("\xFD\x00\x00\x00\x00\x08\x00" "abcd", 11), 100, platform::kInputPastEnd},
      {"longer than the block", std::string("\xFD\x00\x00\x00\x00\x08\x00" "abcdefgh", 15), 7, kIndexTooLong},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes(c.file.begin(), c.file.end());
    EXPECT_EQ(ERROR_OF(ParseIndexImage(bytes, c.room)), c.error) << c.what;
  }
}

// Gives each test a company with an index block of known size, and ways to copy memory so that a
// test can prove nothing was written.
class LedgerIndexBlock : public CompanyFiles {
 protected:
  void SetUp() override {
    CompanyFiles::SetUp();
    Area a = Area::Locate();
    a.SetAcctWord(acct::kCapacity, 10);  // slots 0..10, 44 bytes
    // The block takes its size from the capacity word, so the word has to be set first.
    MakeLedgerIndexBlock();
  }
  static std::vector<uint8_t> BlockBytes(int first, int n) {
    Area a = Area::Locate();
    std::vector<uint8_t> v;
    for (int i = 0; i < n; ++i) v.push_back(a.Byte(a.BlockStart(4) + first + i));
    return v;
  }
  // This block lies directly above the index block, so a load that ran too far would show up here.
  static std::vector<uint8_t> AccountingBlock() {
    Area a = Area::Locate();
    std::vector<uint8_t> v;
    for (int i = 0; i < acct::kSize; ++i) v.push_back(a.Acct(i));
    return v;
  }
};

TEST_F(LedgerIndexBlock, SaveAndLoadRoundTrip) {
  EXPECT_EQ(Area::Locate().BlockCount(), 4);
  EXPECT_EQ(Area::Locate().BlockStart(3) - Area::Locate().BlockStart(4), 44);
  NewIndex x;
  for (double a : {1010.0, 1020.0, 1000.0}) InsertInNewIndex(x, 0, a, static_cast<int>(a) / 10);
  InsertInNewIndex(x, 2, 5000, 9);
  SaveNewIndex(company(), x);
  const std::string file = Read("G-ACMECO.X");
  EXPECT_EQ(file.size(), 7u + 4 * 5 + 1);
  LoadIndex(company());
  EXPECT_EQ(GetIndexSlot(1).SlotKey, 2000);
  EXPECT_EQ(GetIndexSlot(3).SlotRecord, 102);
  EXPECT_EQ(GetIndexSlot(4).SlotKey, 10000);
  const SectionStarts s = SectionStartsOf(x);
  EXPECT_EQ(FindAccountSlot(s, 0, 1020), 3);
  EXPECT_EQ(RoutineName(), "541");
  EXPECT_EQ(FindAccountSlot(s, 2, 5000), 4);
  EXPECT_EQ(FindAccountSlot(s, 1, 5000), 0);  // empty section
  EXPECT_EQ(FindAccountSlot(s, 0, 5000), 0);  // in another section
}

TEST_F(LedgerIndexBlock, SearchComparesBothKeyBytesAndTakesTheFirstMatch) {
  // Account 300 has key 600: low byte 88, high byte 2. Key 88 alone must not match.
  SetIndexSlot(1, {88, 1});
  SetIndexSlot(2, {600, 2});
  SetIndexSlot(3, {600, 3});
  SetIndexSlot(4, {-203, 4});
  // Section 0 covers slots 1 to 3 and section 5 covers slot 4; section 4 is empty.
  const SectionStarts s{1, 4, 4, 4, 4, 4, 5, 5};
  EXPECT_EQ(FindAccountSlot(s, 0, 300), 2);
  EXPECT_EQ(FindAccountSlot(s, 0, 44), 1);
  EXPECT_EQ(FindAccountSlot(s, 0, 101.5), 0);
  EXPECT_EQ(FindAccountSlot(s, 4, -101.5), 0);  // section 5 is never searched
  // Only whole non-negative keys equal a pair of bytes: 101.25 (key 202.5) does not find a
  // slot of key 203, and a negative key in a section searched is not found either.
  SetIndexSlot(1, {203, 1});
  SetIndexSlot(3, {-2, 3});
  EXPECT_EQ(FindAccountSlot(s, 0, 101.5), 1);
  EXPECT_EQ(FindAccountSlot(s, 0, 101.25), 0);
  EXPECT_EQ(FindAccountSlot(s, 0, 101.75), 0);
  EXPECT_EQ(FindAccountSlot(s, 0, -1), 0);
  // Puts back the two slots changed above, for the boundary checks that follow.
  SetIndexSlot(1, {88, 1});
  SetIndexSlot(3, {600, 3});
  // Boundaries that reach outside the block are only scanned as far as the block goes.
  const SectionStarts wild{1, 30000, 30000, 30000, 30000, 30000, 30000, 30000};
  EXPECT_EQ(FindAccountSlot(wild, 0, 300), 2);
  EXPECT_EQ(FindAccountSlot(wild, 0, 9999), 0);
  const SectionStarts negative{-5, 3, 3, 3, 3, 3, 3, 3};
  EXPECT_EQ(FindAccountSlot(negative, 0, 300), 2);
}

TEST_F(LedgerIndexBlock, AnIndexLongerThanTheBlockWritesNoByte) {
  for (int j = 0; j <= 10; ++j) SetIndexSlot(j, {static_cast<int16_t>(j + 1), 7});
  const std::vector<uint8_t> before = BlockBytes(0, 44);
  const std::vector<uint8_t> accounting = AccountingBlock();
  std::vector<IndexSlot> slots(12);  // capacity + 2 slots
  Write("G-ACMECO.X", IndexImage(slots));
  EXPECT_EQ(ERROR_OF(LoadIndex(company())), kIndexTooLong);
  EXPECT_EQ(BlockBytes(0, 44), before);
  EXPECT_EQ(AccountingBlock(), accounting);

  slots.resize(11);  // exactly capacity + 1 slots fit
  slots[10] = {1234, 56};
  Write("G-ACMECO.X", IndexImage(slots));
  LoadIndex(company());
  EXPECT_EQ(GetIndexSlot(10).SlotKey, 1234);
  EXPECT_EQ(AccountingBlock(), accounting);
}

TEST_F(LedgerIndexBlock, LoadErrors) {
  EXPECT_EQ(ERROR_OF(LoadIndex(company())), platform::kFileNotFound);
  EXPECT_EQ(RoutineName(), "6751 Load .X");
  EXPECT_FALSE(Exists("G-ACMECO.X"));  // the probe did not create it
  Write("G-ACMECO.X", std::string("\xFD\x00\x00\x00\x00\x10\x00" "abcd", 11));
  EXPECT_EQ(ERROR_OF(LoadIndex(company())), platform::kInputPastEnd);
  EXPECT_EQ(ERROR_OF(GetIndexSlot(11)), 9);
  EXPECT_EQ(ERROR_OF(GetIndexSlot(-1)), 9);
}

// A copy of the block answers every slot as GetIndexSlot does, errors included, also where the
// block is smaller than its capacity says; writes after it are not seen.
TEST_F(LedgerIndexBlock, ACopyOfTheBlockAnswersAsTheBlockDoes) {
  for (const int capacity : {10, 100}) {  // 100: more than the block made for 10 holds
    Area::Locate().SetAcctWord(acct::kCapacity, capacity);
    for (int j = 0; j <= 10; ++j) SetIndexSlot(j, {static_cast<int16_t>(-3 * j), static_cast<int16_t>(1000 + j)});
    const IndexBlockCopy copy;
    for (int j = -2; j <= 13; ++j) {
      const int error = ERROR_OF(GetIndexSlot(j));
      EXPECT_EQ(ERROR_OF(copy.Slot(j)), error) << "slot " << j;
      if (error != 0) continue;
      EXPECT_EQ(copy.Slot(j).SlotKey, GetIndexSlot(j).SlotKey);
      EXPECT_EQ(copy.Slot(j).SlotRecord, GetIndexSlot(j).SlotRecord);
    }
    SetIndexSlot(4, {77, 77});
    EXPECT_EQ(copy.Slot(4).SlotKey, -12);
  }
}

TEST_F(LedgerIndexBlock, ABlockSmallerThanItsCapacityLimitsTheLoad) {
  // A capacity word larger than the block really allocated must not let a load reach into
  // the accounting block above it.
  Area a = Area::Locate();
  a.SetAcctWord(acct::kCapacity, 100);
  const std::vector<uint8_t> accounting = AccountingBlock();
  Write("G-ACMECO.X", IndexImage(std::vector<IndexSlot>(20)));
  EXPECT_EQ(ERROR_OF(LoadIndex(company())), kIndexTooLong);
  EXPECT_EQ(AccountingBlock(), accounting);
}

TEST_F(LedgerIndexBlock, ACapacityTooLargeForTheAreaPushesNoBlock) {
  Area a = Area::Locate();
  a.SetAcctWord(acct::kCapacity, 20000);
  EXPECT_EQ(ERROR_OF(MakeLedgerIndexBlock()), kIndexTooLong);
  // The block made in SetUp is gone as well, so a failed call leaves the area without an index
  // block.
  EXPECT_EQ(a.BlockCount(), 3);
  a.SetAcctWord(acct::kCapacity, 8000);
  MakeLedgerIndexBlock();
  // Capacity 8000 means 8001 slots with slot 0, at 4 bytes each.
  EXPECT_EQ(a.BlockStart(3) - a.BlockStart(4), 32004);
}

}  // namespace

namespace {

// The slot the scan from the section's first slot finds: the first whose two key bytes are
// those of 2a.
int FirstMatch(const SectionStarts& s, int type, double account) {
  const int end = std::min(s[type + 1], LedgerCapacity() + 1);
  for (int j = std::max(s[type], 0); j < end; ++j)
    if (static_cast<uint16_t>(GetIndexSlot(j).SlotKey) == static_cast<uint16_t>(static_cast<long>(2 * account))) return j;
  return 0;
}

}  // namespace

// However a section's keys lie (rising, a key twice, falling, shuffled, negative keys among
// them) and however they change, the search finds the slot the scan from the front finds.
TEST_F(LedgerIndexBlock, EveryLayoutFindsTheFirstMatchingSlot) {
  Area::Locate().SetAcctWord(acct::kCapacity, 300);
  MakeLedgerIndexBlock();
  std::mt19937 gen(5);
  struct Layout {
    const char* what;
    std::vector<int> keys;  // slots 1..
  } layouts[] = {
      {"rising", {}}, {"a key twice", {}}, {"falling", {}}, {"shuffled with repeats", {}}, {"negative keys", {}}};
  for (int i = 0; i < 200; ++i) {
    layouts[0].keys.push_back(2000 + 2 * i);
    layouts[1].keys.push_back(2000 + 2 * i - (i == 120 ? 2 : 0));
    layouts[2].keys.push_back(2400 - 2 * i);
    layouts[3].keys.push_back(2000 + 2 * static_cast<int>(gen() % 150));
    layouts[4].keys.push_back(i % 7 == 0 ? -2 * i : 2000 + 2 * i);
  }
  const SectionStarts s{1, 120, 201, 201, 201, 201, 201, 201};  // two sections of the block
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    for (size_t j = 0; j < layout.keys.size(); ++j)
      SetIndexSlot(static_cast<int>(j) + 1, {static_cast<int16_t>(layout.keys[j]), static_cast<int16_t>(j)});
    for (int round = 0; round < 2; ++round) {
      for (int key = -10; key < 2600; key += 1) {
        for (int type : {0, 1}) ASSERT_EQ(FindAccountSlot(s, type, key / 2.0), FirstMatch(s, type, key / 2.0)) << key;
      }
      // A slot set anew between two searches: the next search sees it.
      SetIndexSlot(60, {2100, 0});
      SetIndexSlot(150, {2100, 0});
    }
  }
}
