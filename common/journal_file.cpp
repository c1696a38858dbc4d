#include "common/journal_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "common/dates.h"
#include "common/journal_reader.h"
#include "common/record_fields.h"
#include "common/routine.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/file_length.h"
#include "platform/error.h"

namespace common {
namespace {

namespace J = journal_layout;

// The slot whose file is open as file 1; 0 = none. Lives as long as the program.
int g_open_slot = 0;
// The company whose files are open (as file 1 or set aside).
Company g_open_company;
// A slot's file set aside by a change to another slot stays open under a number of its own
// until CloseJournal, so that a batch whose entries go back and forth between periods opens
// each file once.
constexpr int kSetAsideNumber = platform::kMaxFileNumber - kJournalSlots;  // + slot: 252 .. 255
int SetAside(int slot) { return kSetAsideNumber + slot; }
// Slots written since the last status commit (bit p for slot p).
unsigned g_written = 0;

// The periods the writer found for the entries' dates, with the period fields of the status
// they were found in: a date inside the span of one is in that period without asking fnPeriod
// again, as long as the fields are the same. One span per period, so that a batch whose entries
// go back and forth between periods finds each period once.
struct PeriodsFound {
  int multiple_periods = 0;
  int open_periods = 0;
  std::array<float, 5> start{};
  std::array<float, 5> end{};
  std::array<PeriodSpan, kJournalSlots + 1> spans{};  // by period; [0] and those not found hold no date
  size_t last = 0;                                    // the period found last

