#pragma once
// The batch in memory: up to 41 entries, sharing a pool of 100 distribution lines and, with
// check printing, a pool of 100 invoice stubs. Entry i owns the pool lines
// first_line[i] .. first_line[i + 1] - 1 (and the stubs likewise), so the pools stay packed in
// entry order: storing, replacing and deleting an entry move the later entries' lines.
#include <array>
#include <span>
#include <string>
#include <vector>

namespace cash_journals {

inline constexpr int kMaxEntries = 41;
inline constexpr int kLinePool = 100;
inline constexpr int kStubPool = 100;
inline constexpr int kReferenceWidth = 8;
inline constexpr int kNameTextWidth = 28;
inline constexpr int kAddressWidth = 28;  // 27 typed, stored padded to 28

// A distribution line as the batch keeps it: a pre-set line has its account negated.
struct PoolLine {
  float account = 0;
  double amount = 0;  // cents
};

struct InvoiceStub {
  std::string invoice;  // 8 characters as typed
  double amount = 0;    // cents
  double discount = 0;  // cents; a discount taken is negative
};

struct StoredEntry {
  float date = 0;                 // YYMMDD
  std::string reference;          // 8 characters, blank-padded (receipts: 8 zero bytes)
  float name_code = 0;            // see name_code.h
  std::string name_text;          // 28 characters, blank-padded
  float due_date = 0;             // YYMMDD, 0 = none (merchandise purchased)
  std::array<std::string, 3> address;  // with check printing: 28 characters each
};

struct Batch {
  std::array<StoredEntry, kMaxEntries> entries{};
  std::array<int, kMaxEntries + 1> first_line{};
  std::array<int, kMaxEntries + 1> first_stub{};
  std::array<PoolLine, kLinePool> lines{};
  std::array<InvoiceStub, kStubPool> stubs{};
  int last = -1;    // the last entry stored, -1 = empty batch
  int current = 0;  // the entry on screen; last + 1 = a new entry

  bool Empty() const { return last < 0; }
  int Count() const { return last + 1; }
  bool Full() const { return last + 1 >= kMaxEntries; }
  int LinesUsed() const { return first_line[static_cast<size_t>(last + 1)]; }
  int StubsUsed() const { return first_stub[static_cast<size_t>(last + 1)]; }
};

// An empty batch.
void ClearBatch(Batch& b);

std::span<const PoolLine> LinesOf(const Batch& b, int entry);
std::span<const InvoiceStub> StubsOf(const Batch& b, int entry);

// Stores an entry at `index` (0 .. last + 1): appended when it is last + 1, else it replaces
// the stored entry, the later entries' lines and stubs moved up or down to make room. Returns
// false, with the batch unchanged, when either pool would pass its capacity or the batch is
// full.
bool StoreEntry(Batch& b, int index, const StoredEntry& entry, std::span<const PoolLine> lines,
                std::span<const InvoiceStub> stubs);

// Removes entry `index` (0 .. last); the later entries, their lines and stubs move down.
void DeleteEntry(Batch& b, int index);

// The sum of the line amounts of one stored entry, and of the whole batch.
double DistributedOf(const Batch& b, int entry);
double BatchTotal(const Batch& b);

}  // namespace cash_journals
