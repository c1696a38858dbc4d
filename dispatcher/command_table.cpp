/*
 * Finds a command's row by its key and builds the text shown for it in the queue display. An
 * unknown key ends in an error, so callers need no test for a missing row.
 */
#include "dispatcher/command_table.h"

#include "common/routine.h"
#include "platform/error.h"

namespace dispatcher {

const CommandRow& FindCommand(std::string_view key) {
  common::SetRoutine("5220 Command Table");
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
  // Each budget range is folded back onto the plain department number: 25 gives " (Period/Budget)"
  // and 5, 45 gives " (YTD/Budget)" and 5. 97, 98 and 99 all end as 99, and only 97 gets no budget
  // text.
  if ((d >= 21 && d <= 31) || d == 98) {
    suffix += " (Period/Budget)";
    d = d == 98 ? 99 : d - 20;
  } else if ((d >= 41 && d <= 51) || d == 99) {
    suffix += " (YTD/Budget)";
    if (d != 99) d -= 40;
  } else if (d == 97) {
    d = 99;
  }
  // 99 and 11 must be told apart before the last digit is taken; department 10 is shown as 0.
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
  if (row.option == common::OptionRule::kIncomeStatement) text += IncomeStatementSuffix(sub_number);
  return text;
}

}  // namespace dispatcher
