#pragma once
// The screens of the run-queue checks that explain a refusal or ask for "GO".
#include <string>

#include "menu_driver/hub_state.h"

namespace menu_driver {

// The company configuration was never specified: the explanation and "No Company
// Configuration".
void ShowConfigurationNeverSpecified(HubState& s, const std::string& command_text);
// The commands whose journal has no control account: the list and "Control Account or
// Indicator Missing". False when every journal has one.
bool ShowMissingControlAccounts(HubState& s);
// Data entry after posting without an End of Fiscal Period: true for "GO", false for Esc or
// Backspace.
bool PostingCaution(HubState& s);

}  // namespace menu_driver
