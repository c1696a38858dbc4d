#pragma once
// The fixed menus of the driver: the five pull-downs, the schedules, the print destinations,
// the company selection form, and the command-number lists the validity test searches.
#include <string>
#include <string_view>

#include "menu_driver/hub_state.h"

namespace menu_driver {

// One data row: queueable flag, row, column, number, label. A list ends with an empty label.
struct MenuRow {
  int queueable;  // -1 = may wait in the queue, 0 = not
  int row;
  int column;
  int number;
  const char* label;
};

inline constexpr int kDiagnosticsMenu = 4;

// The pull-down's title and where it stands on the menu bar.
struct PullDownTitle {
  int column;
  const char* text;
};
PullDownTitle TitleOf(int pull_down);

const MenuRow* PullDownRows(int pull_down);
const MenuRow* ScheduleRows();
const MenuRow* PrintDestinationRows();

// The command-number list of a menu: blank-prefixed numbers.
std::string CommandList(int pull_down);
// " " + number is in the text.
bool InList(std::string_view list, int number);

// Fills an item list from data rows (the box follows the items). `widest` counts the number,
// a blank and the label; an item numbered 0 counts its label only.
void LoadList(ItemList& list, const MenuRow* rows);
// Adds one item to a list being built in memory.
void AddItem(ItemList& list, const MenuItem& item);
void ClearList(ItemList& list);
// The box around the items as the menus draw it.
void BoxAroundItems(ItemList& list);

}  // namespace menu_driver
