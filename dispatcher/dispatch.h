#pragma once
// One dispatch: drop the command just carried out from the head of the queue, show the next
// one and the rest of the queue, guard the end-of-period commands, make room for the ledger
// index and go on to the next program (the menu driver when the queue is empty).
#include "common/frame.h"
#include "dispatcher/state.h"

namespace dispatcher {

// The queue shift: offsets 63-104 copied over 60-101 in ascending order, then 0 into offset
// 103, the command number of the last waiting entry (its flags and sub-number stay).
void ShiftQueue();

// The title and waiting-entry rows; for the current command also the next program code and
// the guard. Returns false when the guard refused the command.
bool ShowQueue(DispatcherState& state);

// The ledger index block: while the index state byte is 0, blocks above 3 are released and a
// block of 4 x capacity + 4 bytes is added.
void PrepareLedgerIndexBlock();

common::ProgramEnd Dispatch(DispatcherState& state);

}  // namespace dispatcher
