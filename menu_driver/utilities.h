#pragma once
// The Utilities commands 1-6, carried out inside the driver.
#include "menu_driver/hub_state.h"

namespace menu_driver {

void UtilitiesCommand(HubState& s, int command);

// Command 3: queuing on or off, saved into line 30 of the system configuration file.
void ToggleQueue(HubState& s);

}  // namespace menu_driver
