#include "menu_driver/key_modes.h"

#include "common/screen.h"

namespace menu_driver {

void InstallKeyMap() {
  common::SetKeyModeTable([](int mode) {
    common::KeyModeDefinition d;
    d.codes[1] = 1;   // Escape, F1: 4
    d.codes[3] = 3;   // F3: 6
    d.codes[4] = 4;   // F4: 7
    d.codes[10] = 2;  // F10: 5
    if (mode == kOptionScreenKeys) d.hints = {{20, " ESC: END ", false}, {43, "10: ERASE QUEUE ", true}};
    return d;
  });
  common::SetKeyMode(kMenuKeys);
}

}  // namespace menu_driver
