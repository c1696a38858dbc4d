/*
 * Writes journal entries and commits the status that counts them, undoing the counts when a
 * booking fails. The constructor copies both statuses, Write and Commit change the caller's own
 * objects, and Restore puts the copies back. One Booking serves one commit, since the copies are
 * not renewed after a success.
 */
#include "entry/booking.h"

#include "common/frame.h"
#include "common/screen.h"
#include "platform/error.h"

namespace entry {

std::string DiskFullMessage() { return common::Frame().DiskWord + " Capacity Exceeded"; }

Booking::Booking(common::PrimaryStatus& status, common::SecondaryStatus& status2)
    : company_(common::Frame().company), status_(status), status2_(status2), status_before_(status), status2_before_(status2) {}

bool Booking::Write(const EntryToBook& e) { return Write(e.type_code, e.date, e.reference, e.lines, e.text); }

bool Booking::Write(int type_code, float date, std::string_view reference,
                    std::span<const common::DistributionLine> lines, std::string_view text) {
  const int status = common::WriteJournalEntry(company_, status2_, type_code, date, reference, lines, text);
  if (status == common::kJournalDiskFull) {
    common::CloseJournal();
    Restore();
    common::ShowErrorLine(DiskFullMessage());
    return false;
  }
  if (status != 0) throw platform::Error(common::kJournalDiskFull, "journal writer status " + std::to_string(status));
  return true;
}

void Booking::Abandon() {
  common::CloseJournal();
  Restore();
}

bool Booking::Commit(const common::StatusCommitExtras& extras) {
  // Starts as not reached, so a failure in CloseJournal is handled as one before the commit point.
  common::CommitPoint reached = common::CommitPoint::kNotReached;
  try {
    common::CloseJournal();
    common::CommitStatus(company_, status_, status2_, extras, &reached);
    return true;
  } catch (const platform::Error& e) {
    // Past this point the counts must stay, so Restore is skipped and the error goes on after the
    // message.
    if (reached == common::CommitPoint::kPassed) {
      common::ShowErrorLine(kBookedMessage);
      throw;
    }
    Restore();  // the journal is closed: CloseJournal closes every file even when one fails
    if (e.number() != platform::kDiskFull) throw;
    common::ShowErrorLine(DiskFullMessage());
    return false;
  }
}

// Goes back to the state at construction, so the counts of every entry written through this
// booking go, not just those of the last.
void Booking::Restore() {
  status_ = status_before_;
  status2_ = status2_before_;
}

bool SaveEntry(common::PrimaryStatus& status, common::SecondaryStatus& status2, const EntryToBook& entry,
               const std::function<void(common::PrimaryStatus&)>& note) {
  Booking booking(status, status2);
  if (!booking.Write(entry)) return false;
  // Runs between Write and Commit: what it records is committed with the entry, and Restore undoes
  // it if the commit fails early.
  note(status);
  return booking.Commit();
}

}  // namespace entry
