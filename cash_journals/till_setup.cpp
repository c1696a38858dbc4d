/*
 * Turns a company configuration's numeric values, with the command and option of the run, into one
 * TillSetup, leaving prompt_accounts empty.
 */
#include "cash_journals/till_setup.h"

#include <algorithm>
#include <cmath>

#include "cash_journals/journals.h"
#include "platform/basic_number.h"

namespace cash_journals {

TillSetup SetupOf(int command, int option, const common::CompanyConfig& config) {
  namespace c = common::config;
  const auto value = [&](int i) { return static_cast<int>(platform::WholePart(config.ConfigValue[static_cast<size_t>(i)])); };
  TillSetup s;
  s.command = command;
  s.checkbook = IsCashJournal(command) ? option : 0;
  const int options = value(c::kOptions);
  // Floor keeps low within 0..255 even for a negative word. 258 gives high 1 and low 2: checks for
  // disbursements, numbering kTextNotBlank.
  const int high = static_cast<int>(std::floor(options / 256.0));
  const int low = options - 256 * high;
  s.check_printing = high == 1 && command == kCashDisbursements;
  s.invoice_numbering = (low == kTextNotBlank || low == kTextMayBeBlank) ? low : kNumbered;
  s.receivables_control = value(c::kReceivablesControl);
  s.payables_control = value(c::kPayablesControl);
  s.checkbook_base = value(c::kCheckbookBase);
  s.cash_sales = value(c::kCashSales);
  s.purchase_discount = value(c::kPurchaseDiscount);
  // The cap stops a larger count from reading beyond the item slots. Zero accounts are skipped, so
  // an index in payroll_controls need not match the item's number.
  const int items = std::min(value(c::kItemCount), common::kMaxItemNames);
  for (int i = 1; i <= items; ++i) {
    if (value(c::kItemCount + i) != 0) s.payroll_controls.push_back(value(c::kItemCount + i));
  }
  return s;
}

}  // namespace cash_journals
