#pragma once
// A command number chosen in the menu: the Utilities commands carried out here, every other
// command checked and queued (or run at once).
#include <string>

#include "menu_driver/hub_state.h"

namespace menu_driver {

// The validity test: the lists of menus 0..3, and menu 4 in diagnostics mode.
bool ValidCommand(const HubState& s, int command);

// The typed text and its number as the prompt returned them.
void HandleCommand(HubState& s, const std::string& text, double number);

// The first-time checks of a company: on the drive, status file, ledger index, old format.
// False when the company is not usable (the message has been shown).
bool MakeCompanyPresent(HubState& s);

}  // namespace menu_driver
