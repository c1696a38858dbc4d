#pragma once
// The standard entries file "G-" + company + ".SJ": the company's set of recurring entries,
// without dates or entry numbers. A text file, one value a line, numbers in list style:
//
// | line(s)                  | content                                                     |
// |--------------------------|-------------------------------------------------------------|
// | 1                        | N, the index of the entry's last line; -1 ends the file     |
// | 2                        | reserved count, written as 0, ignored when read             |
// | 3                        | text flag: 1 with an explanation, 0 without                 |
// | 3 per line, N + 1 times  | account (integer), subsidiary number (integer, 0 = none),  |
// |                          | amount in cents (double)                                    |
// | 1, only with flag 1      | the explanation: its lines each followed by chr(20)         |
//
// The programs write it through file number 3 opened for output, so the new set replaces the
// old one only when the file is closed: a run that fails or is cut short keeps the old set.
// The company tool and the file-set write put a whole set in place at once.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/company.h"
#include "common/journal_file.h"
#include "common/text_source.h"

namespace common {

inline constexpr int kStandardFileNumber = 3;
inline constexpr int kStandardEndMark = -1;
// The journal writer takes at most 127 lines; a file asking for more is damaged.
inline constexpr int kMaxStandardLineIndex = 126;

// A line's Link is its subsidiary number.
struct StandardEntry {
  int N = kStandardEndMark;
  std::vector<DistributionLine> lines;  // N + 1 lines
  std::string explanation;
};

// The layout, in one place: one entry (its N is lines.size() - 1), the end line, and one
// entry read back (false at the end line). A line count no entry can have is error 9; a
// number where an integer belongs that is not one is error 6 (Overflow); a source that ends
// before the end line gives the source's error.
void PutStandardEntry(TextSink& out, std::span<const DistributionLine> lines, std::string_view explanation);
void PutStandardEndLine(TextSink& out);
bool ReadStandardEntry(TextSource& in, StandardEntry& entry);

// The whole text of a set, end line included.
std::string StandardEntriesText(std::span<const StandardEntry> entries);

// The programs' file routines, on file number 3.
// "6451 Open .SJ": a new set, replacing the old one when it is closed.
void OpenStandardEntriesForOutput(const Company& company);
// "6461 Write .SJ": appends one entry (or the end line when `lines` is empty). Returns 0, or
// kJournalDiskFull when the disk is full (the rest of the entry is skipped); other errors are
// thrown.
int WriteStandardEntry(std::span<const DistributionLine> lines, std::string_view explanation);
// "6441 Close .SJ".
void CloseStandardEntries();
// "6401 Open .SJ for input".
void OpenStandardEntriesForInput(const Company& company);
// "6411 Read .SJ": the next entry from the open file; false at the end line.
bool ReadStandardEntry(StandardEntry& entry);

}  // namespace common
