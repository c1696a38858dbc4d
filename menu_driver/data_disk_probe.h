#pragma once
// The data disk write test before commands that write company files: a file "Xyz" created on
// the data drive, closed and deleted.
#include "menu_driver/hub_state.h"

namespace menu_driver {

// True when the commands may run (a nearly full disk only warns); false after the message.
bool DataDiskWriteTest(HubState& s);

}  // namespace menu_driver
