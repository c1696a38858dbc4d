#pragma once
// Leaving the system: the exit question, and the hand-over to the suite's top menu.
#include "menu_driver/hub_state.h"

namespace menu_driver {

// "Exit G/A?": 'Y' or 'N'.
char ExitQuestion(HubState& s);
// Hands over to the top menu (throws the program's end, hand_over.h) once its program file is found; returns when
// the operator chose to stay.
void LeaveSystem(HubState& s);

}  // namespace menu_driver
