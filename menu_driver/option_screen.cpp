/*
 * Shows a boxed list of options and handles the operator's entries until the screen is left. The
 * caller loads s.list and describes the screen in an OptionScreen, whose callbacks supply the
 * checks and extra text. RunOptionScreen draws the frame once, then reads choices in a loop; each
 * accepted option is returned or queued, and after queuing just the queue line is redrawn. Drawing
 * the frame sets overlay_shown, which makes MainMenuLoop redraw the full menu afterwards.
 */
#include "menu_driver/option_screen.h"

#include "common/area.h"
#include "common/screen.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/item_list.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/queueing.h"
#include "menu_driver/read_choice.h"
#include "menu_driver/screen_text.h"
#include "menu_driver/selected_company.h"

namespace menu_driver {

using namespace common;

// A paragraph is 16 bytes, so 4096 free paragraphs show as 65536.
long FreeMemory() { return static_cast<long>(Area::Locate().Word(header::kFreeParagraphs)) * 16; }

void DrawOptionQueueLine(const HubState& s, const OptionScreen& screen) {
  ClearToEndOfLine(20, screen.column);
  MoveCursor(20, screen.column);
  UseInverse();
  Print(" Option Queue: ");
  Print(OptionQueueText(s, screen.command));
  UseLabelColour();
}

void DrawOptionFrame(HubState& s, const OptionScreen& screen) {
  ClearScreen();
  UseHeadingColour();
  PrintCentredAt(0, screen.title + ": " + ContextText());
  Area a = Area::Locate();
  const bool diagnostics = a.Acct(acct::kDiagnostics) != 0;
  const std::string corner =
      " " + (diagnostics ? std::to_string(FreeMemory()) : std::to_string(screen.command)) + " ";
  // Sets the text flush right: command 21 gives " 21 ", four characters, which start at column 76
  // on an 80-column screen.
  MoveCursor(0, Screen().ScreenWidth - static_cast<int>(corner.size()));
  UseInverse();
  Print(corner);
  UseLabelColour();
  DrawItemList(s.list, s.queue_enabled);
  if (screen.draw_extra) screen.draw_extra();
  s.overlay_shown = true;
  SetKeyMode(kOptionScreenKeys);
  ShowKeyHints();
  DrawOptionQueueLine(s, screen);
  UseLabelColour();
  PrintAt(22, screen.column, "Enter option number");
}

int RunOptionScreen(HubState& s, const OptionScreen& screen) {
  DrawOptionFrame(s, screen);
  // The destructor restores the menu's key mode on every way out, including an exception that ends
  // the program from within QueueCommand.
  struct KeysBack {
    ~KeysBack() { SetKeyMode(kMenuKeys); }
  } keys_back;
  for (;;) {
    const Choice choice = ReadChoice(s, 22, screen.column + 21, screen.field_width, false);
    switch (choice.result) {
      case kValueEntered:
      case kEmptyEnter: {
        const int option = static_cast<int>(choice.number);
        // An empty entry is refused before validate is asked; a screen without validate accepts
        // any number.
        const std::string message =
            choice.text.empty() ? "Invalid Option" : (screen.validate ? screen.validate(option) : "");
        if (!message.empty()) {
          ShowErrorLine(message);
          break;
        }
        if (screen.select_only) return option;
        if (s.queue.count > s.queue_limit) {
          ShowErrorLine("Command Queue Full");
          break;
        }
        // The entry joins command and option with a point: command 21 with option 3 is queued as
        // "21.3".
        const Queued q = QueueCommand(s, std::to_string(screen.command) + "." + std::to_string(option), screen.period);
        if (q == Queued::kRanAndBack) return -1;
        DrawOptionQueueLine(s, screen);
        break;
      }
      case kEmptyBackspace:
        if (screen.on_backspace) screen.on_backspace();
        break;
      case kEndResult: return -1;
      // F10 removes this command's options from the queue but stays on the screen.
      case kEraseQueueResult:
        RemoveCommand(s, screen.command);
        DrawOptionQueueLine(s, screen);
        break;
      default: break;
    }
  }
}

}  // namespace menu_driver
