#pragma once
// The checks of the old data before anything is changed: "DetermineEndOfMonth", and the
// employees' earnings records, which must fit the record numbers the new ledger reserves.
#include "conversion/xform_state.h"

namespace conversion {

// False (after the refusal screen) when the old data is not at a clean end of month.
bool DetermineEndOfMonth(XformState& s);

// False (after the refusal screen) when the old ledger and its index are not what the older
// version writes, so that converting them would make a ledger of garbage: the sections of the
// status file must follow each other within the index, each slot must name a record of the
// ledger that no other slot names, and that record must hold the slot's key (2 x its account
// number, rising through each section) and a name of text. Then, when an old employee names
// more earnings records than the new ledger reserves after it (converted, they would overwrite
// the next account). Loads the old ledger index into the ledger index block.
bool CheckEarningsRecords(XformState& s);

// False (after the refusal screen) when the programs and the data are on one diskette drive:
// the converted files are built on a newly formatted disk in the program drive, which would
// then have to hold the data disk and the work disk at once.
bool CheckDrives(const XformState& s);

}  // namespace conversion
