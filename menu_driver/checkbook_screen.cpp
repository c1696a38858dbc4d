/*
 * Lays out the checkbooks as a menu and hands it to the shared option screen, which judges an
 * option through the callback set here. The table must have been built beforehand, since its count
 * fixes the rows, the option numbers and the accepted range.
 */
#include "menu_driver/checkbook_screen.h"

#include <algorithm>

#include "common/commands.h"
#include "common/screen.h"
#include "menu_driver/company_facts.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/option_screen.h"

namespace menu_driver {

bool ValidCheckbookOption(const HubState& s, int command, int option) {
  if (option >= 1 && option <= s.checkbook_count) return true;
  return option == kAllCheckbooks && common::CommandHas(command, common::kPrints);
}

void CheckbookScreen(HubState& s, int command, int period) {
  ItemList& list = s.list;
  ClearList(list);
  int longest = 0;
  for (int i = 0; i < s.checkbook_count; ++i) {
    const std::string label = AccountText(s.checkbooks[i].account) + " " + s.checkbooks[i].name;
    longest = std::max(longest, static_cast<int>(label.size()));
    AddItem(list, MenuItem{true, 3 + i, 25, i + 1, label});
  }
  const bool print = common::CommandHas(command, common::kPrints);
  if (print) {
    // The extra row comes directly below the last checkbook: with three checkbooks it is row 6.
    // Its text has 14 characters, so a shorter longest label is raised to 14 and the right edge
    // becomes 33 + 14 = 47.
    AddItem(list, MenuItem{true, 3 + s.checkbook_count, 25, kAllCheckbooks, "All Checkbooks"});
    longest = std::max(longest, 14);
  }
  BoxAroundItems(list);
  list.box_left = 24;
  list.box_right = 33 + longest;

  OptionScreen screen;
  screen.command = command;
  screen.title = std::string("G/A - ") + common::MenuLabelOf(command);
  screen.column = common::Screen().HalfWidth - 18;
  screen.field_width = print ? 2 : 1;  // the entry commands take checkbook 1..9 only
  screen.period = period;
  screen.validate = [&s, command](int option) {
    return ValidCheckbookOption(s, command, option) ? std::string() : std::string("Invalid Option");
  };
  RunOptionScreen(s, screen);
}

}  // namespace menu_driver
