#pragma once
// The warning before printing: where the output goes, and what to do about the paper or an
// existing report file.
#include "menu_driver/hub_state.h"

namespace menu_driver {

// True to go on; false when the operator pressed Esc or Backspace.
bool PrintingWarning(HubState& s);

}  // namespace menu_driver
