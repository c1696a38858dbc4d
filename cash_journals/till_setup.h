#pragma once
// What the program takes from the company configuration and the queue entry at start: the
// journal, the checkbook, check printing, the invoice numbering and the special accounts.
#include <string>
#include <vector>

#include "common/company_config.h"

namespace cash_journals {

// The invoice register's numbering: 1 numbered like checks, 2 free text that must not be
// blank, 3 free text that may be blank.
enum InvoiceNumbering : int { kNumbered = 1, kTextNotBlank = 2, kTextMayBeBlank = 3 };


struct TillSetup {
  int command = 0;    // 11..14
  int checkbook = 0;  // 1..9 for disbursements and receipts, 0 for the invoice journals
  bool check_printing = false;
  int invoice_numbering = kNumbered;
  int receivables_control = 0;  // 0 = not configured, for each account below
  int payables_control = 0;
  int checkbook_base = 0;
  int cash_sales = 0;
  int purchase_discount = 0;
  std::vector<int> payroll_controls;
  std::vector<int> prompt_accounts;  // the invoice journals' pre-set accounts (prompts file)
};

// The options word of the configuration: high byte 1 prints checks (for cash disbursements
// only), low byte is the invoice numbering, 0 taken as 1.
TillSetup SetupOf(int command, int option, const common::CompanyConfig& config);

}  // namespace cash_journals
