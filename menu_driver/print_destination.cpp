/*
 * Lets the operator choose where reports go and keeps asking until a choice is settled or the
 * screen is left. The choice is stored in both the driver's state and the shared area. Two of the
 * options open further screens; when one of these returns false, this screen is drawn again and
 * the loop goes on.
 */
#include "menu_driver/print_destination.h"

#include "common/area.h"
#include "common/screen.h"
#include "menu_driver/diagnostics_unlock.h"
#include "menu_driver/item_list.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/printer_config.h"
#include "menu_driver/read_choice.h"
#include "menu_driver/screen_text.h"

namespace menu_driver {

using namespace common;

namespace {

void DrawDestinationScreen(HubState& s) {
  ClearScreen();
  UseInverse();
  PrintCentredAt(0, " Print To Screen/Printer/Disk ");
  UseLabelColour();
  LoadList(s.list, PrintDestinationRows());
  DrawItemList(s.list, s.queue_enabled);
  s.overlay_shown = true;
  MoveCursor(14, Screen().HalfWidth - 17);
  PrintWithInverse("Enter option number or press ", " ESC ", " ");
}

// Both copies are set together, because the printer settings read the destination from the area,
// not from the state.
void SetDestination(HubState& s, int destination) {
  s.print_destination = destination;
  Area::Locate().SetAcct(acct::kPrintDestination, static_cast<uint8_t>(destination));
}

}  // namespace

void SelectPrinter(HubState& s) {
  s.clear_screen = true;
  DrawDestinationScreen(s);
  for (;;) {
    const Choice choice = ReadChoice(s, 14, Screen().HalfWidth + 18, 2, false);
    if (choice.result == kEmptyBackspace || choice.result == kEndResult) return;
    if (choice.result != kValueEntered && choice.result != kEmptyEnter) continue;
    const double option = choice.number;
    // An empty Enter must not pass for option 0, and a fraction fails the last test: 1.5 becomes
    // 1, which differs.
    if (choice.text.empty() || option < 0 || option > 3 || option != static_cast<int>(option)) {
      Beep();
      continue;
    }
    switch (static_cast<int>(option)) {
      case 0:
        if (DiagnosticsUnlock(s)) return;
        DrawDestinationScreen(s);
        break;
      case 1: SetDestination(s, 0); return;
      case 3: SetDestination(s, 4); return;
      default:
        // Must come before the configuration, which reads the destination from the area and writes
        // it back with each setting; an earlier choice would otherwise return.
        SetDestination(s, s.printer_type);
        if (PrinterConfiguration(s)) return;
        DrawDestinationScreen(s);
        break;
    }
  }
}

}  // namespace menu_driver
