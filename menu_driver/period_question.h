#pragma once
// The accounting period of a print or posting command (21-27, 31-38).
#include "menu_driver/hub_state.h"

namespace menu_driver {

// The period for the queue entry: 1 by default; 1..4 or 15 (all periods) from the period list
// when the company works with several open periods. -1 when the operator pressed Esc.
int AskPeriod(HubState& s, int command);

}  // namespace menu_driver
