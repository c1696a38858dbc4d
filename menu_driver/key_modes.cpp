/*
 * InstallKeyMap registers a function that builds the key table for a requested mode, then selects
 * the menu mode; the key codes are the same in both modes, only the hints differ.
 */
#include "menu_driver/key_modes.h"

#include "common/screen.h"

namespace menu_driver {

void InstallKeyMap() {
  common::SetKeyModeTable([](int mode) {
    common::KeyModeDefinition d;
    d.codes[1] = kEndCode;          // Escape, F1
    d.codes[3] = kNoneCode;         // F3
    d.codes[4] = kF4Code;           // F4
    d.codes[10] = kEraseQueueCode;  // F10
    if (mode == kOptionScreenKeys) d.hints = {{20, " ESC: END ", false}, {43, "10: ERASE QUEUE ", true}};
    return d;
  });
  common::SetKeyMode(kMenuKeys);
}

}  // namespace menu_driver
