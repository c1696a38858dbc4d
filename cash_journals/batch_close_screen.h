#pragma once
// The batch close: the batch's count and total, "Batch OK? (Y/N) ", the checks, and the writing.
#include "cash_journals/till_state.h"

namespace cash_journals {

enum class CloseResult {
  kEmpty,      // "Batch Is Empty": entry goes on where it was
  kBackToEntry,  // "N" or Backspace: entry goes on at the current entry
  kBooked,     // written; a new empty batch has started
  kNotBooked,  // the disk filled before the batch was booked: the batch is kept
};

// Runs the close from BATCH (F3).
CloseResult CloseBatch(TillState& s);

// A new empty batch: no entries, totals 0, the date blank, the next check or invoice number
// proposed from the status files.
void StartNewBatch(TillState& s);

}  // namespace cash_journals
