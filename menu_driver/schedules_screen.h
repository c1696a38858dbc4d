#pragma once
// Command 73 without an option: the schedules, with today's date asked first when unset.
#include "menu_driver/hub_state.h"

namespace menu_driver {

inline constexpr int kSchedulesCommand = 73;

void SchedulesScreen(HubState& s);
bool ValidScheduleOption(int option);

}  // namespace menu_driver
