#pragma once
// The end-of-period guard: End of Fiscal Period and End of Fiscal Year are refused while the
// company's journals say the step before them has not been done.
#include "common/status_files.h"

namespace dispatcher {

enum class GuardVerdict {
  kAllowed,
  kUnpostedEntries,  // screen A: journal entries have been made but not posted
  kPeriodNotEnded,   // screen B: End of Fiscal Period has not been done since posting
};

// 41 is refused while PeriodState is 1 or the first period's journal holds entries not
// posted; 42 while PeriodState is not 0, or when several periods are open and the first one
// ends on or before the date posted through. 43, 44 and 45 are not checked.
GuardVerdict JudgeEndOfPeriod(int command, const common::PrimaryStatus& status,
                              const common::SecondaryStatus& status2);

// Screen A or B and its message line (which waits for a key).
void ShowGuardRefusal(GuardVerdict verdict);

// Reads the company's two status files and judges `command`; on a refusal shows its screen
// and abandons the rest of the queue (the first waiting entry's command number becomes 0).
// Returns true when the command was refused: the dispatcher then restarts, drops it, finds the
// queue empty and returns to the menu driver.
bool RefuseEndOfPeriod(int command);

}  // namespace dispatcher
