#pragma once
// What every entry program does at its start: the command and company it runs for, the company
// configuration and the status files it works with, its start screen, and the open-period
// guard. The order of the steps and the texts are each program's own.
#include <string>
#include <string_view>

#include "common/company_config.h"
#include "common/dates.h"
#include "common/status_files.h"

namespace entry {

// From the current queue entry and the accounting block.
struct EntryContext {
  int command = 0;
  int option = 0;
  std::string company;       // six characters
  std::string as_of_text;    // "MM/DD/YY"
  std::string title_suffix;  // "(" + data drive letter + ") " + company: "(B) ACME  "
};
EntryContext ReadEntryContext();

// The company configuration. An entry program cannot check an entry without it: one that
// cannot be read is error 101.
common::CompanyConfig ReadCompanyConfig();

// The status files: .S, then .S2, then .S written back at once. A .S2 that cannot be read is
// an error (without it the program would not know where the journal batch files end and
// would write over booked entries), not a company without periods.
struct StatusAtStart {
  common::PrimaryStatus status;
  common::SecondaryStatus status2;
  common::PeriodTable periods;
};
StatusAtStart ReadStatusAtStart();

// The start screen: cleared, the title in heading colour centred on row 0, the command label
// box.
void DrawStartScreen(std::string_view title, std::string_view command_label);

// The open-period guard: when the company works with periods and none is open, shows "You
// Must First Open a New Accounting Period" and returns true; the program then ends with a
// flush.
bool RefusedWithoutOpenPeriod(const common::PeriodTable& periods);

}  // namespace entry
