/*
 * Keeps the lines and stubs of all entries packed in two shared arrays, with tables of start
 * positions in which the end of one entry is the start of the next. Storing and deleting move the
 * pool items first and then correct the later starts, so that both tables always match the pools.
 * The used counts are read from the start after `last`, which is why they are taken before `last`
 * changes.
 */
#include "cash_journals/batch_store.h"

#include <algorithm>

namespace cash_journals {
namespace {

// Replaces the `old_count` pool items of an entry that start at `first` with `items`,
// moving the items from first + old_count up to `used` along. The caller has checked room.
template <typename Item, size_t N>
void ReplaceRun(std::array<Item, N>& pool, int first, int old_count, int used, std::span<const Item> items) {
  const int new_count = static_cast<int>(items.size());
  const auto begin = pool.begin() + first;
  if (new_count > old_count) {
    // The ranges overlap, so a growing run is moved from its far end. With first 4, old count 2,
    // new count 3 and 10 used, items 6..9 go to 7..10.
    std::move_backward(begin + old_count, pool.begin() + used, pool.begin() + used + (new_count - old_count));
  } else if (new_count < old_count) {
    std::move(begin + old_count, pool.begin() + used, begin + new_count);
    // Blanks the slots freed at the end, so no old item is left beyond the used part.
    std::fill(pool.begin() + used - (old_count - new_count), pool.begin() + used, Item{});
  }
  std::copy(items.begin(), items.end(), begin);
}

// `last` is included in the range; callers pass the batch's last + 1 so that the end mark moves
// too.
template <size_t N>
void ShiftFirsts(std::array<int, N>& first, int from, int last, int delta) {
  for (int j = from; j <= last; ++j) first[static_cast<size_t>(j)] += delta;
}

}  // namespace

void ClearBatch(Batch& b) {
  b.entries.fill(StoredEntry{});
  b.first_line.fill(0);
  b.first_stub.fill(0);
  b.lines.fill(PoolLine{});
  b.stubs.fill(InvoiceStub{});
  b.last = -1;
  b.current = 0;
}

// The span looks into the batch's own pool, so it must not be kept across StoreEntry, DeleteEntry
// or ClearBatch. `entry` must be a stored one, since its end is read from the next start.
std::span<const PoolLine> LinesOf(const Batch& b, int entry) {
  const int first = b.first_line[static_cast<size_t>(entry)];
  return std::span(b.lines).subspan(static_cast<size_t>(first),
                                    static_cast<size_t>(b.first_line[static_cast<size_t>(entry + 1)] - first));
}

std::span<const InvoiceStub> StubsOf(const Batch& b, int entry) {
  const int first = b.first_stub[static_cast<size_t>(entry)];
  return std::span(b.stubs).subspan(static_cast<size_t>(first),
                                    static_cast<size_t>(b.first_stub[static_cast<size_t>(entry + 1)] - first));
}

// `lines` and `stubs` must not be spans into this same batch: the pools are moved before the new
// items are copied in.
bool StoreEntry(Batch& b, int index, const StoredEntry& entry, std::span<const PoolLine> lines,
                std::span<const InvoiceStub> stubs) {
  if (index < 0 || index > b.last + 1 || index >= kMaxEntries) return false;
  const bool appended = index == b.last + 1;
  const int old_lines = appended ? 0 : static_cast<int>(LinesOf(b, index).size());
  const int old_stubs = appended ? 0 : static_cast<int>(StubsOf(b, index).size());
  const int lines_used = b.LinesUsed();
  const int stubs_used = b.StubsUsed();
  const int new_lines = static_cast<int>(lines.size());
  const int new_stubs = static_cast<int>(stubs.size());
  // Both pools are checked before anything is changed. With 98 lines used, replacing 3 by 5 gives
  // 100 and fits; replacing them by 6 gives 101 and is refused.
  if (lines_used - old_lines + new_lines > kLinePool || stubs_used - old_stubs + new_stubs > kStubPool) return false;

  if (appended) {
    b.last = index;
    // Gives the new entry an empty run at the end of the pool, which the shift below then widens:
    // with 7 lines used and 3 added, its end goes from 7 to 10.
    b.first_line[static_cast<size_t>(index + 1)] = lines_used;
    b.first_stub[static_cast<size_t>(index + 1)] = stubs_used;
  }
  ReplaceRun(b.lines, b.first_line[static_cast<size_t>(index)], old_lines, lines_used, lines);
  ShiftFirsts(b.first_line, index + 1, b.last + 1, new_lines - old_lines);
  ReplaceRun(b.stubs, b.first_stub[static_cast<size_t>(index)], old_stubs, stubs_used, stubs);
  ShiftFirsts(b.first_stub, index + 1, b.last + 1, new_stubs - old_stubs);
  b.entries[static_cast<size_t>(index)] = entry;
  return true;
}

void DeleteEntry(Batch& b, int index) {
  if (index < 0 || index > b.last) return;
  const int lines_used = b.LinesUsed();
  const int stubs_used = b.StubsUsed();
  const int line_count = static_cast<int>(LinesOf(b, index).size());
  const int stub_count = static_cast<int>(StubsOf(b, index).size());
  ReplaceRun<PoolLine>(b.lines, b.first_line[static_cast<size_t>(index)], line_count, lines_used, {});
  ReplaceRun<InvoiceStub>(b.stubs, b.first_stub[static_cast<size_t>(index)], stub_count, stubs_used, {});
  for (int j = index; j < b.last; ++j) {
    b.entries[static_cast<size_t>(j)] = std::move(b.entries[static_cast<size_t>(j + 1)]);
    // Each later start moves down one place and loses the deleted count: starts 0, 3, 5, 9 without
    // entry 1 (2 lines) become 0, 3, 7.
    b.first_line[static_cast<size_t>(j + 1)] = b.first_line[static_cast<size_t>(j + 2)] - line_count;
    b.first_stub[static_cast<size_t>(j + 1)] = b.first_stub[static_cast<size_t>(j + 2)] - stub_count;
  }
  b.entries[static_cast<size_t>(b.last)] = StoredEntry{};
  // Clears the old end mark. After the only entry is deleted, `last` is -1 and the used count
  // comes from first_line[0], which is 0.
  b.first_line[static_cast<size_t>(b.last + 1)] = 0;
  b.first_stub[static_cast<size_t>(b.last + 1)] = 0;
  --b.last;
}

double DistributedOf(const Batch& b, int entry) {
  double sum = 0;
  for (const PoolLine& l : LinesOf(b, entry)) sum += l.amount;
  return sum;
}

double BatchTotal(const Batch& b) {
  double sum = 0;
  // The pool is packed, so its used part holds exactly the lines of all the entries.
  for (int i = 0; i < b.LinesUsed(); ++i) sum += b.lines[static_cast<size_t>(i)].amount;
  return sum;
}

}  // namespace cash_journals
