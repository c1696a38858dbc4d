/*
 * Runs the main menu from start-up to the driver's end. Run prepares the state, then MainMenuLoop
 * repeats three steps: draw what is needed, read a choice, act on it. The flags menu_shown,
 * overlay_shown and clear_screen in HubState decide whether a pass redraws the full menu or just
 * refreshes the status lines, so a screen drawn over the menu need only set a flag. A hand-over
 * arrives as a thrown ProgramEnd, which Run turns into its return value.
 */
#include "menu_driver/menu_bar.h"

#include "common/area.h"
#include "common/frame.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/system_config.h"
#include "menu_driver/command_acceptance.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/hand_over.h"
#include "menu_driver/item_list.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/leaving.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/read_choice.h"
#include "menu_driver/startup.h"
#include "menu_driver/status_lines.h"

namespace menu_driver {

using namespace common;

namespace {

bool DiagnosticsMode() { return Area::Locate().Acct(acct::kDiagnostics) != 0; }

void DrawPrompt(const HubState& s) {
  ClearToEndOfLine(20, s.prompt_column);
  MoveCursor(20, s.prompt_column);
  UseLabelColour();
  Print("Enter Command Number or ");
  UseInverse();
  Print(" ESC ");
  UseDataColour();
  Print(" ");
  UseLabelColour();
}

// The bar of pull-down titles on row 0, the current one in inverse.
void DrawMenuBar(const HubState& s) {
  UseLabelColour();
  std::string bar = " Utilities     Enter     Post/Print     Maintain ";
  if (DiagnosticsMode()) bar += "    Diagnostics ";
  PrintAt(0, 10, bar);
  MoveCursor(0, 0);
  // Mode 7 is the monochrome text mode, so the name takes the data colour there instead of the
  // heading colour.
  if (s.video_mode == 7) UseDataColour();
  else UseHeadingColour();
  Print("G/A");
  const PullDownTitle title = TitleOf(s.pull_down);
  MoveCursor(0, title.column);
  UseInverse();
  Print(title.text);
  UseLabelColour();
}

// The current pull-down and its highlight.
void DrawPullDown(HubState& s) {
  LoadList(s.list, PullDownRows(s.pull_down));
  s.list.highlighted = s.menu_highlighted;
  DrawItemList(s.list, s.queue_enabled);
}

void SwitchPullDown(HubState& s, int direction) {
  // While the menu is on the screen alone, rows 1-19 hold nothing but the pull-down shown:
  // its box is blanked and the new one drawn, which leaves the screen as a full redraw would.
  const bool in_place = s.menu_shown && !s.overlay_shown && !s.clear_screen;
  // The old box must be noted before DrawPullDown, which reloads s.list with the new menu's box.
  const int top = s.list.box_top, left = s.list.box_left, bottom = s.list.box_bottom, right = s.list.box_right;
  s.pull_down = NextPullDown(s.pull_down, direction, DiagnosticsMode());
  Area::Locate().SetAcct(acct::kPullDown, static_cast<uint8_t>(s.pull_down));
  s.menu_highlighted = 1;
  if (!in_place) {
    DrawFullMenu(s);
    return;
  }
  ClearArea(top, left, bottom, right);
  DrawMenuBar(s);
  DrawPullDown(s);
}

}  // namespace

int NextPullDown(int current, int direction, bool diagnostics) {
  const int menus = diagnostics ? 5 : 4;
  // The second modulo keeps a step left from going negative: from 0 with 4 menus, -1 % 4 is -1,
  // plus 4 is 3, so the bar wraps to the last menu.
  return ((current + direction) % menus + menus) % menus;
}

void DrawFullMenu(HubState& s) {
  if (s.overlay_shown || s.clear_screen) ClearScreen();
  // Rows 1-19: the Post/Print frame ends on row 19, and no other menu redraws that row.
  ClearLines(1, 0, 18);
  DrawStatusLines(s);
  DrawMenuBar(s);
  DrawPullDown(s);
  s.menu_shown = true;
  s.overlay_shown = false;
  s.clear_screen = false;
}

void MainMenuLoop(HubState& s) {
  for (;;) {
    if (!s.queue_enabled) EmptyQueue(s);
    // TitleOf and PullDownRows are given this number, so one outside the five menus (0 to 4) ends
    // the loop before anything is drawn with it.
    if (s.pull_down < 0 || s.pull_down > 4) return;  // the program ends
    if (!s.menu_shown || s.overlay_shown || s.clear_screen) {
      DrawFullMenu(s);
    } else {
      DrawStatusLines(s);
    }
    SetKeyMode(kMenuKeys);
    DrawPrompt(s);
    const Choice choice = ReadChoice(s, 20, 43, 5, true);
    // Kept outside the list because DrawPullDown reloads s.list and then sets the highlight from
    // this copy.
    s.menu_highlighted = s.list.highlighted;
    switch (choice.result) {
      case kValueEntered:
      case kEmptyEnter: HandleCommand(s, choice.text, choice.number); break;
      case kCursorLeft: SwitchPullDown(s, -1); break;
      case kCursorRight: SwitchPullDown(s, +1); break;
      case kEndResult:
        if (s.overlay_shown) {
          s.clear_screen = true;
          break;
        }
        // LeaveSystem returns only if the operator stays; a hand-over passes through here as an
        // exception.
        if (ExitQuestion(s) == 'Y') LeaveSystem(s);
        break;
      default: break;
    }
  }
}

ProgramEnd Run() {
  InstallVersionReader();
  HubState s;
  DriverInitialisation(s);
  try {
    MainMenuLoop(s);
  } catch (const ProgramEnd& end) {
    return end;
  }
  // Reached only when MainMenuLoop returned because of a pull-down number out of range.
  return ProgramEnd::End();
}

}  // namespace menu_driver
