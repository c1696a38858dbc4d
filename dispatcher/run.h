#pragma once
// One run of the dispatcher, from the frame's start to the next program.
#include "dispatcher/state.h"

namespace dispatcher {

// What this start of the dispatcher does: dispatch the queue when the area is prepared for
// G/A (at least three blocks, the accounting-system marker and the system-started flag), the
// system start-up otherwise. Blocks above the ledger index block are released first.
Outcome Decide(DispatcherState& state);

// Carries an outcome out: ChainTo, RequestLaunch, Restart or the end of the program. Never
// returns.
[[noreturn]] void Act(const Outcome& outcome);

// The body main runs inside the frame.
void Run();

}  // namespace dispatcher
