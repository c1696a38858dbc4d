#pragma once
// Driver start-up: taking over the context the communication area holds.
#include "menu_driver/hub_state.h"

namespace menu_driver {

// Runs after the common start-up of the frame, in the order the driver has always used.
void DriverInitialisation(HubState& s);

}  // namespace menu_driver
