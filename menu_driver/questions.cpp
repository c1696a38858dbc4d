/*
 * Asks the yes/no questions of the configuration screens and runs the caller's file action on "Y".
 * AskYesNo turns an input result into one character, and the other two functions loop on it until
 * they get an answer they handle. The reading or writing itself comes in as a callback, so only
 * the prompts and error messages live here.
 */
#include "menu_driver/questions.h"

#include "common/frame.h"
#include "common/input.h"
#include "common/screen.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/screen_text.h"
#include "platform/error.h"

namespace menu_driver {

using namespace common;

char AskYesNo(int row, int column, char shown) {
  const FieldResult result = InputWithDefault(FieldType::kYesNo, 1, row, column, std::string(1, shown));
  switch (result.code) {
    case kValueEntered:
    // An empty field stands for the answer shown.
    case kEmptyEnter: return result.text.empty() ? shown : result.text[0];
    case kEmptyBackspace: return 'B';
    case kEndResult: return 'E';
    default: return 0;
  }
}

bool AskToRetrieve(std::string_view what, const std::function<bool()>& retrieve) {
  for (;;) {
    ClearLines(18, 0, 1);
    UseLabelColour();
    PrintCentredAt(18, "Retrieve " + std::string(what) + " configuration");
    const std::string second = "from program " + Frame().DiskWordLower + " (Y/N) ? ";
    PrintCentredAt(19, second + "N");
    // The extra 1 is the "N" printed after the question, so the field lands exactly on that
    // letter.
    const int column = CentredColumn(static_cast<int>(second.size()) + 1);
    const char answer = AskYesNo(19, column + static_cast<int>(second.size()), 'N');
    if (answer == 'B' || answer == 'E') return false;
    if (answer == 'N') return true;
    if (answer != 'Y') continue;
    // A failed retrieval still returns true: the editor goes on with the settings it already has.
    if (!retrieve()) ShowErrorLine("No Configuration on " + Frame().DiskWord);
    return true;
  }
}

SaveAnswer AskToSave(int column, const std::function<void()>& save) {
  for (;;) {
    ClearToEndOfLine(23, 0);
    ClearToEndOfLine(Screen().MessageRow, 0);
    UseLabelColour();
    PrintAt(23, column, "Save  configuration  on");
    const std::string second = "program " + Frame().DiskWordLower + "? (Y/N) ";
    PrintAt(Screen().MessageRow, column, second);
    const char answer = AskYesNo(Screen().MessageRow, column + static_cast<int>(second.size()), 'N');
    if (answer == 'B') return SaveAnswer::kBack;
    if (answer == 'N') return SaveAnswer::kNotSaved;
    // Esc and F1 ('E') end up here too and ask again; only Backspace or "N" leaves without saving.
    if (answer != 'Y') continue;
    try {
      save();
      return SaveAnswer::kSaved;
    } catch (const platform::Error& e) {
      // After the message the loop asks again, so the operator can retry or answer "N".
      ShowErrorLine(e.number() == platform::kPermissionDenied ? "Program " + Frame().DiskWord + " Write Protected"
                                                               : "Configuration Not Saved");
    }
  }
}

}  // namespace menu_driver
