/*
 * Appends confirmed journal entries to a standard entries file that stays open from
 * StartStandardEntriesSet to FinishStandardEntriesSet. The flag standard_file_open in the book
 * state joins the calls: starting sets it, finishing clears it. The end line is a record without
 * lines or text.
 */
#include "general_journal/create_standard_entries.h"

#include "common/frame.h"
#include "common/journal_file.h"
#include "common/screen.h"
#include "common/standard_entries_file.h"
#include "platform/error.h"

namespace general_journal {
namespace {

void ShowDiskFull() { common::ShowErrorLine(common::Frame().DiskWord + " Capacity Exceeded"); }

}  // namespace

void StartStandardEntriesSet(BookState& s) {
  common::OpenStandardEntriesForOutput(common::Frame().company);
  s.standard_file_open = true;
}

int AppendStandardEntry(BookState& s, const GeneralJournalEntry& e, std::string_view text) {
  const std::vector<common::DistributionLine> lines = DistributionLinesOf(e);
  const int status = common::WriteStandardEntry(lines, text);
  if (status == 0) return 0;
  ShowDiskFull();
  // Closing a file whose write failed drops what it held; the set begins again, empty.
  common::CloseStandardEntries();
  StartStandardEntriesSet(s);
  return status;
}

void FinishStandardEntriesSet(BookState& s) {
  if (!s.standard_file_open) return;
  // Cleared before the write and the close, so a second call returns at once even if the close
  // throws.
  s.standard_file_open = false;
  int status = common::WriteStandardEntry({}, "");
  try {
    common::CloseStandardEntries();
  } catch (const platform::Error& e) {
    // A full disk may show only at the close.
    if (e.number() != platform::kDiskFull) throw;
    status = common::kJournalDiskFull;
  }
  if (status != 0) ShowDiskFull();
}

}  // namespace general_journal
