#include "entry/booking.h"

#include "common/frame.h"
#include "common/screen.h"
#include "platform/error.h"

namespace entry {

std::string DiskFullMessage() { return common::Frame().DiskWord + " Capacity Exceeded"; }

Booking::Booking(common::PrimaryStatus& status, common::SecondaryStatus& status2)
    : status_(status), status2_(status2), status_before_(status), status2_before_(status2) {}

bool Booking::Write(const EntryToBook& e) { return Write(e.type_code, e.date, e.reference, e.lines, e.text); }

bool Booking::Write(int type_code, float date, std::string_view reference,
                    std::span<const common::DistributionLine> lines, std::string_view text) {
  const int status = common::WriteJournalEntry(status2_, type_code, date, reference, lines, text);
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

void Booking::Commit(const common::StatusCommitExtras& extras) {
  common::CloseJournal();
  common::CommitStatus(status_, status2_, extras);
}

bool Booking::CommitUnlessDiskFull(const common::StatusCommitExtras& extras) {
  bool closed = true;
  try {
    common::CloseJournal();
  } catch (const platform::Error& e) {
    // Closing the journal makes it durable: a full disk there is before the commit point too.
    if (e.number() != platform::kDiskFull) throw;
    closed = false;
  }
  if (closed && common::CommitStatusUnlessDiskFull(status_, status2_, extras)) return true;
  Abandon();
  common::ShowErrorLine(DiskFullMessage());
  return false;
}

void Booking::Restore() {
  status_ = status_before_;
  status2_ = status2_before_;
}

bool SaveEntry(common::PrimaryStatus& status, common::SecondaryStatus& status2, const EntryToBook& entry,
               const std::function<void(common::PrimaryStatus&)>& note) {
  Booking booking(status, status2);
  if (!booking.Write(entry)) return false;
  note(status);
  booking.Commit();
  return true;
}

}  // namespace entry
