#pragma once
// The warning before an end-of-period command (41-45): the steps to have done first, and "GO".
#include "menu_driver/hub_state.h"

namespace menu_driver {

// True when the operator typed "GO"; false on Esc.
bool EndOfPeriodWarning(HubState& s, int command);

}  // namespace menu_driver
