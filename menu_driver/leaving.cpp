/*
 * Asks whether to leave and, on yes, passes control to the suite's top menu. MainMenuLoop calls
 * LeaveSystem once ExitQuestion has returned 'Y'. LeaveSystem looks for the top menu's program
 * file and, while it is not found, asks for a disk change. Both functions set clear_screen when
 * they return, so the loop's next pass redraws the whole menu over what they drew.
 */
#include "menu_driver/leaving.h"

#include "common/area.h"
#include "common/frame.h"
#include "common/input.h"
#include "common/screen.h"
#include "menu_driver/hand_over.h"
#include "menu_driver/item_list.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/screen_text.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace menu_driver {

using namespace common;

namespace {

// Tests for the file by opening it to read. Any platform::Error counts as absent, not just a
// missing file, so the operator gets the disk prompt instead of an error.
bool TopMenuPresent() {
  const int n = platform::FreeFile();
  try {
    platform::Open(n, Frame().ProgramPrefix + "99HOME.EXE", platform::FileMode::kInput);
  } catch (const platform::Error&) {
    return false;
  }
  platform::Close(n);
  return true;
}

}  // namespace

char ExitQuestion(HubState& s) {
  const int half = Screen().HalfWidth;
  ClearScreen();
  ItemList question;
  AddItem(question, MenuItem{false, 19, half - 5, 0, " Exit G/A? "});
  question.box_left = half - 6;
  question.box_top = 18;
  question.box_right = half + 8;
  question.box_bottom = 20;
  DrawBox(question);
  DrawItem(question.items[0], s.queue_enabled);
  char answer = 0;
  while (answer != 'Y' && answer != 'N') {
    const FieldResult result = InputWithDefault(FieldType::kYesNo, 1, 19, half + 6, "N");
    if (result.code == kValueEntered) answer = result.text[0];
    // Enter alone means no. Codes other than these two leave answer at 0, and the field is read
    // again.
    if (result.code == kEmptyEnter) answer = 'N';
  }
  s.clear_screen = true;
  return answer;
}

void LeaveSystem(HubState& s) {
  const int half = Screen().HalfWidth;
  for (;;) {
    if (TopMenuPresent()) {
      Area::Locate().SetAcct(acct::kPullDown, 0);
      // Ends the program by an exception, so the disk prompt below is reached only when the file
      // was not found.
      HandOverToTopMenu(std::string(1, Frame().ProgramPrefix.back()) + "99HOME.EXE");
    }
    ClearToBottom(12, 0);
    UseLabelColour();
    const std::string drive(1, Frame().ProgramPrefix.empty() ? 'A' : Frame().ProgramPrefix[0]);
    PrintLinesAt(10, half - 16,
                 {"To exit the General Accounting system,", "replace  the  program  disk in drive " + drive,
                  "with the Startup disk."});
    MoveCursor(14, half - 12);
    PrintWithInverse("When ready, press ", Screen().EnterKeyLabel, "");
    PrintAt(16, half - 6, " Otherwise");
    MoveCursor(18, half - 16);
    PrintWithInverse("to remain in this system, press ", " ESC ", " ");
    for (;;) {
      MoveCursor(18, half + 21);
      const FieldResult result = Input(FieldType::kText, 0);
      if (result.code == kEmptyEnter) break;  // Enter: look for the top menu again
      if (result.code == kEndResult) {
        s.clear_screen = true;
        return;
      }
    }
  }
}

}  // namespace menu_driver
