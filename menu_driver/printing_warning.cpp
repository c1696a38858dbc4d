/*
 * Holds up a queue that prints until the operator confirms where the output goes. PrintingWarning
 * scans the queued commands, returns true at once when none of them prints, and otherwise draws a
 * caution screen whose lower half depends on the destination. It then loops on one prompt until a
 * valid answer comes. With a report file already on disk, that answer also decides whether the
 * file is kept or deleted.
 */
#include "menu_driver/printing_warning.h"

#include "common/commands.h"
#include "common/frame.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/routine.h"
#include "common/text_format.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/company_facts.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/screen_text.h"
#include "menu_driver/selected_company.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace menu_driver {

using namespace common;

namespace {

// Whether the company's report file exists, found out by opening it for input. A file that is
// there but cannot be opened is an error for the trap, not a missing file.
bool ReportFileExists() {
  RoutineStep step("Open .RPT");
  const int n = platform::FreeFile();
  try {
    platform::Open(n, SelectedCompany().Report(), platform::FileMode::kInput);
  } catch (const platform::Error& e) {
    if (e.number() == platform::kFileNotFound) return false;
    throw;
  }
  // Closed before the answer is given, because "GO" may delete this same file.
  platform::Close(n);
  return true;
}

// Centred text with the Enter-key label in inverse at its end.
void CentredWithKey(int row, const std::string& text, const std::string& key, const std::string& after = "") {
  // All three parts count towards the width, so the line is centred as a whole although it is
  // printed in pieces.
  MoveCursor(row, CentredColumn(static_cast<int>(text.size() + key.size() + after.size())));
  PrintWithInverse(text, key, after);
}

}  // namespace

bool PrintingWarning(HubState& s) {
  bool print_request = false, check_request = false;
  for (int i = 0; i < s.queue.count; ++i) {
    const int c = CommandOf(s.queue.items[i].text);
    if (CommandHas(c, kPrints)) print_request = true;
    // A check command counts as a check request only when ChecksPrinted agrees; it can still count
    // as an ordinary print request through kPrints.
    if (CommandHas(c, kPrintsChecks) && ChecksPrinted(s)) check_request = true;
  }
  if (!print_request && !check_request) return true;

  const int destination = s.print_destination;
  const bool disk = destination == 4;
  // Destination 0 is the screen and 4 the disk; every other value is treated as the printer.
  const bool printer = destination != 0 && !disk;
  const bool report_file = disk && ReportFileExists();
  const std::string& enter = Screen().EnterKeyLabel;

  s.clear_screen = true;
  ClearScreen();
  UseLabelColour();
  UseInverse();
  PrintCentredAt(4, " CAUTION ");
  UseLabelColour();
  PrintCentredAt(5, check_request ? "Check  printing has been requested." : "A printing command has been requested.");
  PrintCentredAt(7, std::string("The computer now prints on ") + (disk ? "" : "the"));
  CentredWithKey(10, "==> ", disk ? " Disk " : printer ? " Printer " : " Screen ", " <==");

  int prompt_row;
  if (printer) {
    PrintCentredAt(14, "To continue,");
    PrintCentredAt(15, "verify that  the printer paper is");
    CentredWithKey(16, "aligned, then press ", enter);
    // The prompt loop clears and rewrites prompt_row and the row two above it, so each branch must
    // end its text higher: here text ends on row 16 and "Otherwise" goes on row 18.
    prompt_row = 20;
  } else if (report_file) {
    PrintCentredAt(14, "NOTE: A report file is already present on the " + Frame().DiskWord + ".");
    PrintCentredAt(15, "To append the  current reports to the existing file");
    CentredWithKey(16, "press ", enter);
    PrintCentredAt(17, "To erase the existing file and begin a new one");
    PrintCentredAt(18, "Enter `GO'");
    prompt_row = 22;
  } else {
    CentredWithKey(14, "To continue,  press ", enter);
    prompt_row = 18;
  }
  const std::string press = "Press  ";
  const std::string escape = " ESC ";
  for (;;) {
    ClearToEndOfLine(prompt_row - 2, 0);
    ClearToEndOfLine(prompt_row, 0);
    PrintCentredAt(prompt_row - 2, "Otherwise");
    CentredWithKey(prompt_row, press, escape, " ");
    // The input field starts right after the centred prompt: 7 + 5 + 1 = 13 characters past its
    // first column.
    const int field = CentredColumn(static_cast<int>(press.size() + escape.size() + 1)) +
                      static_cast<int>(press.size() + escape.size() + 1);
    MoveCursor(prompt_row, field);
    UseDataColour();
    const FieldResult result = Input(FieldType::kText, report_file ? 2 : 0);
    UseLabelColour();
    // Enter alone goes on and leaves an existing report file in place, to be appended to.
    if (result.code == kEmptyEnter) return true;
    if (result.code == kEmptyBackspace || result.code == kEndResult) return false;
    // "go" in either case is accepted, but only when there is a file to erase; other text asks
    // again.
    if (result.code == kValueEntered && report_file && UpperCaseText(result.text) == "GO") {
      platform::Kill(SelectedCompany().Report());
      return true;
    }
  }
}

}  // namespace menu_driver
