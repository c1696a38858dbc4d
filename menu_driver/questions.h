#pragma once
// The small questions the configuration screens share: a Y/N field with its answer shown
// first, and the save question with its file write.
#include <functional>
#include <string>

namespace menu_driver {

// A one-character Y/N field at (row, column) showing `shown` first. Returns 'Y' or 'N' (Enter
// on the empty field gives `shown`), 'B' for Backspace, 'E' for Esc or F1, 0 for any other key
// that ended the field.
char AskYesNo(int row, int column, char shown);

enum class SaveAnswer { kSaved, kNotSaved, kBack };
// "Save  configuration  on" / "program disk? (Y/N) " on rows 23 and 24 from `column`, with
// "N" shown. "Y" runs `save`; a failure shows "Program Disk Write Protected" (70) or
// "Configuration Not Saved" and asks again. Backspace gives kBack.
SaveAnswer AskToSave(int column, const std::function<void()>& save);

}  // namespace menu_driver
