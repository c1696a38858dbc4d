#pragma once
// The hidden diagnostics unlock of the print destination screen: the installation's access
// code, then the response code support staff compute from the date and time on the screen.
#include <string>

#include "menu_driver/hub_state.h"
#include "platform/clock.h"

namespace menu_driver {

// The date and time as the screen shows them: "MM-DD-YYYY" and "HH:MM:SS".
std::string DateShown(const platform::DateTime& t);
std::string TimeShown(const platform::DateTime& t);
// The six-digit response code of a shown date and time (docs/diagnostics-unlock.md).
std::string ResponseCode(const std::string& date_shown, const std::string& time_shown);

// True when diagnostics mode was toggled (the main menu follows); false to go back to the
// print destination screen.
bool DiagnosticsUnlock(HubState& s);

}  // namespace menu_driver
