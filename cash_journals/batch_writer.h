#pragma once
// Writing a confirmed batch: every entry to the journal batch file of its period, the last
// check or invoice number, and both status files through the status commit.
#include "cash_journals/till_state.h"

namespace cash_journals {

enum class BatchWritten {
  kBooked,     // committed: the batch counts, the status files say so
  kNotBooked,  // the disk filled before the commit point: nothing counts, the batch is intact
};

// Writes the batch of `s`. On a full disk before the commit point the journal counters, the
// last check numbers and the last invoice number are put back as they were before, the status
// files are not written, "Disk Capacity Exceeded" is shown and kNotBooked returned; the records
// already appended lie beyond the counters, where the next close writes over them (and its
// commit cuts what is left). Any other failure, and a failure after the commit point (the
// batch is then booked), reaches the error trap.
BatchWritten WriteBatch(TillState& s);

// The last check (cash disbursements) or invoice number (invoice register numbered like
// checks) the batch leaves: the number of the last entry's reference, 0 for 99999 or more.
void TakeLastNumbers(TillState& s);

}  // namespace cash_journals
