#pragma once
// Keying a batch: the fields of each entry in their order, moving between entries, review,
// delete, and the batch close, until the operator leaves with END or FLUSH on an empty batch.
#include "cash_journals/till_state.h"

namespace cash_journals {

Ending RunBatchEntry(TillState& s);

}  // namespace cash_journals
