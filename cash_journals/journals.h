#pragma once
// The four journals of the program: the command that starts each, and the texts and columns
// that differ between their screens.
#include <string_view>

namespace cash_journals {

enum TillCommand : int {
  kCashDisbursements = 11,
  kCashReceipts = 12,
  kInvoiceRegister = 13,
  kMerchandisePurchased = 14,
};

struct JournalTexts {
  std::string_view start_title;      // while the program loads
  std::string_view entry_title;      // while entering; ends in ": "
  std::string_view reference_prompt; // empty: the journal has no reference (receipts)
  std::string_view name_prompt;      // "Payee:"; "Invalid " + the prompt without its colon
  std::string_view total_label;      // two rows under the last line
  int total_column;
  int entry_number_offset;           // "Entry No:" at half the screen width plus this
};

// The texts of command 11..14; any other command is a programming error.
const JournalTexts& TextsOf(int command);

bool IsTillCommand(int command);
// Cash disbursements and cash receipts: a checkbook, free-text names, subsidiary links by rule.
inline bool IsCashJournal(int command) { return command == kCashDisbursements || command == kCashReceipts; }
// Invoice register and merchandise purchased: pre-set accounts from the prompts file.
inline bool IsInvoiceJournal(int command) {
  return command == kInvoiceRegister || command == kMerchandisePurchased;
}
// The journal type of the batch file: 1 disbursement, 2 receipt, 3 invoice, 4 merchandise.
inline int JournalTypeOf(int command) { return command - 10; }

}  // namespace cash_journals
