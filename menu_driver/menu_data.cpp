/*
 * The menus are constant tables of rows, each closed by a row with an empty label, and LoadList
 * copies one of them into the working ItemList and fits a box around it. Screens that build their
 * items in code use ClearList and AddItem directly and may set the box themselves. The command
 * numbers stand a second time as text in kLists, which InList searches.
 */
#include "menu_driver/menu_data.h"

#include <algorithm>

#include "common/commands.h"

namespace menu_driver {
namespace {

// LoadList only tests for nonzero, so this simply marks a row as queueable.
constexpr int q = -1;

// A command of a pull-down, shown with its menu label.
MenuRow CommandItem(int queueable, int row, int column, int number) {
  // The label is looked up by number, so the tables hold no command names. An empty label would
  // end the list at that row.
  return MenuRow{queueable, row, column, number, common::MenuLabelOf(number)};
}
// A schedule of command 73 on the schedules screen.
MenuRow ScheduleItem(int row, int number) { return MenuRow{q, row, 23, number, common::MenuLabelOf(73, number)}; }

const MenuRow kUtilities[] = {
    CommandItem(0, 2, 11, 1), CommandItem(0, 3, 11, 2), CommandItem(0, 4, 11, 3),
    CommandItem(0, 5, 11, 4), CommandItem(0, 6, 11, 5), CommandItem(0, 7, 11, 6),
    {0, 0, 0, 0, ""},
};

const MenuRow kEnter[] = {
    CommandItem(q, 2, 25, 11), CommandItem(q, 3, 25, 12), CommandItem(q, 4, 25, 13), CommandItem(q, 5, 25, 14),
    CommandItem(q, 6, 25, 15), CommandItem(q, 7, 25, 16), CommandItem(q, 8, 25, 17), CommandItem(q, 9, 25, 18),
    {0, 0, 0, 0, ""},
};

// The last item is on row 18, so the frame closes on row 19, lower than that of any other
// pull-down.
const MenuRow kPostPrint[] = {
    CommandItem(q, 2, 35, 21), CommandItem(q, 3, 35, 22), CommandItem(q, 4, 35, 23), CommandItem(q, 5, 35, 24),
    CommandItem(q, 6, 35, 25), CommandItem(q, 7, 35, 26), CommandItem(q, 8, 35, 27), CommandItem(q, 9, 35, 31),
    CommandItem(q, 10, 35, 32), CommandItem(q, 11, 35, 33), CommandItem(q, 12, 35, 34), CommandItem(q, 13, 35, 35),
    CommandItem(q, 14, 35, 36), CommandItem(q, 15, 35, 37), CommandItem(q, 16, 35, 38), CommandItem(q, 17, 35, 73),
    CommandItem(0, 18, 35, 76),
    {0, 0, 0, 0, ""},
};

const MenuRow kMaintain[] = {
    CommandItem(q, 2, 50, 41), CommandItem(q, 3, 50, 42), CommandItem(q, 4, 50, 43), CommandItem(q, 5, 50, 44),
    CommandItem(q, 6, 50, 45), CommandItem(0, 7, 50, 71), CommandItem(q, 8, 50, 72), CommandItem(0, 9, 50, 74),
    CommandItem(0, 10, 50, 75),
    {0, 0, 0, 0, ""},
};

const MenuRow kDiagnostics[] = {
    CommandItem(0, 2, 52, 61), CommandItem(0, 3, 52, 62), CommandItem(0, 4, 52, 63), CommandItem(0, 5, 52, 64),
    CommandItem(0, 6, 52, 65), CommandItem(0, 7, 52, 66), CommandItem(0, 8, 52, 67), CommandItem(0, 9, 52, 68),
    CommandItem(0, 10, 52, 69), CommandItem(0, 11, 52, 70),
    {0, 0, 0, 0, ""},
};

const MenuRow kSchedules[] = {
    ScheduleItem(7, 1), ScheduleItem(8, 2), ScheduleItem(9, 3), ScheduleItem(10, 4),
    ScheduleItem(11, 5), ScheduleItem(12, 6), ScheduleItem(13, 7), ScheduleItem(14, 8),
    ScheduleItem(15, 9), ScheduleItem(16, 10), ScheduleItem(17, 99),
    {0, 0, 0, 0, ""},
};

constexpr MenuRow kPrintDestinations[] = {
    {0, 9, 30, 1, "Print to Screen"},
    {0, 10, 30, 2, "Print to Printer"},
    {0, 11, 30, 3, "Print to Disk"},
    {0, 0, 0, 0, ""},
};

constexpr PullDownTitle kTitles[] = {
    {10, " Utilities "}, {24, " Enter "}, {34, " Post/Print "}, {49, " Maintain "}, {62, " Diagnostics "},
};

// These must be kept in step with the row tables above. Each number has a blank before it, the
// first one too, because InList searches for the blank and the digits together.
constexpr const char* kLists[] = {
    " 1 2 3 4 5 6",
    " 11 12 13 14 15 16 17 18",
    " 21 22 23 24 25 26 27 31 32 33 34 35 36 37 38 73 76",
    " 41 42 43 44 45 71 72 74 75",
    " 61 62 63 64 65 66 67 68 69 70",
};

}  // namespace

// Numbers outside 0-4 take the nearest title.
PullDownTitle TitleOf(int pull_down) { return kTitles[std::clamp(pull_down, 0, 4)]; }

const MenuRow* PullDownRows(int pull_down) {
  switch (pull_down) {
    case 1: return kEnter;
    case 2: return kPostPrint;
    case 3: return kMaintain;
    case 4: return kDiagnostics;
    default: return kUtilities;
  }
}
const MenuRow* ScheduleRows() { return kSchedules; }
const MenuRow* PrintDestinationRows() { return kPrintDestinations; }

std::string CommandList(int pull_down) { return kLists[std::clamp(pull_down, 0, 4)]; }

bool InList(std::string_view list, int number) {
  if (number <= 0) return false;
  const std::string key = " " + std::to_string(number);
  // A hit counts only when a blank or the end of the list follows. Looking for 7 in the Maintain
  // list finds " 7" in " 71", rejects it and searches on, ending in false; 75 matches at the end.
  for (size_t at = list.find(key); at != std::string_view::npos; at = list.find(key, at + 1)) {
    const size_t end = at + key.size();
    if (end == list.size() || list[end] == ' ') return true;
  }
  return false;
}

// The box corners and the old items stay in place; the zero count is what makes the items void.
void ClearList(ItemList& list) {
  list.count = 0;
  list.widest = 0;
  list.highlighted = 1;
  list.previous = 1;
  list.rows_per_column = 0;
  list.company_form = false;
}

void AddItem(ItemList& list, const MenuItem& item) {
  // Items beyond the limit are dropped silently.
  if (list.count >= kMaxItems) return;
  list.items[list.count++] = item;
  // The 3 stands for the two-character number and the blank after it.
  const int width = static_cast<int>(item.label.size()) + (item.number == 0 ? 0 : 3);
  list.widest = std::max(list.widest, width);
  // This suits a single column; a grid must set its own value after its last item.
  list.rows_per_column = list.count;
}

// The first item must be the top left one and the last the lowest. For Utilities, with items from
// column 11 on rows 2-7, the box starts at column 10 and row 1 and ends on row 8. A widest item of
// 20 puts the right side at 31, just past column 30.
void BoxAroundItems(ItemList& list) {
  if (list.count == 0) return;
  list.box_left = list.items[0].column - 1;
  list.box_top = list.items[0].row - 1;
  list.box_right = list.box_left + list.widest + 1 + (list.company_form ? 2 : 0);
  list.box_bottom = list.items[list.count - 1].row + 1;
}

void LoadList(ItemList& list, const MenuRow* rows) {
  ClearList(list);
  // A table without its closing row would be read past its end.
  for (const MenuRow* r = rows; r->label[0] != 0; ++r)
    AddItem(list, MenuItem{r->queueable != 0, r->row, r->column, r->number, r->label});
  BoxAroundItems(list);
}

}  // namespace menu_driver
