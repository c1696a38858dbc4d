/*
 * Books a batch in two stages: every entry is written through one booking object, then the last
 * numbers are set in the status records and the booking is committed. A failed write returns at
 * once, before those numbers are touched.
 */
#include "cash_journals/batch_writer.h"

#include "cash_journals/batch_journal.h"
#include "cash_journals/journals.h"
#include "cash_journals/references.h"
#include "common/checkbooks.h"
#include "common/journal_file.h"
#include "common/screen.h"
#include "common/status_files.h"
#include "entry/booking.h"
#include "platform/faults.h"

namespace cash_journals {

void TakeLastNumbers(TillState& s) {
  if (s.batch.Empty()) return;
  const float last = LastNumberOf(s.batch.entries[static_cast<size_t>(s.batch.last)].reference);
  // The checkbook number is used as an array index, so its range is tested first.
  if (s.setup.command == kCashDisbursements && s.setup.checkbook >= 1 && s.setup.checkbook <= common::kMaxCheckbooks) {
    s.status2.LastCheck[static_cast<size_t>(s.setup.checkbook)] = last;
  } else if (s.setup.command == kInvoiceRegister && s.setup.invoice_numbering == kNumbered) {
    s.status.StatusValue[common::kLastInvoiceNumber] = last;
  }
}

BatchWritten WriteBatch(TillState& s) {
  entry::Booking booking(s.status, s.status2);
  bool first = true;
  for (int i = 0; i <= s.batch.last; ++i) {
    const auto j = JournalEntryOf(s.setup, s.batch, i, first);
    if (!j) continue;
    // Cleared only after the skip above, so an entry without lines does not use up the batch's
    // first mark.
    first = false;
    if (!booking.Write(j->type_code, j->date, j->reference, j->lines, j->text)) return BatchWritten::kNotBooked;
    platform::CrashPoint("batch-entry-written");
  }
  // Must come before the commit, which writes the status records out.
  TakeLastNumbers(s);
  return booking.Commit() ? BatchWritten::kBooked : BatchWritten::kNotBooked;
}

}  // namespace cash_journals
