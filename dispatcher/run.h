#pragma once
// One run of the dispatcher, from the frame's start to the next program.
#include "common/frame.h"
#include "dispatcher/state.h"

namespace dispatcher {

// What this start of the dispatcher does: dispatch the queue when the area is prepared for
// G/A (at least three blocks, the accounting-system marker and the system-started flag), the
// system start-up otherwise. Blocks above the ledger index block are released first.
common::ProgramEnd Decide(DispatcherState& state);

// The body main runs inside the frame.
common::ProgramEnd Run();

}  // namespace dispatcher
