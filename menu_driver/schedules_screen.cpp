/*
 * Sets up the schedules menu and makes sure today's date is known before it is used.
 * SchedulesScreen fills the item list, gives the shared option screen its title, check and
 * callbacks, and lets RunOptionScreen do the rest. AskToday runs first when the date is still the
 * blank pattern, and again whenever the operator presses Backspace.
 */
#include "menu_driver/schedules_screen.h"

#include "common/area.h"
#include "common/commands.h"
#include "common/dates.h"
#include "common/input.h"
#include "common/screen.h"
#include "menu_driver/date_check.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/option_screen.h"

namespace menu_driver {

using namespace common;

namespace {

void ShowToday(const HubState& s) {
  const int half = Screen().HalfWidth;
  UseLabelColour();
  // The label is 14 characters long, so the date starts at half + 3, the column where AskToday
  // puts its input field.
  PrintAt(4, half - 11, "Today's Date: ");
  UseDataColour();
  Print(s.today);
  UseLabelColour();
}

// Asks today's date on row 4 until a valid one is typed (Esc keeps the one there is).
void AskToday(HubState& s, const OptionScreen& screen) {
  const int half = Screen().HalfWidth;
  for (;;) {
    ClearToEndOfLine(20, 0);
    UseLabelColour();
    PrintAt(20, screen.column, "Enter Today's Date ");
    const FieldResult result = InputWithDefault(FieldType::kText, 8, 4, half + 3, s.today);
    // Esc works only when there is a date to keep; with the blank pattern still in place the
    // question is repeated.
    if (result.code == kEndResult && s.today != kDatePattern) break;
    if (result.code != kValueEntered && result.code != kEmptyEnter) continue;
    const auto date = CheckDate(result.text);
    if (!date) {
      ShowErrorLine("Invalid Today's Date");
      continue;
    }
    s.today = *date;
    // The date is held twice, in the hub state and in the accounting block, and both must change
    // together.
    Area::Locate().SetAcctText(acct::kTodayDate, s.today, 8);
    break;
  }
  ShowToday(s);
  DrawOptionQueueLine(s, screen);
}

}  // namespace

// Every schedule has a row of its own in the command table.
bool ValidScheduleOption(int option) { return option > 0 && FindCommand(kSchedulesCommand, option) != nullptr; }

void SchedulesScreen(HubState& s) {
  LoadList(s.list, ScheduleRows());
  OptionScreen screen;
  screen.command = kSchedulesCommand;
  screen.title = std::string("G/A - ") + MenuLabelOf(kSchedulesCommand);
  screen.column = Screen().HalfWidth - 18;
  // An empty string means the option is accepted; anything else is the error message.
  screen.validate = [](int option) { return ValidScheduleOption(option) ? std::string() : std::string("Invalid Option"); };
  screen.draw_extra = [&s] { ShowToday(s); };
  // The callbacks hold references to s and to the local screen, so they must not outlive this
  // call.
  screen.on_backspace = [&s, &screen] { AskToday(s, screen); };
  if (s.today == kDatePattern) {
    // The frame has to be on the screen first, since AskToday writes only its own rows.
    DrawOptionFrame(s, screen);
    AskToday(s, screen);
  }
  RunOptionScreen(s, screen);
}

}  // namespace menu_driver
