#pragma once
// The checkbook list of commands 11, 12, 21 and 22.
#include "menu_driver/hub_state.h"

namespace menu_driver {

void CheckbookScreen(HubState& s, int command, int period);
inline constexpr int kAllCheckbooks = 99;

// 1..number of checkbooks, and 99 for the print commands 21 and 22.
bool ValidCheckbookOption(const HubState& s, int command, int option);

}  // namespace menu_driver
