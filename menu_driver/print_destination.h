#pragma once
// Command 5: where reports go (screen, printer, disk report file), and for the printer its
// configuration. The hidden diagnostics unlock starts from here.
#include "menu_driver/hub_state.h"

namespace menu_driver {

void SelectPrinter(HubState& s);

}  // namespace menu_driver
