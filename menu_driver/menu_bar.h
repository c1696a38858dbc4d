#pragma once
// The main menu: the menu bar, the current pull-down, the status lines and the command
// prompt; and the driver's whole run.
#include "common/frame.h"
#include "menu_driver/hub_state.h"

namespace menu_driver {

// The full menu screen: the bar, the status lines, the current pull-down and its highlight.
void DrawFullMenu(HubState& s);
// The next pull-down to the left (-1) or right (+1), the Diagnostics menu only in diagnostics
// mode.
int NextPullDown(int current, int direction, bool diagnostics);
// The main menu loop; leaves by a hand-over (hand_over.h), or returns on a damaged pull-down.
void MainMenuLoop(HubState& s);

// The program: start-up, then the menu until the driver hands over; returns the hand-over.
common::ProgramEnd Run();

}  // namespace menu_driver
