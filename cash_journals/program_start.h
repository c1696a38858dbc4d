#pragma once
// The start of the program (status files, ledger, payee addresses, configuration, checkbook
// or pre-set accounts, the open-period rule) and the way it ends.
#include <string>

#include "common/frame.h"
#include "cash_journals/till_state.h"

namespace cash_journals {

// Start and batch entry: runs until the operator leaves with END or FLUSH.
Ending RunCommand(TillState& s);

// Closes the ledger and the payee address file, as the program does before it leaves.
void CloseFiles(TillState& s);

// The body of Q01TILL.
common::ProgramEnd Run();

}  // namespace cash_journals
