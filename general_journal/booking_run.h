#pragma once
// A run that books several entries (standard entries, external entries). The journal writer
// counts every entry it writes in the in-memory status at once; when the run fails half-way,
// those counts must go, or a repeated run would book the same entries again behind them and a
// later save would make the failed run count. The run keeps the status as it was before and
// puts it back on failure, so what the status files say is exactly what was booked.
#include "general_journal/book_state.h"

namespace general_journal {

class BookingRun {
 public:
  explicit BookingRun(BookState& s) : s_(s), status_(s.status), status2_(s.status2) {}
  // The journal counters and the last entry number as they were when the run began.
  void Restore() {
    s_.status = status_;
    s_.status2 = status2_;
  }

 private:
  BookState& s_;
  common::PrimaryStatus status_;
  common::SecondaryStatus status2_;
};

}  // namespace general_journal
