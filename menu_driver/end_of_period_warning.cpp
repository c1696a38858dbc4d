/*
 * Shows what must be done before an end-of-period command and waits for the operator to type GO or
 * press Esc. WarningText chooses the lines, and EndOfPeriodWarning places them, keeping a running
 * row so that the prompts follow a text of any length.
 */
#include "menu_driver/end_of_period_warning.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "menu_driver/company_facts.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/screen_text.h"

namespace menu_driver {

using namespace common;

namespace {

// Lines (2) to (5) of the check list, the same for every end of period.
const std::vector<std::string> kLaterChecks = {
    "(2) Posting has been performed.",
    "(3) All journals and ledgers have been printed.",
    "(4) Financial statements have been printed.",
    "(5) A backup disk has been made.",
};


// The lines of the warning text of a command.
std::vector<std::string> WarningText(int command) {
  std::vector<std::string> lines;
  // The fiscal period and the payroll commands get a full check list; the fiscal year only refers
  // to the End of Fiscal Period command.
  if (command == 41) {
    lines = {"The  End of Fiscal Period  command", "has been selected.  Before running",
             "this command,  make sure you  have", "completed  the  following   steps:", "",
             "(1) Standard entries have been entered."};
    lines.insert(lines.end(), kLaterChecks.begin(), kLaterChecks.end());
  } else if (command == 42) {
    lines = {"The  End of Fiscal Year  command  has", "been  selected.  Before this  command",
             "is  executed,  you  must  execute the", "End of Fiscal Period  command."};
  } else {
    // Any command other than 43 and 44 gets the payroll year wording here. The doubled blanks
    // bring each of the three lines to 39 characters, the width of the paragraph below.
    const char* first = command == 43 ? "The  End of Payroll Period  command has"
                        : command == 44 ? "The End of Payroll Quarter  command has"
                                        : "The End  of  Payroll  Year  command has";
    lines = {first, "been  selected.   This  command affects", "only the  payroll  ledger.   Make  sure",
             "you have completed the following steps:", "", "(1) Payroll entries for the period are complete."};
    lines.insert(lines.end(), kLaterChecks.begin(), kLaterChecks.end());
  }
  return lines;
}

}  // namespace

bool EndOfPeriodWarning(HubState& s, int command) {
  // Set before the first prompt, so it holds for GO and Esc alike.
  s.clear_screen = true;
  ClearScreen();
  UseLabelColour();
  int row = 5;
  // The period is shown only for command 41, when the company has multiple periods and an end date
  // is set. It moves the text from row 5 to row 7.
  if (command == 41 && MultiplePeriods(s) && s.status2.PeriodEnd[1] != 0) {
    UseInverse();
    PrintCentredAt(row, "Ending Fiscal Period:  " + FormatDate(s.status2.PeriodStart[1], 2) + " - " +
                            FormatDate(s.status2.PeriodEnd[1], 2));
    UseLabelColour();
    row += 2;
  }
  const std::vector<std::string> text = WarningText(command);
  const int column = PrintBlock(row, text);
  row += static_cast<int>(text.size());
  PrintAt(row, column, "To select this command, enter 'GO'");
  row += 2;
  MoveCursor(row, column);
  PrintWithInverse("Otherwise, press ", " ESC ", " ");
  // The Esc prompt takes 17 + 5 + 1 = 23 characters, so the entry field follows directly.
  const int field_column = column + 23;
  for (;;) {
    MoveCursor(row, field_column);
    UseDataColour();
    const FieldResult result = Input(FieldType::kText, 2);
    UseLabelColour();
    if (result.code == kEndResult) return false;
    if (result.code == kValueEntered && UpperCaseText(result.text) == "GO") return true;
    ShowErrorLine("Invalid Response");
    // Blanks out the two refused characters before the field is read again.
    MoveCursor(row, field_column);
    Print("  ");
  }
}

}  // namespace menu_driver
