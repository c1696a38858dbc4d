#pragma once
// The old-format check: a company without its secondary status file still has its data in the
// older file format, and is handed to the conversion program (command 99).
#include "menu_driver/hub_state.h"

namespace menu_driver {

// Reads the secondary status file into the state. True when it is missing (old format); any
// other error of the file reaches the error trap.
bool IsOldFormat(HubState& s);
// The check and, for old data, the conversion screen: "GO" queues 99 alone and runs it (the
// driver hands over); Esc restarts the driver. Returns when the data are current.
void OldFormatCheck(HubState& s);

}  // namespace menu_driver
