/*
 * Holds the constant command table and the lookups over it. Property sets shared by similar
 * commands are built first, the rows combine them, and compile-time checks then hold the table to
 * the order and uniqueness the lookups rely on. A lookup turns a command number and optional
 * sub-number into a text key and scans the rows for it; the property and label queries build on
 * that scan. CommandKeyOf goes the other way, from a queue entry to the key to search for. Nothing
 * here changes at run time.
 */
#include "common/commands.h"

#include <string_view>

namespace common {

namespace {

using O = OptionRule;

// What the kinds of command need and do. Every command below 71 works on a company whose
// configuration has been specified.
constexpr uint16_t kEntry = kNeedsCompany | kNeedsConfiguration | kWritesDataDisk | kKeysEntries;
// Command 18 writes like the other entry commands but lacks kKeysEntries, so it does not get the
// caution about posting before the period's end.
constexpr uint16_t kImport = kNeedsCompany | kNeedsConfiguration | kWritesDataDisk;
// Carries no as-of date requirement; the reports that need one add it through kJournalPrint.
constexpr uint16_t kPrint = kNeedsCompany | kNeedsConfiguration | kPrints | kAsksPeriod;
constexpr uint16_t kJournalPrint = kPrint | kNeedsAsOfDate | kOffersAllPeriods;
// Used by 35 to 37. The payroll ledger, 38, takes plain kPrint and so is not offered "All
// Periods".
constexpr uint16_t kLedgerPrint = kPrint | kOffersAllPeriods;
constexpr uint16_t kPosting = kNeedsCompany | kNeedsConfiguration | kWritesDataDisk | kNeedsAsOfDate | kAsksPeriod;
// Row 45 masks kWritesDataDisk out again, so the end of the payroll year skips the data disk write
// test but keeps the end-of-period warning.
constexpr uint16_t kEndOf = kNeedsCompany | kNeedsConfiguration | kWritesDataDisk | kEndsPeriod;
// Leaves out kNeedsCompany, so these tools can be chosen with no company selected.
constexpr uint16_t kTool = kNeedsConfiguration | kRunsAlone;
// Leaves out kNeedsConfiguration because 74, 75 and 99 use it without that check; rows 67 to 70
// add the flag themselves.
constexpr uint16_t kCompanyTool = kNeedsCompany | kRunsAlone;
// Asks for neither a configuration nor a period. Row 73 and its sub-rows share this one set, so a
// property check on 73 alone gives the answer for 73.1 to 73.99 too.
constexpr uint16_t kSchedulePrint = kNeedsCompany | kPrints;

}  // namespace

// The titles and labels are the system's own, double blanks included. The dispatcher searches
// the first kDispatchedCommands rows in this order.
//
// key     dispatcher title                    program  menu label where it differs  option  properties  journal
constexpr std::array<Command, kCommandRows> CommandRows{{
    {"11", "Enter Cash Disbursements", "TILL", nullptr, O::kCheckbook, kEntry | kPrintsChecks, 1},
    {"12", "Enter Cash Receipts", "TILL", nullptr, O::kCheckbook, kEntry, 2},
    {"13", "Enter Invoice Register", "TILL", nullptr, O::kNone, kEntry, 3},
    {"14", "Enter Merchandise Purchased", "TILL", nullptr, O::kNone, kEntry, 4},
    {"15", "Enter Cash Register", "BOOK", nullptr, O::kNone, kEntry, 5},
    {"16", "Enter General Journal", "BOOK", nullptr, O::kNone, kEntry, 0},
    {"17", "Enter Standard Entries", "BOOK", nullptr, O::kNone, kEntry | kNeedsAsOfDate, 0},
    {"18", "Enter External Entries", "BOOK", nullptr, O::kNone, kImport, 0},
    {"21", "Print Cash Disbursements", "LIST", nullptr, O::kCheckbook, kJournalPrint, 1},
    {"22", "Print Cash Receipts", "LIST", nullptr, O::kCheckbook, kJournalPrint, 2},
    {"23", "Print Invoice Register", "LIST", nullptr, O::kNone, kJournalPrint, 3},
    {"24", "Print Merchandise Purchased", "LIST", nullptr, O::kNone, kJournalPrint, 4},
    {"25", "Print Cash Register", "LIST", nullptr, O::kNone, kJournalPrint, 5},
    {"26", "Print General Journal", "LIST", nullptr, O::kNone, kJournalPrint, 0},
    {"27", "Print Mdse. Purchased (Due Date)", "LIST", "Print Mdse Purchased (Due Date)", O::kNone, kJournalPrint, 0},
    {"31", "Post Ledgers", "UPDT", nullptr, O::kNone, kPosting, 0},
    {"32", "Print Income Statement", "STMT", nullptr, O::kIncomeStatement, kPrint, 0},
    {"33", "Print Trial Balance", "STMT", nullptr, O::kNone, kPrint, 0},
    {"34", "Print Balance Sheet", "STMT", nullptr, O::kNone, kPrint, 0},
    {"35", "Print General Ledger", "ACCTS", nullptr, O::kNone, kLedgerPrint, 0},
    {"36", "Print Accounts Receivable Ledger", "ACCTS", nullptr, O::kNone, kLedgerPrint, 0},
    {"37", "Print Accounts Payable Ledger", "ACCTS", nullptr, O::kNone, kLedgerPrint, 0},
    {"38", "Print Payroll Ledger", "ACCTS", nullptr, O::kNone, kPrint, 0},
    {"41", "End of Fiscal Period", "CLOSE", nullptr, O::kNone, kEndOf, 0},
    {"42", "End of Fiscal Year", "CLOSE", nullptr, O::kNone, kEndOf, 0},
    {"43", "End of Payroll Period", "CLOSE", nullptr, O::kNone, kEndOf, 0},
    {"44", "End of Payroll Quarter", "CLOSE", nullptr, O::kNone, kEndOf, 0},
    {"45", "End of Payroll Year", "CLOSE", nullptr, O::kNone, kEndOf & ~kWritesDataDisk, 0},
    {"61", "Access DOS", "TOOLS", nullptr, O::kNone, kTool, 0},
    {"62", "Access Print Spooler", "TOOLS", nullptr, O::kNone, kTool, 0},
    {"63", "View Any Ascii File", "TOOLS", nullptr, O::kNone, kTool, 0},
    {"64", "Erase Report Files", "TOOLS", nullptr, O::kNone, kTool, 0},
    {"65", "DeActivate Diagnostics", "TOOLS", nullptr, O::kNone, kTool, 0},
    {"66", "Reveal Password", "TOOLS", nullptr, O::kNone, kTool, 0},
    {"67", "Global File Validation", "TOOLS", nullptr, O::kNone, kCompanyTool | kNeedsConfiguration, 0},
    {"68", "Process Accounting Files", "TOOLS", nullptr, O::kNone, kCompanyTool | kNeedsConfiguration, 0},
    {"69", "Data Fixup Utilities", "TOOLS", "Data Utilities", O::kNone, kCompanyTool | kNeedsConfiguration, 0},
    {"70", "Recover Space w/o Per Advance", "TOOLS", "Recover Space", O::kNone, kCompanyTool | kNeedsConfiguration, 0},
    {"71", "Create Company", "SETUP", nullptr, O::kNone, kRunsAlone | kWritesDataDisk, 0},
    {"72", "Edit Accounts", "CHART", nullptr, O::kNone, kNeedsCompany | kWritesDataDisk | kMustBeLast, 0},
    {"73", "Print Schedules", "", nullptr, O::kSchedule, kSchedulePrint, 0},
    {"74", "Rename Company Code", "SETUP", nullptr, O::kNone, kCompanyTool | kWritesDataDisk, 0},
    {"76", "Print Worksheets", "LIST", nullptr, O::kNone, kRunsAlone | kPrints, 0},
    {"73.1", "Print General Ledger Accounts", "LIST", nullptr, O::kNone, kSchedulePrint, 0},
    {"73.2", "Print Customers  (Numeric)", "LIST", "Print Customers (Numeric)", O::kNone, kSchedulePrint, 0},
    {"73.3", "Print Customers (Alphabetic)", "LIST", nullptr, O::kNone, kSchedulePrint, 0},
    {"73.4", "Print Vendors  (Numeric)", "LIST", "Print Vendors (Numeric)", O::kNone, kSchedulePrint, 0},
    {"73.5", "Print Vendors (Alphabetic)", "LIST", nullptr, O::kNone, kSchedulePrint, 0},
    {"73.6", "Print Employees  (Numeric)", "LIST", "Print Employees (Numeric)", O::kNone, kSchedulePrint, 0},
    {"73.7", "Print Employees (Alphabetic)", "LIST", nullptr, O::kNone, kSchedulePrint, 0},
    {"73.8", "Print Payees/Payors  (Numeric)", "LIST", "Print Payees/Payors (Numeric)", O::kNone, kSchedulePrint, 0},
    {"73.9", "Print Payees/Payors (Alphabetic)", "LIST", nullptr, O::kNone, kSchedulePrint, 0},
    {"73.10", "Print Standard Entries", "LIST", nullptr, O::kNone, kSchedulePrint, 0},
    {"73.99", "Print All Schedules", "LIST", nullptr, O::kNone, kSchedulePrint, 0},
    {"75", "Open New Accounting Period", "ROLL", nullptr, O::kNone, kCompanyTool | kMultiplePeriodsOnly, 0},
    // Queued by the old-format check only; no menu offers it.
    {"99", "Convert Data", "XFORM", nullptr, O::kNone, kCompanyTool, 0},
    // The Utilities, carried out in the menu driver.
    {"1", "", "", "Run Queue", O::kNone, 0, 0},
    {"2", "", "", "Erase Queue", O::kNone, 0, 0},
    {"3", "", "", "Turn Queue On/Off", O::kNone, 0, 0},
    {"4", "", "", "Select Company", O::kNone, 0, 0},
    {"5", "", "", "Select Printer", O::kNone, 0, 0},
    {"6", "", "", "Select Colors", O::kNone, 0, 0},
}};

namespace {

// Compares two facts for each row: whether it has a title, and whether its index is below
// kDispatchedCommands. They must agree both ways, so an untitled row among the first 56 fails, and
// so does a titled one among the last 6.
constexpr bool DispatchedRowsComeFirst() {
  for (int i = 0; i < kCommandRows; ++i)
    if ((CommandRows[i].CommandTitle[0] != 0) != (i < kDispatchedCommands)) return false;
  return true;
}
// A new dispatched command must go before the Utilities and raise kDispatchedCommands by one.
// Otherwise the build stops here or at the table, and the span below cannot cut off a row or take
// in a Utility.
static_assert(DispatchedRowsComeFirst(), "the dispatcher's rows, and only they, have titles, and come first");

// Tests each pair once, starting j after i. Making one side a string_view compares the characters;
// two plain pointers would compare addresses instead.
constexpr bool KeysAreUnique() {
  for (int i = 0; i < kCommandRows; ++i)
    for (int j = i + 1; j < kCommandRows; ++j)
      if (std::string_view(CommandRows[i].CommandKey) == CommandRows[j].CommandKey) return false;
  return true;
}
// FindCommand returns the first match, so a second row with the same key could never be reached.
static_assert(KeysAreUnique(), "every command has one row");

}  // namespace

// A view into the table, not a copy; it stays valid as long as the program runs. The fixed extent
// carries the row count in the type.
std::span<const Command, kDispatchedCommands> DispatchedCommands() {
  return std::span<const Command, kDispatchedCommands>(CommandRows.data(), kDispatchedCommands);
}

// Keys are compared as text, which keeps 73.1 and 73.10 apart where a decimal number would not. A
// sub_number of 0 means none, so (73, 0) looks for "73" and (73, 10) for "73.10". The search
// covers the Utilities as well: 5 finds "Select Printer". The result points into the table, so the
// caller must not free it.
const Command* FindCommand(int number, int sub_number) {
  std::string key = std::to_string(number);
  if (sub_number != 0) key += "." + std::to_string(sub_number);
  for (const Command& row : CommandRows)
    if (key == row.CommandKey) return &row;
  return nullptr;
}

// Looks up the number alone, so a sub-command is judged by its parent's row.
bool CommandHas(int number, CommandProperty p) {
  const Command* row = FindCommand(number);
  return row != nullptr && row->Has(p);
}

// Option numbers that are not rows give an empty label: (11, 3) looks for "11.3" and finds
// nothing, so ask for 11 alone. For 27 the result is the menu's own text, without the period after
// "Mdse" that the title has.
const char* MenuLabelOf(int number, int sub_number) {
  const Command* row = FindCommand(number, sub_number);
  return row != nullptr ? row->MenuLabel() : "";
}

// Builds the key without checking that a row exists for it: (13, 2) gives "13.2", which
// FindCommand would not find.
std::string CommandKeyOf(int command, int sub_number) {
  const Command* row = FindCommand(command);
  // The option rule sits on the row of the bare number, so the lookup leaves the sub-number out.
  // For (11, 3) the rule is kCheckbook and the key stays "11"; for (73, 5) it is kSchedule and the
  // key becomes "73.5". An unknown number has no rule and keeps its sub-number.
  const bool number_alone =
      row != nullptr && (row->option == OptionRule::kCheckbook || row->option == OptionRule::kIncomeStatement);
  std::string key = std::to_string(command);
  if (!number_alone && sub_number != 0) key += "." + std::to_string(sub_number);
  return key;
}

}  // namespace common
