/*
 * Writes and reads the set of recurring entries as a sequence of plain values closed by an end
 * mark. One pair of layout functions works on any text sink or source, and the file routines wrap
 * it with file number 3, so the format is defined once. For output the order is open, one write
 * per entry, a write with no lines for the end mark, then close.
 */
#include "common/standard_entries_file.h"

#include <cmath>

#include "common/routine.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace common {
namespace {

// A line number of the file: the programs read it into an integer and refuse a fraction.
int Whole(double v) {
  // A NaN fails the first test and an infinity the second, so the cast below always has a value
  // that fits. -32768 is refused too.
  if (v != std::floor(v) || std::fabs(v) > 32767) {
    throw platform::Error(platform::kOverflow, "a line number of the standard entries file is not an integer");
  }
  return static_cast<int>(v);
}

}  // namespace

void PutStandardEntry(TextSink& out, std::span<const DistributionLine> lines, std::string_view explanation) {
  const int flag = explanation.empty() ? 0 : 1;
  // Three lines are written as 2. An empty list would come out as -1, the end mark, so callers
  // must pass at least one line.
  out.Integer(static_cast<long>(lines.size()) - 1);
  out.Integer(0);
  out.Integer(flag);
  for (const DistributionLine& line : lines) {
    out.Integer(line.Account);
    out.Integer(line.Link);
    out.Number(line.Amount);
  }
  if (flag == 1) out.Line(explanation);
}

void PutStandardEndLine(TextSink& out) { out.Integer(kStandardEndMark); }

bool ReadStandardEntry(TextSource& in, StandardEntry& entry) {
  entry = StandardEntry{};
  entry.N = Whole(in.Number());
  if (entry.N == kStandardEndMark) return false;
  // Checked before the resize, so a damaged count cannot ask for a huge or negative number of
  // lines.
  if (entry.N < 0 || entry.N > kMaxStandardLineIndex) {
    throw platform::Error(platform::kSubscriptOutOfRange, "standard entry with line index " + std::to_string(entry.N));
  }
  in.Number();  // the reserved count
  const double flag = in.Number();
  entry.lines.resize(static_cast<size_t>(entry.N) + 1);
  for (DistributionLine& line : entry.lines) {
    line.Account = Whole(in.Number());
    line.Link = Whole(in.Number());
    line.Amount = in.Number();
  }
  // Read only when flagged; otherwise this would swallow the next entry's line index.
  if (flag > 0) entry.explanation = in.Line();
  return true;
}

std::string StandardEntriesText(std::span<const StandardEntry> entries) {
  MemorySink out;
  for (const StandardEntry& e : entries) PutStandardEntry(out, e.lines, e.explanation);
  PutStandardEndLine(out);
  return out.Text();
}

void OpenStandardEntriesForOutput(const Company& company) {
  SetRoutine("6451 Open .SJ");
  // Frees the file number first, in case an earlier use left it open.
  platform::Close(kStandardFileNumber);
  platform::Open(kStandardFileNumber, company.StandardEntries(), platform::FileMode::kOutput);
}

int WriteStandardEntry(std::span<const DistributionLine> lines, std::string_view explanation) {
  SetRoutine("6461 Write .SJ");
  FileSink out(kStandardFileNumber);
  try {
    if (lines.empty()) PutStandardEndLine(out);
    else PutStandardEntry(out, lines, explanation);
  } catch (const platform::Error& e) {
    // Only a full disk becomes a return code; the part of the entry already written is not taken
    // back.
    if (e.number() != platform::kDiskFull) throw;
    return kJournalDiskFull;
  }
  return 0;
}

void CloseStandardEntries() {
  SetRoutine("6441 Close .SJ");
  platform::Close(kStandardFileNumber);
}

void OpenStandardEntriesForInput(const Company& company) {
  SetRoutine("6401 Open .SJ for input");
  platform::Close(kStandardFileNumber);
  platform::Open(kStandardFileNumber, company.StandardEntries(), platform::FileMode::kInput);
}

bool ReadStandardEntry(StandardEntry& entry) {
  SetRoutine("6411 Read .SJ");
  FileSource in(kStandardFileNumber);
  return ReadStandardEntry(in, entry);
}

}  // namespace common
