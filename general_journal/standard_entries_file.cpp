/*
 * Writes and reads the company's recurring journal entries as a sequential text file. Both
 * directions use the same file number, so only one of them can be in progress at a time. A writer
 * opens for output, calls WriteStandardEntry for each entry and once more with the end mark, then
 * closes; a reader opens for input and calls ReadStandardEntry until it returns false. The reader
 * takes the values in exactly the order the writer puts them out, so a change to one needs the
 * same change in the other.
 */
#include "general_journal/standard_entries_file.h"

#include <cmath>

#include "common/frame.h"
#include "common/journal_file.h"
#include "common/routine.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace general_journal {
namespace {

std::string FileName() { return common::CompanyFile(".SJ"); }

}  // namespace

void OpenStandardEntriesForOutput() {
  common::SetRoutine("6451 Open .SJ");
  platform::Close(kStandardFileNumber);
  platform::Open(kStandardFileNumber, FileName(), platform::FileMode::kOutput);
}

int WriteStandardEntry(int N, std::span<const JournalLine> lines, std::string_view explanation) {
  common::SetRoutine("6461 Write .SJ");
  const int f = kStandardFileNumber;
  try {
    platform::PrintInteger(f, N);
    // The end mark stands alone: no count, flag or lines follow it.
    if (N == kStandardEndMark) return 0;
    const int flag = explanation.empty() ? 0 : 1;
    platform::PrintInteger(f, 0);
    platform::PrintInteger(f, flag);
    // N is an index, not a count: N = 2 writes three lines, so `lines` must hold at least N + 1.
    for (int i = 0; i <= N; ++i) {
      platform::PrintInteger(f, lines[i].account);
      platform::PrintInteger(f, lines[i].subsidiary);
      platform::PrintDouble(f, lines[i].amount);
    }
    if (flag == 1) platform::WriteLine(f, explanation);
  } catch (const platform::Error& e) {
    if (e.number() != platform::kDiskFull) throw;
    return common::kJournalDiskFull;
  }
  return 0;
}

void CloseStandardEntries() {
  common::SetRoutine("6441 Close .SJ");
  platform::Close(kStandardFileNumber);
}

void OpenStandardEntriesForInput() {
  common::SetRoutine("6401 Open .SJ for input");
  platform::Close(kStandardFileNumber);
  platform::Open(kStandardFileNumber, FileName(), platform::FileMode::kInput);
}

bool ReadStandardEntry(StandardEntry& entry) {
  common::SetRoutine("6411 Read .SJ");
  const int f = kStandardFileNumber;
  // Refuses 2.5 or 40000 before the cast to int could alter them.
  auto whole = [](double v) {
    if (v != std::floor(v) || std::fabs(v) > 32767) throw platform::Error(platform::kOverflow, "a line number of the standard entries file is not an integer");
    return static_cast<int>(v);
  };
  // Clears what an earlier call left, such as its explanation.
  entry = StandardEntry{};
  entry.N = whole(platform::ReadNumber(f));
  if (entry.N == kStandardEndMark) return false;
  if (entry.N < 0 || entry.N > kMaxStandardLineIndex) {
    throw platform::Error(platform::kSubscriptOutOfRange, "standard entry with line index " + std::to_string(entry.N));
  }
  platform::ReadNumber(f);  // the reserved count
  const double flag = platform::ReadNumber(f);
  entry.lines.resize(static_cast<size_t>(entry.N) + 1);
  for (JournalLine& line : entry.lines) {
    line.account = whole(platform::ReadNumber(f));
    line.subsidiary = whole(platform::ReadNumber(f));
    line.amount = platform::ReadNumber(f);
  }
  if (flag > 0) entry.explanation = platform::ReadLine(f);
  return true;
}

}  // namespace general_journal
