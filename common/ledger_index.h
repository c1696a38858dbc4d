#pragma once
// The ledger index: account number -> ledger record number, in sections by ledger type.
//
// On disk, "G-" + company + ".X" is a saved memory image:
//
// | offset | width  | meaning                                                      |
// |--------|--------|--------------------------------------------------------------|
// | 0      | byte   | FD hex, the mark of a saved memory image                     |
// | 1      | word   | segment it was saved from (ignored when loading)             |
// | 3      | word   | offset it was saved from (ignored when loading)              |
// | 5      | word   | length L of the data in bytes                                |
// | 7      | L      | the IndexSlots 0 .. SectionStart(7) - 1                      |
// | 7 + L  | byte   | 1A hex (Ctrl-Z), as the runtime ends a saved image; not read |
//
// IndexSlot (4 bytes): SlotKey int16 (the record's AccountKey, 2 x account number), then
// SlotRecord int16 (its record number in the ledger file). Slot 0 is never used. Section t
// (ledger type 0..5) is slots SectionStart(t) .. SectionStart(t+1) - 1, sorted by SlotKey;
// SectionStart(0) = 1, SectionStart(6) = SectionStart(7) = one past the last used slot. The
// section boundaries live in the primary status file (status_files.h), not here.
//
// In memory the index is the ledger index block, block 4 of the communication area:
// 4 x capacity + 4 bytes (slots 0 .. capacity), capacity at accounting block offset 260.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/company.h"
#include "platform/error.h"

namespace common {

inline constexpr int kIndexSlotSize = 4;
inline constexpr int kIndexImageHeader = 7;
inline constexpr uint8_t kIndexImageMark = 0xFD;
inline constexpr int kLedgerIndexBlock = 4;
// The runtime's "Out of memory": an index that does not fit its block.
inline constexpr int kIndexTooLong = platform::kOutOfMemory;

// SectionStart(0..7).
using SectionStarts = std::array<int, 8>;

struct IndexSlot {
  int16_t SlotKey = 0;
  int16_t SlotRecord = 0;
};

// The largest capacity a start-up gives the ledger index block (the dispatcher chooses it by
// the free memory): a company whose index holds more slots loads on no machine.
inline constexpr int kLargestLedgerCapacity = 8000;
// The bytes of the largest ledger index block.
inline constexpr size_t kLargestIndexBytes = kIndexSlotSize * kLargestLedgerCapacity + kIndexSlotSize;
// Whether a company's index (its section starts) fits a ledger index block of `capacity`: the
// menu driver refuses the company otherwise ("Memory Too Small For This Company").
inline bool IndexFits(const SectionStarts& SectionStart, int capacity) { return SectionStart[7] - 1 <= capacity; }

// The capacity of the ledger index block (accounting block offset 260).
int LedgerCapacity();
// Releases area blocks until three remain and pushes a fresh ledger index block of
// 4 x capacity + 4 bytes, zero-filled (what the menu driver does before LoadIndex). A capacity
// too large for the area (no start-up sets one) is error 7 and pushes nothing.
void MakeLedgerIndexBlock();
// True when the area holds block 4.
bool HasLedgerIndexBlock();
// Slots in the block: 0 .. capacity. Outside that range: error 9 (subscript out of range).
IndexSlot GetIndexSlot(int slot);
void SetIndexSlot(int slot, IndexSlot value);

// The slots of the ledger index block copied at once, for a pass that reads many of them
// while nothing writes the block (the conversion's checks and its pass over the old index):
// Slot answers as GetIndexSlot would have when the copy was made, its errors included.
class IndexBlockCopy {
 public:
  IndexBlockCopy();  // error 5 when the area holds no ledger index block
  IndexSlot Slot(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) [[unlikely]]
      OutsideBlock(slot);
    return slots_[static_cast<size_t>(slot)];
  }

 private:
  [[noreturn]] static void OutsideBlock(int slot);
  std::vector<IndexSlot> slots_;
};

// LoadIndex ("6751 Load .X"): reads the company's ".X" and copies its data bytes, as many as its header states,
// into the ledger index block from slot 0. Refused before any byte is written, with
//   7  (out of memory)    when the stated length exceeds the block (more than capacity + 1 slots),
//   54 (bad file mode)    when the file is not a saved memory image (first byte not FD hex),
//   62 (input past end)   when the file is shorter than its header says,
//   53 (file not found), and the other file errors of the platform.
// The block must exist (HasLedgerIndexBlock), else error 5.
void LoadIndex(const Company& company);

// The data bytes of an index image, checked as LoadIndex checks them; `max_bytes` is the room
// the caller has (the block size). Used by LoadIndex, the tools and the fuzz targets.
std::vector<uint8_t> ParseIndexImage(std::span<const uint8_t> file, size_t max_bytes);
// The slots of an index image's data (a trailing part of a slot is dropped).
std::vector<IndexSlot> SlotsOfIndexData(std::span<const uint8_t> data);
// The bytes of an index file holding `slots` (slot 0 first), saved from segment:offset.
std::string IndexImage(std::span<const IndexSlot> slots, uint16_t segment = 0, uint16_t offset = 0);

// "541": the slot of account `account` in section `type` (0..4) of the ledger index block,
// 0 when not found. The slot a linear scan comparing the two key bytes of each slot finds, the
// first match winning (a section whose keys rise strictly is searched by halves, which finds
// the same slot; the others are scanned); negative keys (section 5) are never found this way,
// nor is an account whose key 2a is not a whole number (101.25 does not find 101.5). Sections
// reaching outside the block are searched only as far as the block goes.
int FindAccountSlot(const SectionStarts& SectionStart, int type, double account);

// An index under construction (the conversion, the company tool): slot 0 unused, boundaries
// B(0) = 0, B(1..7) = 1 at the start.
class NewIndex {
 public:
  SectionStarts B{0, 1, 1, 1, 1, 1, 1, 1};
  // At most capacity + 1 slots (0 = no limit); InsertInNewIndex beyond it is error 7.
  int capacity = 0;

  // Slots 0 .. B(7) - 1, each section in key order (valid until the next insertion).
  const std::vector<IndexSlot>& Slots() const;

 private:
  friend void InsertInNewIndex(NewIndex& index, int type, double account, int record);
  // Each section's slots in the order they were inserted: a stable sort by key places them
  // as inserting each before the first greater key would, without shifting the slots behind
  // it (the earnings section comes in falling keys, and every section before it would move
  // it whole).
  std::array<std::vector<IndexSlot>, 6> sections_;
  mutable std::vector<IndexSlot> slots_;
  mutable bool placed_ = false;
};

// InsertInNewIndex (type t, account a, record r): key K = 2a rounded (a is negative for the
// earnings entries of section 5), placed before the first slot of the section with a greater
// key, so equal keys keep their order of insertion; B(t+1..7) grow by one.
void InsertInNewIndex(NewIndex& index, int type, double account, int record);
// SaveNewIndex: writes the company's ".X" (replacing it atomically) as the image of slots
// 0 .. B(7) - 1.
void SaveNewIndex(const Company& company, const NewIndex& index);
// The SectionStart values a finished NewIndex gives: B(1..7), SectionStart(0) = 1.
SectionStarts SectionStartsOf(const NewIndex& index);

}  // namespace common
