#include "cash_journals/batch_writer.h"

#include "cash_journals/batch_journal.h"
#include "cash_journals/journals.h"
#include "cash_journals/references.h"
#include "common/checkbooks.h"
#include "common/frame.h"
#include "common/journal_file.h"
#include "common/screen.h"
#include "common/status_files.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/faults.h"

namespace cash_journals {
namespace {

// After a failure the journal file is let go whatever state it is in.
void LetGoOfJournal() {
  try {
    common::CloseJournal();
  } catch (const platform::Error&) {
  }
  try {
    if (platform::IsOpen(common::kJournalFileNumber)) platform::Close(common::kJournalFileNumber);
  } catch (const platform::Error&) {
  }
}

}  // namespace

void TakeLastNumbers(TillState& s) {
  if (s.batch.Empty()) return;
  const float last = LastNumberOf(s.batch.entries[static_cast<size_t>(s.batch.last)].reference);
  if (s.setup.command == kCashDisbursements && s.setup.checkbook >= 1 && s.setup.checkbook <= common::kMaxCheckbooks) {
    s.status2.LastCheck[static_cast<size_t>(s.setup.checkbook)] = last;
  } else if (s.setup.command == kInvoiceRegister && s.setup.invoice_numbering == kNumbered) {
    s.status.StatusValue[common::kLastInvoiceNumber] = last;
  }
}

BatchWritten WriteBatch(TillState& s) {
  const common::PrimaryStatus status_before = s.status;
  const common::SecondaryStatus status2_before = s.status2;
  const auto not_booked = [&] {
    LetGoOfJournal();
    s.status = status_before;
    s.status2 = status2_before;
    common::ShowErrorLine(common::Frame().DiskWord + " Capacity Exceeded");
    return BatchWritten::kNotBooked;
  };

  try {
    bool first = true;
    for (int i = 0; i <= s.batch.last; ++i) {
      const auto j = JournalEntryOf(s.setup, s.batch, i, first);
      if (!j) continue;
      first = false;
      if (common::WriteJournalEntry(s.status2, j->type_code, j->date, j->reference, j->lines, j->text) ==
          common::kJournalDiskFull) {
        return not_booked();
      }
      platform::CrashPoint("batch-entry-written");
    }
    common::CloseJournal();
    TakeLastNumbers(s);
    common::CommitStatus(s.status, s.status2);
  } catch (const platform::Error& e) {
    // A redo file on the disk means the commit point was passed: the batch is booked, and the
    // next reader of the status files completes what is left.
    if (e.number() != platform::kDiskFull || platform::FileExists(common::StatusCommitFile())) throw;
    return not_booked();
  }
  return BatchWritten::kBooked;
}

}  // namespace cash_journals
