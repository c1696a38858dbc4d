/*
 * Shows the warning screen, then reads answers until ReadGo reports GO or Escape; nothing on disk
 * is touched here.
 */
#include "conversion/backup_warning.h"

#include <string>

#include "common/routine.h"
#include "common/screen.h"
#include "conversion/answers.h"

namespace conversion {

bool WarnUserToBackup(const XformState& s) {
  common::SetRoutine("WarnUserToBackup");
  common::ClearToBottom(4, 0);
  const std::string warning = " W A R N I N G  ! ";
  common::MoveCursor(6, common::PrintCentredColumn(static_cast<int>(warning.size())));
  common::ShowBlinking(warning);
  common::UseLabelColour();
  const std::string last = "Otherwise, to abort the conversion press ESC. ";
  const std::string lines[] = {"The data for company " + s.company.code + " is about to be permanently changed.",
                               "If you have not backed up this data, do so before proceeding.",
                               "Enter 'GO' to continue with the conversion process.", last};
  // The lines land on rows 8, 10, 12 and 14. The answer is read on row 14, beside the last one, so
  // adding a line means changing that row below as well.
  for (int i = 0; i < 4; ++i) {
    common::MoveCursor(8 + 2 * i, 0);
    common::PrintCentred(lines[i]);
  }
  const int column = common::PrintCentredColumn(static_cast<int>(last.size())) + static_cast<int>(last.size()) + 1;
  for (;;) {
    const Answer a = ReadGo(14, column);
    if (a == Answer::kGo) return true;
    if (a == Answer::kEscape) return false;
    // Two blanks wipe the two-character field before the next try.
    common::MoveCursor(14, column);
    common::Print("  ");
  }
}

}  // namespace conversion
