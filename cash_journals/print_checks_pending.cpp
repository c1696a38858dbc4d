// Check printing is not part of this build yet. A close with checks to print stops before it
// writes anything and says so, so that no batch is ever booked without its checks.
#include "cash_journals/print_checks.h"
#include "common/screen.h"

namespace cash_journals {

CheckPrinting PrintChecks(const std::vector<CheckEntry>&, bool&) {
  common::ShowErrorLine("Check Printing Not Available - Batch Not Written");
  return CheckPrinting::kBackToClose;
}

}  // namespace cash_journals
