/*
 * The screen is an option grid handed to RunOptionScreen, which gets the item list through the
 * state and the title, period, validation and headings through an OptionScreen. The option number
 * carries both the column and the row of the choice, and IncomeStatementOptionMessage decodes it
 * by ranges.
 */
#include "menu_driver/income_statement_screen.h"

#include "common/commands.h"
#include "common/screen.h"
#include "menu_driver/company_facts.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/option_screen.h"

namespace menu_driver {

using namespace common;

namespace {

constexpr int kItemColumns[3] = {5, 31, 57};

// Each column adds 20 to the number: Department 3 is 3, 23 or 43, and Consolidated is 11, 31 or
// 51. The last row breaks the pattern with 97, 98 and 99. The 36 items fill the list exactly, and
// AddItem would drop another.
void BuildGrid(ItemList& list) {
  ClearList(list);
  for (int k = 0; k < 3; ++k) {
    for (int r = 1; r <= 12; ++r) {
      std::string label;
      int number;
      if (r <= 9) {
        label = "Department " + std::to_string(r);
        number = 20 * k + r;
      } else if (r == 10) {
        label = "Department 0";
        number = 20 * k + 10;
      } else if (r == 11) {
        label = "Consolidated";
        number = 20 * k + 11;
      } else {
        label = "All Departments";
        number = 97 + k;
      }
      AddItem(list, MenuItem{true, 6 + r, kItemColumns[k], number, label});
    }
  }
  // This must follow the loop, since AddItem sets the value to the item count, here 36.
  list.rows_per_column = 12;
  list.box_left = 4;
  list.box_top = 4;
  list.box_right = 77;
  list.box_bottom = 19;
}

}  // namespace

std::string IncomeStatementOptionMessage(const HubState& s, int option) {
  // The first column needs no budgets. Gaps such as 12 to 20 are invalid.
  if ((option >= 1 && option <= 11) || option == 97) return {};
  const bool budget = (option >= 21 && option <= 31) || (option >= 41 && option <= 51) || option == 98 || option == 99;
  if (!budget) return "Invalid Option";
  return BudgetsConfigured(s) ? std::string() : std::string("Company Not Configured For Budgets");
}

void IncomeStatementScreen(HubState& s, int period) {
  BuildGrid(s.list);
  OptionScreen screen;
  screen.command = kIncomeStatementCommand;
  screen.title = std::string("G/A - ") + MenuLabelOf(kIncomeStatementCommand);
  screen.column = 4;
  screen.period = period;
  screen.validate = [&s](int option) { return IncomeStatementOptionMessage(s, option); };
  screen.draw_extra = [] {
    UseLabelColour();
    PrintAt(5, 7, "Period/Actual");
    PrintAt(5, 33, "Period/Budget");
    PrintAt(5, 60, "YTD/Budget");
  };
  RunOptionScreen(s, screen);
}

}  // namespace menu_driver
