#pragma once
// Check printing at the batch close, after "Batch OK?" was answered "Y" and before anything
// of the batch is written: the title screen, the alignment dialogue with its sample check,
// one check form for every entry that gets a check, and the question whether the checks came
// out of the printer right.
#include <functional>
#include <vector>

#include "cash_journals/check_entry.h"

namespace cash_journals {

enum class CheckPrinting {
  kPrinted,      // the operator confirmed the checks (or chose not to print them again): write the batch
  kBackToClose,  // Backspace in the alignment dialogue: back to the batch-close screen, nothing written
};

// `batch` holds every entry of the batch in order; those whose first address line starts with
// "#" get no check. `checks_printed` tells that this batch's checks were already printed and
// confirmed by an earlier close that then failed: the operator is asked
// "Checks Already Printed - Print Again? (Y/N) " (default "N"), and "N" returns kPrinted at
// once. PrintChecks sets it when the operator confirms; the caller clears it when a new batch
// starts. `draw_title` draws the program's title row, which a report on the screen scrolls
// away. The dialogues show no key hints: they take no function key. `record_checks` is called
// before the first check of every run that goes elsewhere than the screen, to record durably
// which checks are about to print.
CheckPrinting PrintChecks(const std::vector<CheckEntry>& batch, bool& checks_printed,
                          std::function<void()> draw_title = {}, const std::function<void()>& record_checks = {});

}  // namespace cash_journals
