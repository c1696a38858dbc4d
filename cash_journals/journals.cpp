/*
 * Keeps the screen texts and columns of the four journals in one table that is picked from by
 * command number.
 */
#include "cash_journals/journals.h"

#include "common/routine.h"

namespace cash_journals {

bool IsTillCommand(int command) { return command >= kCashDisbursements && command <= kMerchandisePurchased; }

const JournalTexts& TextsOf(int command) {
  // The rows stand in command order, since the command less 11 is the index: 11 takes row 0, 14
  // takes row 3. The range check has to come before the indexing.
  static const JournalTexts kTexts[] = {
      {"G/A - Enter Cash Disbursements", "G/A - Cash Disbursements: ", "Check No:", "Payee:", "Amount Distributed ", 40,
       -11},
      {"G/A - Enter Cash Receipts", "G/A - Cash Receipts: ", "", "Payor:", "Receipt Total ", 45, -9},
      {"G/A - Enter Invoice Register", "G/A - Invoice Register: ", "Invoice No:", "Customer:", "Invoice Total ", 45,
       -9},
      {"G/A - Enter Merchandise Purchased", "G/A - Mdse. Purchased: ", "Invoice No:", "Vendor:", "Invoice Total ",
       45, -10},
  };
  if (!IsTillCommand(command)) common::ProgrammingError("*Journal%*");
  return kTexts[command - kCashDisbursements];
}

}  // namespace cash_journals
