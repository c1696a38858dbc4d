#pragma once
// Create Standard Entries (72.11): the general journal screen types the new set; each confirmed
// entry is appended to the standard entries file, and the end line is written when the operator
// ends the screen. The status files are not touched.
#include <string_view>

#include "general_journal/book_state.h"

namespace general_journal {

// At program start: the new set is begun ("6451 Open .SJ").
void StartStandardEntriesSet(BookState& s);
// Appends the confirmed entry. On a full disk shows "Disk Capacity Exceeded", begins the set
// anew (every entry typed so far in this run is lost) and returns 101; else 0.
int AppendStandardEntry(BookState& s, const GeneralJournalEntry& e, std::string_view text);
// When the screen ends: the end line, and the file closed, which makes the new set the
// company's. On a full disk at this point the message is shown and the old set stays.
void FinishStandardEntriesSet(BookState& s);

}  // namespace general_journal
