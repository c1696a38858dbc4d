#pragma once
// Booking entries: writing them to the journal batch files of their periods and committing the
// status files that count them. A booking is one entry (a general journal entry, a cash
// register day) or a run of them (a batch, the standard entries, an import).
//
// The journal writer counts every entry it writes in the in-memory status at once. When a
// booking fails half-way those counts must go, or a repeated booking would write the same
// entries again behind them and a later commit would count the failed one. So a booking keeps
// the status as it was when it began and puts it back on failure: what the status files say
// is exactly what was booked.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/journal_file.h"
#include "common/status_files.h"

namespace entry {

// "Disk Capacity Exceeded", with the frame's word for the disk.
std::string DiskFullMessage();
// What the error line says before the error trap when the status files could not be finished
// after the commit point: the entries are booked and must not be keyed again.
inline constexpr const char* kBookedMessage = "Booked - Do Not Enter Again";

// One entry for the journal batch writer.
struct EntryToBook {
  int type_code = 0;
  float date = 0;            // YYMMDD; negative for the first entry of a cash journal batch
  std::string reference;     // up to 8 characters
  std::vector<common::DistributionLine> lines;
  std::string text;
};

// A booking writes the files of the frame's company, as it was when the booking began.
class Booking {
 public:
  Booking(common::PrimaryStatus& status, common::SecondaryStatus& status2);

  // Writes one entry. On a full disk: the journal is closed, the status is put back, the
  // disk-full message is shown and false is returned. Any other status of the writer is an
  // error (thrown).
  bool Write(const EntryToBook& entry);
  bool Write(int type_code, float date, std::string_view reference, std::span<const common::DistributionLine> lines,
             std::string_view text);
  // Stops without booking: the journal is closed and the status put back.
  void Abandon();
  // Closes the journal and commits both status files, with the counters of the written
  // entries and whatever the caller noted in the status, as one unit. True when booked.
  //
  // A full disk before the commit point is a full disk as during Write: the status is put
  // back, the disk-full message is shown and false is returned; nothing is booked. Once the
  // commit point is passed the entries are booked whatever fails after it: the error line
  // says so (kBookedMessage) and the error goes on to the error trap; the next status read
  // finishes the commit, as soon as the disk has room. Every other failure is thrown, the
  // status put back when it came before the commit point.
  bool Commit(const common::StatusCommitExtras& extras = {});

 private:
  void Restore();

  const common::Company company_;
  common::PrimaryStatus& status_;
  common::SecondaryStatus& status2_;
  common::PrimaryStatus status_before_;
  common::SecondaryStatus status2_before_;
};

// The save of one entry: Write, then `note` records it in the status (the last entry number,
// the last date), then Commit. False, with nothing counted, when the disk was full.
bool SaveEntry(common::PrimaryStatus& status, common::SecondaryStatus& status2, const EntryToBook& entry,
               const std::function<void(common::PrimaryStatus&)>& note);

}  // namespace entry
