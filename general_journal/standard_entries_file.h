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
// The file is written through file number 3 opened for output, so the new set replaces the
// old one only when the file is closed: a run that fails or is cut short keeps the old set.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "general_journal/book_state.h"

namespace general_journal {

inline constexpr int kStandardFileNumber = 3;
inline constexpr int kStandardEndMark = -1;
// The journal writer takes at most 127 lines; a file asking for more is damaged.
inline constexpr int kMaxStandardLineIndex = 126;

struct StandardEntry {
  int N = kStandardEndMark;
  std::vector<JournalLine> lines;  // N + 1 lines
  std::string explanation;
};

// "6451 Open .SJ": a new set, replacing the old one when it is closed.
void OpenStandardEntriesForOutput();
// "6461 Write .SJ": appends one entry (or the end line when N is -1). Returns 0, or 101 when
// the disk is full (the rest of the entry is skipped); other errors reach the error trap.
int WriteStandardEntry(int N, std::span<const JournalLine> lines, std::string_view explanation);
// "6441 Close .SJ".
void CloseStandardEntries();
// "6401 Open .SJ for input".
void OpenStandardEntriesForInput();
// "6411 Read .SJ": the next entry; false at the end line. A file without its end line, or
// with a line count no entry can have (error 9), reaches the error trap.
bool ReadStandardEntry(StandardEntry& entry);

}  // namespace general_journal
