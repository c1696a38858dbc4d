#include "general_journal/key_modes.h"

#include "common/screen.h"

namespace general_journal {

void RegisterKeyModes() {
  common::SetKeyModeTable([](int mode) {
    common::KeyModeDefinition d;
    if (mode == kEndFlushKeys) {
      d.codes[1] = kEndCode;
      d.codes[2] = kFlushCode;
      d.hints = {{23, " ESC: END ", false}, {46, "2: FLUSH ", true}};
    }
    return d;
  });
}

}  // namespace general_journal
