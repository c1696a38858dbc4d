#include "menu_driver/menu_data.h"

#include <algorithm>

namespace menu_driver {
namespace {

constexpr int q = -1;

constexpr MenuRow kUtilities[] = {
    {0, 2, 11, 1, "Run Queue"},      {0, 3, 11, 2, "Erase Queue"},   {0, 4, 11, 3, "Turn Queue On/Off"},
    {0, 5, 11, 4, "Select Company"}, {0, 6, 11, 5, "Select Printer"}, {0, 7, 11, 6, "Select Colors"},
    {0, 0, 0, 0, ""},
};

constexpr MenuRow kEnter[] = {
    {q, 2, 25, 11, "Enter Cash Disbursements"}, {q, 3, 25, 12, "Enter Cash Receipts"},
    {q, 4, 25, 13, "Enter Invoice Register"},   {q, 5, 25, 14, "Enter Merchandise Purchased"},
    {q, 6, 25, 15, "Enter Cash Register"},      {q, 7, 25, 16, "Enter General Journal"},
    {q, 8, 25, 17, "Enter Standard Entries"},   {q, 9, 25, 18, "Enter External Entries"},
    {0, 0, 0, 0, ""},
};

constexpr MenuRow kPostPrint[] = {
    {q, 2, 35, 21, "Print Cash Disbursements"},
    {q, 3, 35, 22, "Print Cash Receipts"},
    {q, 4, 35, 23, "Print Invoice Register"},
    {q, 5, 35, 24, "Print Merchandise Purchased"},
    {q, 6, 35, 25, "Print Cash Register"},
    {q, 7, 35, 26, "Print General Journal"},
    {q, 8, 35, 27, "Print Mdse Purchased (Due Date)"},
    {q, 9, 35, 31, "Post Ledgers"},
    {q, 10, 35, 32, "Print Income Statement"},
    {q, 11, 35, 33, "Print Trial Balance"},
    {q, 12, 35, 34, "Print Balance Sheet"},
    {q, 13, 35, 35, "Print General Ledger"},
    {q, 14, 35, 36, "Print Accounts Receivable Ledger"},
    {q, 15, 35, 37, "Print Accounts Payable Ledger"},
    {q, 16, 35, 38, "Print Payroll Ledger"},
    {q, 17, 35, 73, "Print Schedules"},
    {0, 18, 35, 76, "Print Worksheets"},
    {0, 0, 0, 0, ""},
};

constexpr MenuRow kMaintain[] = {
    {q, 2, 50, 41, "End of Fiscal Period"},   {q, 3, 50, 42, "End of Fiscal Year"},
    {q, 4, 50, 43, "End of Payroll Period"},  {q, 5, 50, 44, "End of Payroll Quarter"},
    {q, 6, 50, 45, "End of Payroll Year"},    {0, 7, 50, 71, "Create Company"},
    {q, 8, 50, 72, "Edit Accounts"},          {0, 9, 50, 74, "Rename Company Code"},
    {0, 10, 50, 75, "Open New Accounting Period"},
    {0, 0, 0, 0, ""},
};

constexpr MenuRow kDiagnostics[] = {
    {0, 2, 52, 61, "Access DOS"},
    {0, 3, 52, 62, "Access Print Spooler"},
    {0, 4, 52, 63, "View Any Ascii File"},
    {0, 5, 52, 64, "Erase Report Files"},
    {0, 6, 52, 65, "DeActivate Diagnostics"},
    {0, 7, 52, 66, "Reveal Password"},
    {0, 8, 52, 67, "Global File Validation"},
    {0, 9, 52, 68, "Process Accounting Files"},
    {0, 10, 52, 69, "Data Utilities"},
    {0, 11, 52, 70, "Recover Space"},
    {0, 0, 0, 0, ""},
};

constexpr MenuRow kSchedules[] = {
    {q, 7, 23, 1, "Print General Ledger Accounts"},
    {q, 8, 23, 2, "Print Customers (Numeric)"},
    {q, 9, 23, 3, "Print Customers (Alphabetic)"},
    {q, 10, 23, 4, "Print Vendors (Numeric)"},
    {q, 11, 23, 5, "Print Vendors (Alphabetic)"},
    {q, 12, 23, 6, "Print Employees (Numeric)"},
    {q, 13, 23, 7, "Print Employees (Alphabetic)"},
    {q, 14, 23, 8, "Print Payees/Payors (Numeric)"},
    {q, 15, 23, 9, "Print Payees/Payors (Alphabetic)"},
    {q, 16, 23, 10, "Print Standard Entries"},
    {q, 17, 23, 99, "Print All Schedules"},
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

constexpr const char* kLists[] = {
    " 1 2 3 4 5 6",
    " 11 12 13 14 15 16 17 18",
    " 21 22 23 24 25 26 27 31 32 33 34 35 36 37 38 73 76",
    " 41 42 43 44 45 71 72 74 75",
    " 61 62 63 64 65 66 67 68 69 70",
};

}  // namespace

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
  for (size_t at = list.find(key); at != std::string_view::npos; at = list.find(key, at + 1)) {
    const size_t end = at + key.size();
    if (end == list.size() || list[end] == ' ') return true;
  }
  return false;
}

std::string CommandLabelText(int command) {
  for (int m = 0; m <= 4; ++m)
    for (const MenuRow* r = PullDownRows(m); r->label[0] != 0; ++r)
      if (r->number == command) return r->label;
  return {};
}

void ClearList(ItemList& list) {
  list.count = 0;
  list.widest = 0;
  list.highlighted = 1;
  list.previous = 1;
  list.rows_per_column = 0;
  list.company_form = false;
}

void AddItem(ItemList& list, const MenuItem& item) {
  if (list.count >= kMaxItems) return;
  list.items[list.count++] = item;
  const int width = static_cast<int>(item.label.size()) + (item.number == 0 ? 0 : 3);
  list.widest = std::max(list.widest, width);
  list.rows_per_column = list.count;
}

void BoxAroundItems(ItemList& list) {
  if (list.count == 0) return;
  list.box_left = list.items[0].column - 1;
  list.box_top = list.items[0].row - 1;
  list.box_right = list.box_left + list.widest + 1 + (list.company_form ? 2 : 0);
  list.box_bottom = list.items[list.count - 1].row + 1;
}

void LoadList(ItemList& list, const MenuRow* rows) {
  ClearList(list);
  for (const MenuRow* r = rows; r->label[0] != 0; ++r)
    AddItem(list, MenuItem{r->queueable != 0, r->row, r->column, r->number, r->label});
  BoxAroundItems(list);
}

}  // namespace menu_driver
