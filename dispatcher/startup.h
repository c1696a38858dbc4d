#pragma once
// The system start-up: preparing the communication area for G/A when the top menu starts the
// dispatcher, then asking the resident loader to start the menu driver.
#include "common/frame.h"
#include "dispatcher/state.h"

namespace dispatcher {

// The file the resident loader is asked to start, a fixed name.
inline constexpr const char* kMenuDriverFile = "Q01HUB.EXE";
// Bytes beside block 1 and the ledger index in the hand-over's word 1: blocks 2 and 3 and the
// block table.
inline constexpr int kHandOverFixedBytes = 10 + 263 + 14;

// Statement numbers the error report gives for the start-up's failures.
inline constexpr int kReadConfigLine = 1300;      // reading the system configuration file
inline constexpr int kConfigNumbersLine = 1310;   // a number of it that does not fit
inline constexpr int kBlockTableLine = 1600;      // a block table without the system block

// Every step in its order; ends with the hand-over request (kLaunch) or, with too little
// memory, kEnd. Errors (a missing or short configuration file, a number that does not fit)
// reach the error trap.
common::ProgramEnd SystemStartUp(DispatcherState& state);

// Word 1 of the hand-over: system block byte 0 + 4 x capacity + 10 + 263 + 14.
int HandOverBytes(int capacity);

}  // namespace dispatcher
