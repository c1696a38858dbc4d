#pragma once
// The check that the data drive really holds the chosen company, and its screen.
#include "menu_driver/hub_state.h"

namespace menu_driver {

// Reads the company configuration; 0 and the company-verified flag set when it can be read,
// else the "does not contain valid G/A data" screen is shown and 101 returned.
int CheckCompanyOnDrive(HubState& s);
// A conversion of the selected company that was interrupted is completed (or undone) once the
// session holds the company and before any file of it but the configuration is read: until
// then its files may be half old and half new. True when there was one.
bool CompleteInterruptedConversion();
// The screen and the message "Incorrect Data Disk".
void ShowCompanyNotOnDrive(HubState& s);

}  // namespace menu_driver