  bool SameFields(const SecondaryStatus& s) const {
    // Compared as bytes: the same bytes are the same table (a 0 and a -0 differ only here,
    // and only cost a search).
    return s.MultiplePeriods == multiple_periods && s.OpenPeriods == open_periods &&
           std::memcmp(s.PeriodStart.data(), start.data(), sizeof start) == 0 &&
           std::memcmp(s.PeriodEnd.data(), end.data(), sizeof end) == 0;
  }
};
PeriodsFound g_periods;

// fnPeriod's period of the date under the status's period fields.
int PeriodOf(double date, const SecondaryStatus& s2) {
  if (g_periods.SameFields(s2)) {
    // Most entries are in the period of the one before.
    if (g_periods.spans[g_periods.last].Holds(date)) return g_periods.spans[g_periods.last].period;
    for (size_t p = 1; p <= kJournalSlots; ++p) {
      if (g_periods.spans[p].Holds(date)) {
        g_periods.last = p;
        return g_periods.spans[p].period;
      }
    }
  } else {
    g_periods = PeriodsFound{s2.MultiplePeriods, s2.OpenPeriods, s2.PeriodStart, s2.PeriodEnd, {}, 0};
  }
  const PeriodSpan span = PeriodSpanOf(date, PeriodTableOf(s2));
  if (span.period >= 1 && span.period <= kJournalSlots) {
    g_periods.last = static_cast<size_t>(span.period);
    g_periods.spans[g_periods.last] = span;
  }
  return span.period;
}

constexpr int kMaxLastIndex = 0xFF - kFirstDistributionMark;  // 0x81 + N must fit a byte
// The largest record count the status file holds exactly together with every count below it:
// it writes singles with at most seven significant digits.
constexpr double kMaxJournalRecords = 9999999.0;

}  // namespace

int OpenJournalSlot() { return g_open_slot; }
unsigned JournalSlotsWritten() { return g_written; }
void ClearJournalSlotsWritten() { g_written = 0; }

namespace {

// Whether `company` is the one whose files are open. Asked at every entry: a company's code is
// a few characters, compared here by fixed-width loads rather than a call.
inline bool IsOpenCompany(const Company& company) {
  const std::string& a = company.code;
  const std::string& b = g_open_company.code;
  if (company.drive != g_open_company.drive || a.size() != b.size()) return false;
  const size_t n = a.size();
  if (n < 4 || n > 8) return a == b;
  uint32_t a0, a1, b0, b1;
  std::memcpy(&a0, a.data(), 4);
  std::memcpy(&a1, a.data() + n - 4, 4);
  std::memcpy(&b0, b.data(), 4);
  std::memcpy(&b1, b.data() + n - 4, 4);
  return a0 == b0 && a1 == b1;
}

// The slower steps of taking a slot up, out of line so that a change between two open slots
// stays a few moves.
[[gnu::noinline]] void ChangeCompany(const Company& company) {
  CloseJournal();
  SetRoutine("6801 Open .J");
  g_open_company = company;
}
[[gnu::noinline]] void OpenSlotFile(const Company& company, int slot) {
  if (slot < 1 || slot > kJournalSlots) {
    throw platform::Error(platform::kIllegalFunctionCall, "journal slot " + std::to_string(slot));
  }
  platform::Open(kJournalFileNumber, company.Journal(slot), platform::FileMode::kRandom, kJournalRecordLength);
}

// OpenJournal's work: true when the slot's file was opened now, rather than found open as
// file 1 or set aside.
bool TakeUpSlot(const Company& company, int slot) {
  SetRoutine("6801 Open .J");
  if (slot == 0) slot = 1;
  if (!IsOpenCompany(company)) [[unlikely]]
    ChangeCompany(company);
  if (slot == g_open_slot && platform::IsOpen(kJournalFileNumber)) return false;
  if (slot < 1 || slot > kJournalSlots) [[unlikely]]
    OpenSlotFile(company, slot);  // refuses it
  if (g_open_slot != 0) {
    if (platform::IsOpen(kJournalFileNumber)) platform::MoveFileNumber(kJournalFileNumber, SetAside(g_open_slot));
    g_open_slot = 0;
  }
  bool opened = false;
  if (platform::IsOpen(SetAside(slot))) {
    platform::MoveFileNumber(SetAside(slot), kJournalFileNumber);
  } else {
    OpenSlotFile(company, slot);
    opened = true;
  }
  g_open_slot = slot;
  return opened;
}

}  // namespace

void OpenJournal(const Company& company, int slot) { TakeUpSlot(company, slot); }

void CloseJournal() {
  SetRoutine("6841 Close .J");
  const bool open = g_open_slot != 0 && platform::IsOpen(kJournalFileNumber);
  g_open_slot = 0;
  // Every file is closed even when one fails; the first error is thrown afterwards. The
  // records go to the file system here; they are made durable once, by the status commit that
  // counts them (SyncJournalsWritten): a batch that is not committed needs no flush at all.
  std::optional<platform::Error> failed;
  auto close = [&](int number) {
    if (!platform::IsOpen(number)) return;
    try {
      platform::Close(number);
    } catch (const platform::Error& e) {
      if (!failed) failed = e;
    }
  };
  if (open) close(kJournalFileNumber);
  for (int slot = 1; slot <= kJournalSlots; ++slot) close(SetAside(slot));
  if (failed) throw *failed;
}

unsigned SyncJournalsWritten(const Company& company) {
  unsigned synced = 0;
  for (int p = 1; p <= kJournalSlots; ++p) {
    if ((g_written & (1u << p)) == 0) continue;
    const std::string file = company.Journal(p);
    if (!platform::FileExists(file)) continue;
    platform::SyncFileByName(file);
    synced |= 1u << p;
  }
  return synced;
}

namespace {

// The most records an entry has: the header, 0x81 + N up to 0xFF, 255 text records.
constexpr size_t kMaxEntryRecords = 1 + (kMaxLastIndex + 1) + 255;
// Room for the records of any entry.
using EntryRoom = std::array<uint8_t, kMaxEntryRecords * kJournalRecordLength>;

// Lays an entry's records out from the start of `out` (header, distribution lines, text) and
// returns how many there are. Everything is checked before the first record is laid out; each
// record's bytes are all written, so the room needs no clearing first. Inline in the writer,
// which then reads its arguments where they were passed instead of copying them on.
[[gnu::always_inline]] inline size_t LayOutJournalEntry(EntryRoom& out, int type_code, float date,
                                                        std::string_view reference,
                                                        std::span<const DistributionLine> lines,
                                                        std::string_view text) {
  if (lines.empty() || static_cast<int>(lines.size()) - 1 > kMaxLastIndex) {
    throw platform::Error(platform::kIllegalFunctionCall,
                          "an entry of " + std::to_string(lines.size()) + " distribution lines");
  }
  if (type_code < 0 || type_code > 255) {
    throw platform::Error(platform::kIllegalFunctionCall, "entry type code " + std::to_string(type_code));
  }
  const int n = static_cast<int>(lines.size()) - 1;
  const size_t t = (text.size() + 15) / 16;
  if (t > 255) throw platform::Error(platform::kIllegalFunctionCall, "an entry text of " + std::to_string(text.size()));
  const size_t count = static_cast<size_t>(n) + 2 + t;
  // Each record is laid out in stores of its fields' widths, at offsets known here.
  using Record = std::span<uint8_t, kJournalRecordLength>;
  uint8_t* next = out.data();

  const Record header(next, kJournalRecordLength);
  header[J::kTypeCode] = static_cast<uint8_t>(type_code);
  PutSingle(header, J::kDate, date);
  PutText(header, J::kReference, J::kReferenceWidth, reference);
  // N, 0, T, 0
  const uint32_t counts = static_cast<uint32_t>(n) | (static_cast<uint32_t>(t) << 16);
  std::memcpy(next + J::kLastIndex, &counts, sizeof counts);
  next += kJournalRecordLength;

  uint8_t mark = kFirstDistributionMark;
  for (const DistributionLine& line : lines) {
    const Record d(next, kJournalRecordLength);
    d[0] = mark++;
    PutInt16(d, J::kAccount, line.Account);
    PutInt16(d, J::kLink, line.Link);
    PutDouble(d, J::kAmount, line.Amount);
    const uint32_t zeros = 0;  // the two zero words
    std::memcpy(next + J::kAmount + 8, &zeros, sizeof zeros);
    next += kJournalRecordLength;
  }

  // The full text records in one copy each, then the rest of the text blank-padded.
  const char* chunk = text.data();
  const char* const full_end = chunk + J::kTextWidth * (text.size() / J::kTextWidth);
  for (; chunk != full_end; chunk += J::kTextWidth, next += kJournalRecordLength) {
    next[0] = 0;
    std::memcpy(next + J::kText, chunk, J::kTextWidth);
  }
  if (const size_t left = text.size() % J::kTextWidth; left != 0) {
    const Record r(next, kJournalRecordLength);
    r[0] = 0;
    PutText(r, J::kText, J::kTextWidth, std::string_view(chunk, left));
  }
  return count;
}

}  // namespace

std::vector<JournalRecord> JournalEntryRecords(int type_code, float date, std::string_view reference,
                                               std::span<const DistributionLine> lines, std::string_view text) {
  auto bytes = std::make_unique<EntryRoom>();
  const size_t count = LayOutJournalEntry(*bytes, type_code, date, reference, lines, text);
  std::vector<JournalRecord> records(count);
  for (size_t k = 0; k < count; ++k)
    std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(k * kJournalRecordLength), kJournalRecordLength,
                records[k].begin());
  return records;
}

