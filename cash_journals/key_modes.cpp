#include "cash_journals/key_modes.h"

#include "common/screen.h"

namespace cash_journals {

void RegisterKeyModes() {
  common::SetKeyModeTable([](int mode) {
    common::KeyModeDefinition d;
    if (mode == kPrintingKeys) {
      d.codes[1] = 'Q';
      d.codes[3] = 'S';
      d.codes[4] = 'G';
      d.hints = {{14, " ESC: END ", false}, {36, "3: STOP ", true}, {58, "4: GO ", true}};
    } else if (mode == kEntryKeys) {
      d.codes[1] = kEndCode;
      d.codes[2] = kFlushCode;
      d.codes[3] = kBatchCode;
      d.codes[4] = kReviewCode;
      d.hints = {{2, " ESC: END ", false}, {22, "2: FLUSH ", true}, {43, "3: BATCH ", true}, {65, "4: REVIEW ", true}};
    }
    return d;
  });
}

}  // namespace cash_journals
