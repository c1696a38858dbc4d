#pragma once
// The printer configuration: retrieved from the program disk or edited setting by setting in
// the order of the area header's printer-settings layout, and saved there.
#include <string>

#include "menu_driver/hub_state.h"
#include "menu_driver/printer_settings.h"

namespace menu_driver {

// True when done (the main menu follows); false to go back to the print destination screen.
bool PrinterConfiguration(HubState& s);

// The control characters typed as "27,15": "" when the text is accepted (`p` changed), else
// the message. "NONE" (after upper-casing) means none; at most five values are taken.
std::string ReadControlCharacters(const std::string& typed, PrinterSettings& p);
// The text the editor shows for the codes: "27,15", or empty for none.
std::string ControlCharacterText(const PrinterSettings& p);

}  // namespace menu_driver
