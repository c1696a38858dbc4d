/*
 * Stops work on a company whose data are in the old format until they are converted. IsOldFormat
 * decides this by whether the secondary status file exists, and loads that file into the state
 * when it does. OldFormatCheck then returns at once for current data, or else shows the
 * instructions and waits for GO or Escape.
 */
#include "menu_driver/old_format_check.h"

#include "common/input.h"
#include "common/screen.h"
#include "common/status_files.h"
#include "common/text_format.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/hand_over.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/run_queue.h"
#include "menu_driver/screen_text.h"
#include "menu_driver/selected_company.h"
#include "platform/error.h"

namespace menu_driver {

using namespace common;

bool IsOldFormat(HubState& s) {
  // Cleared first so that no values from an earlier read remain when the file is missing.
  s.status2 = SecondaryStatus{};
  const int error = ReadStatus2(SelectedCompany(), s.status2);
  if (error == platform::kFileNotFound) return true;
  // An unreadable file is no proof of old data, so it must not lead to the conversion.
  if (error != 0) throw platform::Error(error, "secondary status file unreadable");
  return false;
}

void OldFormatCheck(HubState& s) {
  if (!IsOldFormat(s)) return;
  const std::string letter(1, SelectedCompany().drive);
  s.clear_screen = true;
  ClearScreen();
  UseLabelColour();
  PrintCentredAt(6, "The data in drive " + letter + " is an old data format.");
  PrintLinesAt(8, 11,
               {"In order to  continue  operation  of  the system, you  must",
                "convert the data files to a format readable by  the system.",
                "Before the conversion can be run you must do the following:", "",
                "1.  Make sure you have run the End-of-Month command",
                "    for data currently in drive " + letter + ".",
                "2.  If you are running on a floppy drive system, format",
                "    a diskette to be used as work diskette during the", "    data conversion.",
                "3.  Backup the current data.", ""});
  MoveCursor(19, 11);
  PrintWithInverse("If you have performed the above steps, enter ", " GO ", " to continue,");
  MoveCursor(20, 11);
  PrintWithInverse("Otherwise, press ", " ESC ", ".");
  for (;;) {
    MoveCursor(20, 33);
    UseDataColour();
    const FieldResult result = Input(FieldType::kText, 2);
    UseLabelColour();
    if (result.code == kEndResult) StartAgain();
    // Lower-case "go" counts too. Any other entry is blanked and the field read again.
    if (result.code == kValueEntered && UpperCaseText(result.text) == "GO") break;
    MoveCursor(20, 33);
    Print("  ");
  }
  // Whatever was queued before is dropped, so the conversion is the only command RunQueue finds.
  EmptyQueue(s);
  AppendToQueue(s, "99", 0);
  RunQueue(s);
}

}  // namespace menu_driver
