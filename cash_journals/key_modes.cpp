/*
 * Builds the key tables for report printing and for entry, passes both to the screen layer in a
 * single call, then gives report output the number of the printing table.
 */
#include "cash_journals/key_modes.h"

#include "common/report_output.h"
#include "entry/key_modes.h"

namespace cash_journals {

void RegisterKeyModes() {
  entry::EntryKeyMode printing;
  printing.mode = kPrintingKeys;
  printing.keys = {{1, common::report::kEndKeyCode}, {3, common::report::kStopKeyCode}, {4, common::report::kGoKeyCode}};
  printing.hints = {{14, " ESC: END ", false}, {36, "3: STOP ", true}, {58, "4: GO ", true}};
  entry::EntryKeyMode keying = entry::EndFlushMode(kEntryKeys, 2, 22);
  // BATCH and REVIEW join the END and FLUSH keys already in this table.
  keying.keys.push_back({3, kBatchCode});
  keying.keys.push_back({4, kReviewCode});
  keying.hints.push_back({43, "3: BATCH ", true});
  keying.hints.push_back({65, "4: REVIEW ", true});
  entry::RegisterKeyModes({printing, keying});
  common::report::UsePrintingKeyMode(kPrintingKeys);
}

}  // namespace cash_journals