int WriteJournalEntry(const Company& company, SecondaryStatus& s2, int type_code, float date, std::string_view reference,
                      std::span<const DistributionLine> lines, std::string_view text) {
  SetRoutine("6811 Write .J");
  // Every field is laid out before anything is written, so a value that does not fit (an
  // overflow) never leaves half an entry.
  // One room for every entry the program writes: no allocation per entry.
  static EntryRoom bytes;
  const size_t records = LayOutJournalEntry(bytes, type_code, date, reference, lines, text);

  int p = PeriodOf(std::fabs(date), s2);
  if (p == 0) throw platform::Error(kDateOutsidePeriods, "date " + std::to_string(date) + " is outside the open periods");
  if (p < 1 || p > kJournalSlots) throw platform::Error(platform::kSubscriptOutOfRange, "period " + std::to_string(p));
  // Most entries go to the file of the entry before; the rest take their slot up as
  // OpenJournal does.
  bool opened_now = false;
  if (p == g_open_slot && IsOpenCompany(company) && platform::IsOpen(kJournalFileNumber)) [[likely]] {
    SetRoutine("6801 Open .J");
  } else {
    opened_now = TakeUpSlot(company, p);
  }

  const float first = s2.JournalRecords[p] + 1;
  if (!(first >= 1 && first < 2147483647.0f)) {
    throw platform::Error(platform::kBadRecordNumber, "journal record count " + std::to_string(s2.JournalRecords[p]));
  }
  // The slot's counters are singles written with seven significant digits, which count every
  // record only up to 9,999,999: a journal that would grow beyond that is full, as a disk is,
  // and nothing of the entry is written.
  if (static_cast<double>(s2.JournalRecords[p]) + static_cast<double>(records) > kMaxJournalRecords) {
    return kJournalDiskFull;
  }
  // A file shorter than its counter has lost entries that were counted (cut or replaced
  // outside the system): appending at the counter would leave zero records counted as
  // entries before the new one. Nothing can be repaired from what is left, so it is refused
  // as damaged, before anything is written; the company's check names it.
  if (opened_now && platform::Lof(kJournalFileNumber) < (static_cast<long long>(first) - 1) * kJournalRecordLength) {
    const long long held = platform::Lof(kJournalFileNumber) / kJournalRecordLength;
    g_open_slot = 0;  // closed, so that a later entry for the slot finds it damaged again
    platform::Close(kJournalFileNumber);
    throw platform::Error(platform::kInputPastEnd, company.Journal(p) + " holds " + std::to_string(held) +
                                                       " records, fewer than the " +
                                                       std::to_string(static_cast<long long>(first) - 1) +
                                                       " its counter says: the journal is damaged");
  }
  // The entry's records go out in one write; a full disk part-way leaves the records before
  // it written, exactly as record-by-record writing would.
  try {
    platform::PutRecords(kJournalFileNumber, static_cast<long>(first),
                         std::span<const uint8_t>(bytes.data(), records * kJournalRecordLength));
  } catch (const platform::Error& e) {
    if (e.number() != platform::kDiskFull) throw;
    // The records written so far stay beyond the counters; the next entry overwrites them.
    g_written |= 1u << p;
    return kJournalDiskFull;
  }
  g_written |= 1u << p;
  const int n = static_cast<int>(lines.size()) - 1;
  const int t = static_cast<int>(records) - n - 2;
  s2.JournalUsed[p] = 1;
  s2.JournalRecords[p] += static_cast<float>(n + t + 2);
  s2.JournalLines[p] += static_cast<float>(n + 1);
  s2.JournalEntries[p] += 1;
  return 0;
}

std::vector<JournalEntry> DecodeJournal(std::span<const uint8_t> file, long records) {
  std::vector<JournalEntry> entries;
  const long available = static_cast<long>(file.size() / kJournalRecordLength);
  auto record = [&](long r) { return file.subspan(static_cast<size_t>(r - 1) * kJournalRecordLength, kJournalRecordLength); };
  long r = 1;
  while (r <= records) {
    entries.push_back(DecodeJournalEntry(record, r, records, available));
    if (!entries.back().problem.empty()) break;
  }
  return entries;
}

}  // namespace common
