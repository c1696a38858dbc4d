#pragma once
// The small questions the configuration screens share: a Y/N field with its answer shown
// first, and the save question with its file write.
#include <functional>
#include <string>
#include <string_view>

namespace menu_driver {

// A one-character Y/N field at (row, column) showing `shown` first. Returns 'Y' or 'N' (Enter
// on the empty field gives `shown`), 'B' for Backspace, 'E' for Esc or F1, 0 for any other key
// that ended the field.
char AskYesNo(int row, int column, char shown);

// "Retrieve <what> configuration" / "from program disk (Y/N) ? " centred on rows 18 and 19,
// with "N" shown. "Y" runs `retrieve`, which returns false when the program disk holds no such
// configuration: "No Configuration on Disk" is shown then. False when the operator leaves the
// editor instead (Backspace, Esc or F1); true when the editor goes on, retrieved or not.
bool AskToRetrieve(std::string_view what, const std::function<bool()>& retrieve);

enum class SaveAnswer { kSaved, kNotSaved, kBack };
// "Save  configuration  on" / "program disk? (Y/N) " on rows 23 and 24 from `column`, with
// "N" shown. "Y" runs `save`; a failure shows "Program Disk Write Protected" (70) or
// "Configuration Not Saved" and asks again. Backspace gives kBack.
SaveAnswer AskToSave(int column, const std::function<void()>& save);

}  // namespace menu_driver
