#include "common/ledger_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <cmath>

#include "common/area.h"
#include "common/binary_file.h"
#include "common/routine.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/file_replacement.h"
#include "platform/machine_image.h"

namespace common {
namespace {

using platform::kSubscriptOutOfRange;

// The bytes the ledger index block really has: its stated size, 4 x capacity + 4, but never
// more than lies between its start and the accounting block above it.
size_t BlockRoom(const Area& a) {
  // A capacity of 500 gives 2004 bytes, which is 501 slots: the 4 extra bytes make room for slot
  // 0, which no account uses.
  const size_t stated = 4u * static_cast<size_t>(a.AcctWord(acct::kCapacity)) + 4u;
  const int start4 = a.BlockStart(kLedgerIndexBlock);
  const int start3 = a.BlockStart(3);
  // Blocks grow downwards, so block 3 should start above this one. Without the test the difference
  // could be negative and turn into a huge size_t.
  if (start3 <= start4) return 0;
  return std::min(stated, static_cast<size_t>(start3 - start4));
}

// std::lround (halves away from zero) without the library call, for the keys of an index
// being built; a value far outside any key (or not a number) is left to the library.
long RoundedKey(double v) {
  if (!(std::fabs(v) < 1e9)) [[unlikely]]
    return std::lround(v);
  const long whole = static_cast<long>(v);  // toward zero
  const double rest = v - static_cast<double>(whole);
  return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

// The division drops an incomplete slot at the end, so a slot number below this count has all four
// of its bytes inside the block.
int SlotsInBlock(const Area& a) { return static_cast<int>(BlockRoom(a) / kIndexSlotSize); }

[[noreturn]] void SlotOutsideBlock(int slot) {
  throw platform::Error(kSubscriptOutOfRange, "index slot " + std::to_string(slot) + " is outside the block");
}

void RequireBlock(const Area& a) {
  if (a.BlockCount() < kLedgerIndexBlock) {
    throw platform::Error(platform::kIllegalFunctionCall, "the area holds no ledger index block");
  }
}

// Low byte first: the bytes 34 and 12 (hex) give 0x1234.
uint16_t Word(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// What the search found out about a section of the block: whether its keys, read as the two
// bytes the search compares, rise strictly from slot to slot. Such a section holds each key
// once and in order, so a binary search finds the very slot the scan from its first slot
// would; any other section (unsorted, a key twice) is scanned, the first match winning. Known
// while the block is unchanged: every write of it here (making it, loading it, setting a slot)
// forgets it, and a block found elsewhere or with other bounds is looked at afresh.
struct KnownSection {
  const uint8_t* block = nullptr;  // null: nothing known
  int first = 0;
  int end = 0;
  bool rising = false;
};
std::array<KnownSection, 5> g_known;

void ForgetSections() { g_known = {}; }

uint16_t KeyAt(const uint8_t* block, int slot) {
  return static_cast<uint16_t>(block[kIndexSlotSize * slot] | (block[kIndexSlotSize * slot + 1] << 8));
}

uint16_t RecordAt(const uint8_t* block, int slot) {
  return static_cast<uint16_t>(block[kIndexSlotSize * slot + 2] | (block[kIndexSlotSize * slot + 3] << 8));
}

bool Rising(const uint8_t* block, int first, int end) {
  for (int j = first + 1; j < end; ++j)
    if (KeyAt(block, j) <= KeyAt(block, j - 1)) return false;
  return true;
}

int ScanFrom(const uint8_t* block, int first, int end, uint16_t key) {
  for (int j = first; j < end; ++j)
    if (KeyAt(block, j) == key) return j;
  return 0;
}

// The search of a section that lies in the area's segment, in its memory.
int SearchSection(int type, const uint8_t* block, int first, int end, uint16_t key) {
  KnownSection& k = g_known[static_cast<size_t>(type)];
  if (k.block != block || k.first != first || k.end != end) k = {block, first, end, Rising(block, first, end)};
  if (!k.rising) return ScanFrom(block, first, end, key);
  int low = first, high = end;  // the first slot whose key is not below `key` lies in [low, high]
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (KeyAt(block, mid) < key) low = mid + 1;
    else high = mid;
  }
  return low < end && KeyAt(block, low) == key ? low : 0;
}

}  // namespace

int LedgerCapacity() { return Area::Locate().AcctWord(acct::kCapacity); }

bool HasLedgerIndexBlock() { return Area::Locate().BlockCount() >= kLedgerIndexBlock; }

void MakeLedgerIndexBlock() {
  Area a = Area::Locate();
  while (a.BlockCount() > 3) a.PopBlock();
  const int size = 4 * a.AcctWord(acct::kCapacity) + 4;
  // A capacity no start-up gives must not push the block down over the area's header and
  // service routines.
  if (a.BlockStart(3) - size < kAreaServiceTable + 0x100) {
    throw platform::Error(kIndexTooLong, "a ledger index block of " + std::to_string(size) + " bytes does not fit the area");
  }
  ForgetSections();
  a.PushBlock(static_cast<uint16_t>(size));
  const int start = a.BlockStart(kLedgerIndexBlock);
  a.FillBytes(start, size, 0);
}

IndexSlot GetIndexSlot(int slot) {
  Area a = Area::Locate();
  RequireBlock(a);
  if (slot < 0 || slot >= SlotsInBlock(a)) SlotOutsideBlock(slot);
  const int at = a.BlockStart(kLedgerIndexBlock) + kIndexSlotSize * slot;
  return IndexSlot{static_cast<int16_t>(a.Word(at)), static_cast<int16_t>(a.Word(at + 2))};
}

IndexBlockCopy::IndexBlockCopy() {
  Area a = Area::Locate();
  RequireBlock(a);
  const int start = a.BlockStart(kLedgerIndexBlock);
  const int slots = SlotsInBlock(a);
  slots_.resize(static_cast<size_t>(slots));
  if (start + kIndexSlotSize * slots <= 0x10000) {
    // The block lies within the segment: read in its memory.
    const uint8_t* block = platform::Machine().Linear(a.Linear(start));
    if constexpr (std::endian::native == std::endian::little && sizeof(IndexSlot) == kIndexSlotSize &&
                  offsetof(IndexSlot, SlotRecord) == 2) {
      // A slot in memory is the two little-endian words of the block.
      if (slots > 0) std::memcpy(slots_.data(), block, static_cast<size_t>(kIndexSlotSize) * static_cast<size_t>(slots));
      return;
    }
    for (int j = 0; j < slots; ++j) {
      slots_[static_cast<size_t>(j)] = IndexSlot{static_cast<int16_t>(KeyAt(block, j)), static_cast<int16_t>(RecordAt(block, j))};
    }
    return;
  }
  for (int j = 0; j < slots; ++j) {
    const int at = start + kIndexSlotSize * j;
    slots_[static_cast<size_t>(j)] = IndexSlot{static_cast<int16_t>(a.Word(at)), static_cast<int16_t>(a.Word(at + 2))};
  }
}

void IndexBlockCopy::OutsideBlock(int slot) { SlotOutsideBlock(slot); }

void SetIndexSlot(int slot, IndexSlot value) {
  Area a = Area::Locate();
  RequireBlock(a);
  if (slot < 0 || slot >= SlotsInBlock(a)) SlotOutsideBlock(slot);
  ForgetSections();
  const int at = a.BlockStart(kLedgerIndexBlock) + kIndexSlotSize * slot;
  a.SetWord(at, static_cast<uint16_t>(value.SlotKey));
  a.SetWord(at + 2, static_cast<uint16_t>(value.SlotRecord));
}

std::vector<uint8_t> ParseIndexImage(std::span<const uint8_t> file, size_t max_bytes) {
  if (file.size() < static_cast<size_t>(kIndexImageHeader)) {
    // A short file that starts with the wrong byte is reported as the wrong kind of file, an empty
    // or cut-off one as too short.
    if (!file.empty() && file[0] != kIndexImageMark) {
      throw platform::Error(platform::kBadFileMode, "the ledger index is not a saved memory image");
    }
    throw platform::Error(platform::kInputPastEnd, "the ledger index file is shorter than its header");
  }
  if (file[0] != kIndexImageMark) {
    throw platform::Error(platform::kBadFileMode, "the ledger index is not a saved memory image");
  }
  // The segment and offset in bytes 1 to 4 are skipped, because the caller decides where the data
  // goes.
  const size_t length = Word(file, 5);
  if (length > max_bytes) {
    throw platform::Error(kIndexTooLong, "the ledger index holds " + std::to_string(length) +
                                             " bytes, more than the " + std::to_string(max_bytes) +
                                             " of the ledger index block");
  }
  // The size is known to cover the header by now, so the subtraction cannot wrap. Bytes beyond the
  // stated length, such as the closing Ctrl-Z, are accepted and ignored.
  if (file.size() - kIndexImageHeader < length) {
    throw platform::Error(platform::kInputPastEnd, "the ledger index file is shorter than its header says");
  }
  return std::vector<uint8_t>(file.begin() + kIndexImageHeader, file.begin() + kIndexImageHeader + length);
}

std::vector<IndexSlot> SlotsOfIndexData(std::span<const uint8_t> data) {
  // Left-over bytes that do not fill a slot are dropped: 10 bytes give 2 slots.
  std::vector<IndexSlot> slots(data.size() / kIndexSlotSize);
  for (size_t j = 0; j < slots.size(); ++j) {
    slots[j].SlotKey = static_cast<int16_t>(Word(data, 4 * j));
    slots[j].SlotRecord = static_cast<int16_t>(Word(data, 4 * j + 2));
  }
  return slots;
}

std::string IndexImage(std::span<const IndexSlot> slots, uint16_t segment, uint16_t offset) {
  const size_t length = kIndexSlotSize * slots.size();
  if (length > 0xFFFF) {
    throw platform::Error(platform::kOverflow, "a ledger index of " + std::to_string(slots.size()) +
                                                   " slots does not fit a saved memory image");
  }
  std::string s(kIndexImageHeader + length + 1, '\0');
  size_t at = 0;
  auto put = [&](uint16_t v) {
    s[at++] = static_cast<char>(v & 0xFF);
    s[at++] = static_cast<char>(v >> 8);
  };
  s[at++] = static_cast<char>(kIndexImageMark);
  put(segment);
  put(offset);
  put(static_cast<uint16_t>(length));
  if constexpr (std::endian::native == std::endian::little && sizeof(IndexSlot) == kIndexSlotSize &&
                offsetof(IndexSlot, SlotRecord) == 2) {
    if (length > 0) std::memcpy(s.data() + at, slots.data(), length);  // the slots are the words already
    at += length;
  } else {
    for (const IndexSlot& slot : slots) {
      put(static_cast<uint16_t>(slot.SlotKey));
      put(static_cast<uint16_t>(slot.SlotRecord));
    }
  }
  s[at] = '\x1a';  // the runtime ends a saved image with a Ctrl-Z, as it does a text file
  return s;
}

void LoadIndex(const Company& company) {
  SetRoutine("6751 Load .X");
  Area a = Area::Locate();
  RequireBlock(a);
  const size_t room = BlockRoom(a);
  const std::vector<uint8_t> file = ReadBinaryFile(platform::FreeFile(), company.Index());
  const std::vector<uint8_t> data = ParseIndexImage(file, room);
  const int start = a.BlockStart(kLedgerIndexBlock);
  ForgetSections();
  a.SetBytes(start, data);
}

int FindAccountSlot(const SectionStarts& SectionStart, int type, double account) {
  SetRoutine("541");
  if (type < 0 || type > 4) return 0;
  if (SectionStart[type + 1] == SectionStart[type]) return 0;
  // k = 2a, high = INT(k / 256), low = k - 256 x high, each compared with one byte of the
  // slot: a negative key (high below 0), a key that is not whole (low not whole) or one
  // beyond two bytes never equals a pair of bytes, so it is never found.
  const double k = 2.0 * account;
  if (!(k >= 0 && k <= 65535) || k != std::floor(k)) return 0;
  const auto whole = static_cast<uint16_t>(k);
  const uint8_t low = static_cast<uint8_t>(whole & 0xFF);
  const uint8_t high = static_cast<uint8_t>(whole >> 8);
  Area a = Area::Locate();
  if (a.BlockCount() < kLedgerIndexBlock) return 0;
  const int slots = SlotsInBlock(a);
  const int first = std::max(SectionStart[type], 0);
  const int end = std::min(SectionStart[type + 1], slots);
  if (first >= end) return 0;
  const int start = a.BlockStart(kLedgerIndexBlock);
  if (start + kIndexSlotSize * end <= 0x10000) {
    // The block lies within the segment: searched in its memory.
    return SearchSection(type, platform::Machine().Linear(a.Linear(start)), first, end, whole);
  }
  for (int j = first; j < end; ++j) {
    const int at = start + kIndexSlotSize * j;
    if (a.Byte(at) == low && a.Byte(at + 1) == high) return j;
  }
  return 0;
}

void InsertInNewIndex(NewIndex& index, int type, double account, int record) {
  if (type < 0 || type > 5) {
    throw platform::Error(platform::kIllegalFunctionCall, "ledger type " + std::to_string(type));
  }
  const long k = RoundedKey(2.0 * account);
  if (k < -32768 || k > 32767) {
    throw platform::Error(platform::kOverflow, "account " + std::to_string(account) + " does not fit a key");
  }
  if (record < -32768 || record > 32767) {
    throw platform::Error(platform::kOverflow, "record number " + std::to_string(record));
  }
  auto& B = index.B;
  if (index.capacity > 0 && B[7] > index.capacity) {
    throw platform::Error(kIndexTooLong, "the ledger index is full (" + std::to_string(index.capacity) + " slots)");
  }
  index.sections_[static_cast<size_t>(type)].push_back(IndexSlot{static_cast<int16_t>(k), static_cast<int16_t>(record)});
  index.placed_ = false;
  for (int t = type + 1; t <= 7; ++t) ++B[t];
}

const std::vector<IndexSlot>& NewIndex::Slots() const {
  if (placed_) return slots_;
  slots_.assign(1, IndexSlot{});
  for (const std::vector<IndexSlot>& section : sections_) {
    const auto first = slots_.insert(slots_.end(), section.begin(), section.end());
    const auto by_key = [](const IndexSlot& a, const IndexSlot& b) { return a.SlotKey < b.SlotKey; };
    if (std::is_sorted(first, slots_.end(), by_key)) continue;
    const auto falling = [](const IndexSlot& a, const IndexSlot& b) { return a.SlotKey > b.SlotKey; };
    if (std::is_sorted(first, slots_.end(), falling)) {
      // Keys that only fall (the earnings section, whose keys are the accounts negated): the
      // runs of equal keys in reverse order, each keeping its own order.
      std::reverse(first, slots_.end());
      for (auto run = first; run != slots_.end();) {
        const auto run_end = std::find_if(run, slots_.end(), [&](const IndexSlot& s) { return s.SlotKey != run->SlotKey; });
        std::reverse(run, run_end);
        run = run_end;
      }
      continue;
    }
    std::stable_sort(first, slots_.end(), by_key);
  }
  placed_ = true;
  return slots_;
}

SectionStarts SectionStartsOf(const NewIndex& index) {
  SectionStarts s = index.B;
  // Section 0 starts at slot 1, since FindAccountSlot uses 0 for not found and slot 0 could not be
  // told from a miss.
  s[0] = 1;
  return s;
}

void SaveNewIndex(const Company& company, const NewIndex& index) {
  platform::ReplaceFile(company.Index(), IndexImage(index.Slots()));
}

}  // namespace common
