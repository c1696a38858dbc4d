#pragma once
// The frame every option screen shares: the title with the company, the command number (or the
// free memory in diagnostics mode), the boxed option list, the help line, the option queue
// line and the option prompt.
#include <functional>
#include <string>

#include "menu_driver/hub_state.h"

namespace menu_driver {

struct OptionScreen {
  int command = 0;
  std::string title;         // "G/A - Print Schedules"
  int column = 0;            // column of the option queue line and the prompt (rows 20, 22)
  int field_width = 2;
  int period = 0;            // the accounting period the queued options carry
  bool select_only = false;  // the choice is returned, not queued (the period list)
  // "" when the option is valid, else the message.
  std::function<std::string(int option)> validate;
  // Anything the screen shows besides the list (headings, today's date).
  std::function<void()> draw_extra;
  // Backspace on the empty field; the default ignores it.
  std::function<void()> on_backspace;
};

// The option list must be in s.list. Returns the option chosen (select_only), or -1 when the
// operator left (Esc) or the menu must come back (a run that failed while queuing is off).
int RunOptionScreen(HubState& s, const OptionScreen& screen);

// The frame alone: title row, list, help line, queue line, prompt text.
void DrawOptionFrame(HubState& s, const OptionScreen& screen);
void DrawOptionQueueLine(const HubState& s, const OptionScreen& screen);
// The free memory shown in diagnostics mode: the area header's paragraphs x 16.
long FreeMemory();

}  // namespace menu_driver
