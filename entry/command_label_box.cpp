/*
 * Right-aligns the label on row 0: at width 80 a 10-character label starts at column 68. The
 * diagnostics byte is read only when the accounting block exists; otherwise the label stays.
 */
#include "entry/command_label_box.h"

#include <string>

#include "common/area.h"
#include "common/screen.h"
#include "common/text_format.h"

namespace entry {

void DrawCommandLabelBox(std::string_view command_label) {
  common::Area a = common::Area::Locate();
  std::string label(command_label);
  if (a.HasAccountingBlock() && a.Acct(common::acct::kDiagnostics) != 0) {
    label = common::ListNumber(16LL * a.Word(common::header::kFreeParagraphs));
  }
  const int column = common::Screen().ScreenWidth - static_cast<int>(label.size()) - 2;
  common::UseInverse();
  common::PrintAt(0, column, label);
  common::RestoreColour();
}

}  // namespace entry
