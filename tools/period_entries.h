#pragma once
// The entries of an open period's journal batch file, as the export and the posting both read
// them: the records its counter counts, entry by entry, each with the postings it means.
#include <functional>
#include <string>

#include "common/company.h"
#include "common/journal_file.h"
#include "tools/export_accounts.h"
#include "tools/export_books.h"
#include "tools/export_postings.h"

namespace tools {

// Calls `entry` for each entry of period `period`'s journal batch file, with its transaction
// and its name for messages, and `problem` for what keeps the file (or the rest of it) from
// being read: a counter that is no count, a file missing, an entry that does not fit the
// layout. Reads nothing when the counter is 0.
void ForEachEntry(const ExportBooks& books, const AccountNames& names, int period,
                  const std::function<void(const common::JournalEntry&, const Transaction&,
                                           const std::function<std::string()>& name)>& entry,
                  const std::function<void(const std::string&)>& problem);

// "G-ACMEHW.J3".
std::string JournalShownName(const common::Company& company, int period);

}  // namespace tools
