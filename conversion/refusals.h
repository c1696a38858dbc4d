#pragma once
// The checks of the old data before anything is changed: "DetermineEndOfMonth", and the
// employees' earnings records, which must fit the record numbers the new ledger reserves.
#include "conversion/xform_state.h"

namespace conversion {

// False (after the refusal screen) when the old data is not at a clean end of month.
bool DetermineEndOfMonth(XformState& s);

// False (after the refusal screen) when an old employee names more earnings records than the
// new ledger reserves after it: converted, they would overwrite the next account. Loads the old
// ledger index into the ledger index block to find the employees.
bool CheckEarningsRecords(XformState& s);

}  // namespace conversion
