/*
 * Turns the text of the name field into a name code, a prefix and a text, by tests whose order
 * matters. Plain numbers are first given the letter of their journal, then the fixed words are
 * tried, then letter and number through the lookup passed in. What fits none of these is left to
 * the journal's rule on free text.
 */
#include "cash_journals/name_resolution.h"

#include "cash_journals/journals.h"
#include "cash_journals/name_code.h"
#include "common/text_format.h"

namespace cash_journals {
namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

ResolvedName FreeTextOrInvalid(int command, std::string_view typed) {
  ResolvedName r;
  if (IsCashJournal(command)) {
    r.outcome = ResolvedName::kValid;
    r.code = kFreeText;
    r.text = std::string(typed);
  }
  return r;
}

}  // namespace

ResolvedName ResolveName(int command, std::string_view typed, bool cash_sales_configured, const LedgerLookup& lookup) {
  std::string upper = common::UpperCaseText(typed);
  ResolvedName invalid;
  if (upper.find_first_not_of(' ') == std::string::npos) return invalid;
  // "C" or "0" alone stops here, while "7" goes on.
  if (upper.size() == 1 && common::BasicVal(upper) <= 0) return invalid;

  // Putting the letter in front sends the number down the same path as a typed one: "1234" in
  // merchandise purchased becomes "V1234".
  if (common::BasicVal(upper) > 0 || upper[0] == '0') {
    if (command == kInvoiceRegister) {
      upper = "C" + upper;
    } else if (command == kMerchandisePurchased) {
      upper = "V" + upper;
    } else {
      return invalid;
    }
  }
  // VOID and CASH come before the letter test, which would read them as V and C followed by
  // something that is no number.
  if (upper == "VOID" && (command == kCashDisbursements || command == kInvoiceRegister)) {
    ResolvedName r;
    r.outcome = ResolvedName::kValid;
    r.code = kVoid;
    r.text = kVoidText;
    return r;
  }
  if (upper == "CASH" && command == kInvoiceRegister) {
    ResolvedName r;
    // Code and text are filled in even when the account is lacking, so the outcome has to be
    // checked first.
    r.outcome = cash_sales_configured ? ResolvedName::kValid : ResolvedName::kCashLacking;
    r.code = kCash;
    r.text = kCashText;
    return r;
  }

  // The search starts at 1 to pass over the blank at 0; the position found is the type digit, so V
  // gives 2.
  const size_t letter = kTypeLetters.find(upper[0], 1);
  if (letter == std::string_view::npos) return FreeTextOrInvalid(command, typed);
  if ((command == kInvoiceRegister && letter != kCustomer) || (command == kMerchandisePurchased && letter != kVendor)) {
    return invalid;
  }
  const std::string digits = upper.substr(1);
  // Anything but digits counts as 0 and fails the range: "V12A" and "V10000" are both free text in
  // the cash journals.
  const double number = AllDigits(digits) ? common::BasicVal(digits) : 0;
  if (number < 1 || number > 9999) return FreeTextOrInvalid(command, typed);

  const int account = static_cast<int>(number);
  const int type = static_cast<int>(letter);
  std::optional<common::LedgerRecord> record = lookup(type, account);
  // A well-formed number without an account is invalid in every journal and does not fall back to
  // free text.
  if (!record) return invalid;
  ResolvedName r;
  r.outcome = ResolvedName::kValid;
  r.code = NameCodeOf(account, type);
  r.prefix = std::string(1, kTypeLetters[letter]) + std::to_string(account) + "-";
  // The name is copied before the record is moved out below.
  r.text = record->Name;
  r.record = std::move(record);
  return r;
}

std::string InvalidNameMessage(int command, ResolvedName::Outcome outcome) {
  if (outcome == ResolvedName::kCashLacking) return "CASH Account Lacking in Company Configuration";
  std::string_view prompt = TextsOf(command).name_prompt;
  if (!prompt.empty() && prompt.back() == ':') prompt.remove_suffix(1);
  return "Invalid " + std::string(prompt);
}

}  // namespace cash_journals
