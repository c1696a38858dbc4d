#include "dispatcher/command_table.h"

#include "platform/error.h"

namespace dispatcher {

// The titles are the system's own, double blanks included.
const std::array<CommandRow, kCommandRows> CommandTable{{
    {"11", "Enter Cash Disbursements", "TILL"},
    {"12", "Enter Cash Receipts", "TILL"},
    {"13", "Enter Invoice Register", "TILL"},
    {"14", "Enter Merchandise Purchased", "TILL"},
    {"15", "Enter Cash Register", "BOOK"},
    {"16", "Enter General Journal", "BOOK"},
    {"17", "Enter Standard Entries", "BOOK"},
    {"18", "Enter External Entries", "BOOK"},
    {"21", "Print Cash Disbursements", "LIST"},
    {"22", "Print Cash Receipts", "LIST"},
    {"23", "Print Invoice Register", "LIST"},
    {"24", "Print Merchandise Purchased", "LIST"},
    {"25", "Print Cash Register", "LIST"},
    {"26", "Print General Journal", "LIST"},
    {"27", "Print Mdse. Purchased (Due Date)", "LIST"},
    {"31", "Post Ledgers", "UPDT"},
    {"32", "Print Income Statement", "STMT"},
    {"33", "Print Trial Balance", "STMT"},
    {"34", "Print Balance Sheet", "STMT"},
    {"35", "Print General Ledger", "ACCTS"},
    {"36", "Print Accounts Receivable Ledger", "ACCTS"},
    {"37", "Print Accounts Payable Ledger", "ACCTS"},
    {"38", "Print Payroll Ledger", "ACCTS"},
    {"41", "End of Fiscal Period", "CLOSE"},
    {"42", "End of Fiscal Year", "CLOSE"},
    {"43", "End of Payroll Period", "CLOSE"},
    {"44", "End of Payroll Quarter", "CLOSE"},
    {"45", "End of Payroll Year", "CLOSE"},
    {"61", "Access DOS", "TOOLS"},
    {"62", "Access Print Spooler", "TOOLS"},
    {"63", "View Any Ascii File", "TOOLS"},
    {"64", "Erase Report Files", "TOOLS"},
    {"65", "DeActivate Diagnostics", "TOOLS"},
    {"66", "Reveal Password", "TOOLS"},
    {"67", "Global File Validation", "TOOLS"},
    {"68", "Process Accounting Files", "TOOLS"},
    {"69", "Data Fixup Utilities", "TOOLS"},
    {"70", "Recover Space w/o Per Advance", "TOOLS"},
    {"71", "Create Company", "SETUP"},
    {"72", "Edit Accounts", "CHART"},
    {"73", "Print Schedules", ""},
    {"74", "Rename Company Code", "SETUP"},
    {"76", "Print Worksheets", "LIST"},
    {"73.1", "Print General Ledger Accounts", "LIST"},
    {"73.2", "Print Customers  (Numeric)", "LIST"},
    {"73.3", "Print Customers (Alphabetic)", "LIST"},
    {"73.4", "Print Vendors  (Numeric)", "LIST"},
    {"73.5", "Print Vendors (Alphabetic)", "LIST"},
    {"73.6", "Print Employees  (Numeric)", "LIST"},
    {"73.7", "Print Employees (Alphabetic)", "LIST"},
    {"73.8", "Print Payees/Payors  (Numeric)", "LIST"},
    {"73.9", "Print Payees/Payors (Alphabetic)", "LIST"},
    {"73.10", "Print Standard Entries", "LIST"},
    {"73.99", "Print All Schedules", "LIST"},
    {"75", "Open New Accounting Period", "ROLL"},
    {"99", "Convert Data", "XFORM"},
}};

std::string CommandKeyOf(int command, int sub_number) {
  std::string key = std::to_string(command);
  const bool number_alone = command == 32 || command == 11 || command == 12 || command == 21 || command == 22;
  if (!number_alone && sub_number != 0) key += "." + std::to_string(sub_number);
  return key;
}

const CommandRow& FindCommand(std::string_view key) {
  for (const CommandRow& row : CommandTable)
    if (key == row.CommandKey) return row;
  throw platform::Error(platform::kOutOfData,
                        "queued command " + std::string(key) + " has no row in the command table",
                        kCommandSearchLine);
}

namespace {

// Command 32's sub-number: the period/budget and year-to-date/budget ranges, then the
// department it is printed for (99 all, 11 consolidated, else the last digit).
std::string IncomeStatementSuffix(int d) {
  std::string suffix;
  if ((d >= 21 && d <= 31) || d == 98) {
    suffix += " (Period/Budget)";
    d = d == 98 ? 99 : d - 20;
  } else if ((d >= 41 && d <= 51) || d == 99) {
    suffix += " (YTD/Budget)";
    if (d != 99) d -= 40;
  } else if (d == 97) {
    d = 99;
  }
  const std::string digits = std::to_string(d);
  if (digits == "99")
    suffix += " - All Departments";
  else if (digits == "11")
    suffix += " - Consolidated";
  else
    suffix += " - Department " + digits.substr(digits.size() - 1);
  return suffix;
}

}  // namespace

std::string CommandText(const CommandRow& row, int command, int sub_number, bool current) {
  std::string text = current ? "G/A - " : "";
  text += row.CommandTitle;
  if (command == 32) text += IncomeStatementSuffix(sub_number);
  return text;
}

}  // namespace dispatcher
