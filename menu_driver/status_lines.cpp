#include "menu_driver/status_lines.h"

#include "common/screen.h"
#include "menu_driver/selected_company.h"
#include "platform/console.h"

namespace menu_driver {

using namespace common;

// The texts are all seven characters long, so the fields after them on row 23 do not shift when
// the destination changes.
std::string PrintToText(int destination) {
  if (destination == 0) return "Screen ";
  if (destination == 4) return "Disk   ";
  return "Printer";
}

void DrawStatusLines(const HubState& s) {
  MoveCursor(23, 1);
  auto pair = [](const std::string& label, const std::string& value) {
    UseLabelColour();
    Print(label);
    UseDataColour();
    Print(value);
  };
  pair("Data Drive:", std::string(1, SelectedCompany().drive));
  pair("  Company:", SelectedCompany().code);
  pair("  Print To:", PrintToText(s.print_destination));
  pair("  As-of:", s.as_of);
  pair("  Today:", s.today);
  UseLabelColour();

  ClearToEndOfLine(22, 12);
  ClearToEndOfLine(21, 12);
  MoveCursor(21, 12);
  UseInverse();
  Print("Command Queue: ");
  if (!s.queue_enabled) {
    Print("Off ");
  } else if (s.queue.count == 0) {
    Print("Empty ");
  } else {
    for (int i = 0; i < s.queue.count; ++i) {
      Print(s.queue.items[i].text);
      if (i + 1 < s.queue.count) Print(",");
      // A long queue goes on under the first line.
      if (platform::CursorColumn() - 1 >= 70 && i + 1 < s.queue.count) {
        Print(" ");
        MoveCursor(22, 27);
      }
    }
  }
  UseLabelColour();
}

}  // namespace menu_driver
