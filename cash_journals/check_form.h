#pragma once
// The check form: 42 lines that fit the pre-printed check, with its stub (or, for an employee,
// the pay distribution) at the top, the amount in words and figures, and the payee's address.
// Columns are print columns from 1, before the printer's left margin.
#include <string>
#include <vector>

#include "cash_journals/check_entry.h"

namespace cash_journals {

inline constexpr int kCheckFormLines = 42;

// One line of a form: a blank line (the printer's empty line), or a line built of texts.
struct FormLine {
  bool blank = true;
  std::string text;
  bool operator==(const FormLine&) const = default;
};
using CheckForm = std::vector<FormLine>;

// What the check is written for: the stubs' net amounts (amount + discount), or for a payroll
// check the amounts of the distribution lines.
double CheckAmount(const CheckEntry& entry);

CheckForm CheckFormOf(const CheckEntry& entry);
// The sample that shows where the printer stands: the date and amount line only.
CheckForm SampleCheckForm();

}  // namespace cash_journals
