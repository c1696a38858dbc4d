#pragma once
// The status lines under the menu: drive, company, print destination and the two dates on
// row 23; the command queue on rows 21 and 22.
#include <string>

#include "menu_driver/hub_state.h"

namespace menu_driver {

// "Screen ", "Disk   " or "Printer".
std::string PrintToText(int destination);
void DrawStatusLines(const HubState& s);

}  // namespace menu_driver
