#pragma once
// The batch as check printing sees it.
#include <vector>

#include "cash_journals/check_entry.h"
#include "cash_journals/till_state.h"

namespace cash_journals {

// Every entry of the batch in order, with its stubs and its lines (the account names from the
// ledger).
std::vector<CheckEntry> ChecksOf(const TillState& s);

// How many entries of the batch get a check.
int ChecksToPrint(const TillState& s);

}  // namespace cash_journals
