/*
 * Decides which accounting period a command works on, and asks only when there is a real choice.
 * The early returns settle the simple cases with period 1. Otherwise the open periods are put into
 * the shared s.list, replacing what it held, and the option screen runs in its select-only mode,
 * so nothing is queued here.
 */
#include "menu_driver/period_question.h"

#include <algorithm>
#include <cstdio>

#include "common/commands.h"
#include "common/dates.h"
#include "common/screen.h"
#include "menu_driver/company_facts.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/option_screen.h"
#include "menu_driver/screen_text.h"

namespace menu_driver {

using namespace common;

int AskPeriod(HubState& s, int command) {
  if (command == 31 && s.status.StatusValue[common::kPostingGuard] == 0) return 1;
  const int open = s.status2.OpenPeriods;
  if (!MultiplePeriods(s) || open <= 1) return 1;

  const int column = CentredColumn(static_cast<int>(std::string("Period Ending").size()));
  ItemList& list = s.list;
  ClearList(list);
  // At most four periods are listed, on rows 8 to 11, even if more are open.
  for (int p = 1; p <= open && p <= 4; ++p)
    AddItem(list, MenuItem{false, 7 + p, column, p, FormatDate(s.status2.PeriodEnd[p], 2)});
  const bool all = CommandHas(command, kOffersAllPeriods);
  // Stands right below the last period: with three open it takes row 11, with four or more row 12.
  if (all) AddItem(list, MenuItem{false, 8 + std::min(open, 4), column, 99, "All Periods"});
  BoxAroundItems(list);

  OptionScreen screen;
  screen.command = command;
  screen.title = std::string("G/A - ") + MenuLabelOf(command);
  screen.column = Screen().HalfWidth - 18;
  screen.select_only = true;
  // Accepts just the numbers listed, so 99 passes only when the command offers all periods.
  screen.validate = [open, all](int option) {
    return (option >= 1 && option <= open && option <= 4) || (all && option == 99) ? std::string()
                                                                                 : std::string("Invalid Option");
  };
  screen.draw_extra = [command] {
    UseLabelColour();
    if (command == 31) PrintBlock(3, {"Specify which  period to", "post transfer entries to."});
    PrintCentredAt(5, "Period Ending");
  };
  const int chosen = RunOptionScreen(s, screen);
  // Leaving is tested before 99 is turned into the period value 15.
  if (chosen < 0) return -1;
  return chosen == 99 ? 15 : chosen;
}

}  // namespace menu_driver
