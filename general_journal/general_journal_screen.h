#pragma once
// The general journal screen (command 16), which Create Standard Entries (72.11) reuses: the
// date and entry number on row 2, up to 12 rows of lines (account, subsidiary number,
// amount) from row 4, the total, up to seven explanation lines, the confirmation, the save.
// It loops entry after entry, the date and the next entry number kept, until END or FLUSH on
// a date field, the entry number field or the first account field of an entry.
#include "general_journal/book_state.h"

namespace general_journal {

Ending RunGeneralJournal(BookState& s);

// The entry text: each explanation line followed by the character 20.
std::string ExplanationText(const GeneralJournalEntry& e);

}  // namespace general_journal
