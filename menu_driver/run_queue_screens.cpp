/*
 * Draws the full-screen messages that RunQueue shows when a queue cannot run as it stands or needs
 * a deliberate "GO". Two of them explain a refusal and end with an error line; the third waits for
 * an answer. Each sets s.clear_screen when it takes over the screen, and the queue itself is left
 * for RunQueue to keep or empty.
 */
#include "menu_driver/run_queue_screens.h"

#include "common/commands.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/company_facts.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/screen_text.h"
#include "menu_driver/selected_company.h"

namespace menu_driver {

using namespace common;

void ShowConfigurationNeverSpecified(HubState& s, const std::string& command_text) {
  s.clear_screen = true;
  ClearScreen();
  UseLabelColour();
  PrintBlock(7, {"The company configuration has never been", "specified for company " + ContextText() + ".",
                 "Before   command  " + command_text + "  can  be  executed,",
                 "you must edit the  company configuration", "using the edit accounts command."});
  ShowErrorLine("No Company Configuration");
}

bool ShowMissingControlAccounts(HubState& s) {
  bool shown = false;
  int row = 0;
  const int column = Screen().HalfWidth - 20;
  for (int i = 0; i < s.queue.count; ++i) {
    const std::string& text = s.queue.items[i].text;
    const Command* command = FindCommand(CommandOf(text));
    // Passed over are commands not in the table, those without a journal, and those whose journal
    // has its control account.
    if (command == nullptr || command->journal == 0 || JournalControl(s, command->journal) != 0) continue;
    // The heading is drawn at the first missing account only, so a queue with nothing missing
    // leaves the screen untouched.
    if (!shown) {
      shown = true;
      s.clear_screen = true;
      ClearScreen();
      UseLabelColour();
      PrintLinesAt(11, column,
                   {"The following  command(s) cannot  be", "executed because the control account",
                    "number(s)  or  indicator(s)  in  the", "company configuration  have not been", "specified:", ""});
      // The heading fills rows 11 to 16, its last line blank, so the list starts on row 17.
      row = 17;
    }
    // Commands that would reach the message row are not listed, but the run is refused all the
    // same.
    if (row < Screen().MessageRow)
      PrintAt(row++, column, text + " - " + command->MenuLabel());  // "Enter Cash Receipts", "Print ..."
  }
  if (shown) ShowErrorLine("Control Account or Indicator Missing");
  return shown;
}

bool PostingCaution(HubState& s) {
  s.clear_screen = true;
  // Any answer other than "GO", Esc or Backspace redraws the whole screen and asks again. Enter
  // alone is not enough here, unlike in the printing warning.
  for (;;) {
    ClearScreen();
    UseLabelColour();
    PrintBlock(7, {"You  have selected a data  entry", "command."});
    UseInverse();
    PrintCentredAt(10, " CAUTION ");
    UseLabelColour();
    PrintBlock(12, {"The posting command has been", "performed for  this  company", "but the End of Fiscal Period",
                    "command has not. If you wish", "to run the selected commands", "enter 'GO'"});
    PrintCentredAt(19, "Otherwise,");
    const int half = Screen().HalfWidth;
    MoveCursor(20, half - 6);
    PrintWithInverse("press  ", " ESC ", " ");
    // 13 is the length of the prompt just printed: 7 + 5 + 1.
    MoveCursor(20, half - 6 + 13);
    UseDataColour();
    const FieldResult result = Input(FieldType::kText, 2);
    UseLabelColour();
    if (result.code == kEmptyBackspace || result.code == kEndResult) return false;
    if (result.code == kValueEntered && UpperCaseText(result.text) == "GO") return true;
  }
}

}  // namespace menu_driver
