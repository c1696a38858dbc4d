#pragma once
// The screen configuration (command 6): colours and mode, tried on the screen, applied to the
// communication area and the display, and kept in the screen/printer configuration file.
#include <optional>

#include "menu_driver/hub_state.h"
#include "menu_driver/screen_printer_file.h"

namespace menu_driver {

// The screen settings now in the system block.
ScreenPart CurrentScreenPart(const HubState& s);
// Applies a screen configuration: system block 3-9, the accounting block's copies, the video
// mode service, the driver's geometry.
void ApplyScreenConfiguration(HubState& s, const ScreenPart& part);
// The stored screen part when every value is one the editor could have saved: the colours
// 1..HighestColour() but 8, the background 0..7, the width 40 or 80, the mode choice 1 or 2.
// Anything else is treated as no screen configuration.
std::optional<ScreenPart> StoredScreenPart();
// At driver start: the stored screen part, applied without any message (never on a
// monochrome adapter).
void ApplyStoredScreenConfigurationSilently(HubState& s);
// The highest colour the display offers: 7 on an eight-colour display, else 15.
int HighestColour();
// Command 6.
void ScreenConfiguration(HubState& s);

}  // namespace menu_driver
