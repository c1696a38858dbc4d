/*
 * Turns typed references and due dates into the numbers the journals keep, and chooses by command
 * how a reference is asked. The functions hold no state and read digits through BasicVal.
 */
#include "cash_journals/references.h"

#include <cmath>

#include "cash_journals/journals.h"
#include "common/dates.h"
#include "common/text_format.h"

namespace cash_journals {

ReferenceForm ReferenceFormOf(const TillSetup& setup) {
  switch (setup.command) {
    case kCashDisbursements: return ReferenceForm::kNumber;
    case kCashReceipts: return ReferenceForm::kNone;
    case kInvoiceRegister: return setup.invoice_numbering == kNumbered ? ReferenceForm::kNumber : ReferenceForm::kText;
    default: return ReferenceForm::kText;
  }
}

double NextNumber(double last) {
  const double next = std::floor(last) + 1;
  return next > kHighestNumber ? 1 : next;
}

// Zero is accepted only as the exact text "0"; "00" also reads as 0 but fails the range test.
bool NumberReferenceValid(std::string_view typed) {
  if (typed == "0") return true;
  const double v = common::BasicVal(typed);
  return v >= 1 && v <= kHighestNumber;
}

double ReferenceNumber(std::string_view reference) { return common::BasicVal(reference); }

// 99998 stays and NextNumber gives 99999; 99999 becomes 0 and NextNumber gives 1, so the wrap
// survives being stored.
float LastNumberOf(std::string_view reference) {
  const double v = ReferenceNumber(reference);
  return v >= kHighestNumber ? 0.0f : static_cast<float>(v);
}

std::optional<float> DueDateOf(std::string_view typed) {
  if (typed.find_first_not_of(' ') == std::string_view::npos) return 0.0f;
  std::string text(typed);
  // "031524" becomes "03/15/24", so both forms share the fixed positions below.
  if (text.size() == 6 && text.find_first_not_of("0123456789") == std::string::npos) {
    text = text.substr(0, 2) + "/" + text.substr(2, 2) + "/" + text.substr(4, 2);
  }
  if (text.size() != 8) return std::nullopt;
  const double month = common::BasicVal(text.substr(0, 2));
  const double day = common::BasicVal(text.substr(3, 2));
  const double year = common::BasicVal(text.substr(6, 2));
  if (month < 1 || month > 12 || day < 1 || day > 31 || !common::YearAccepted(year)) return std::nullopt;
  // For 03/15/24 this is 240000 + 300 + 15 = 240315, small enough for a float to hold exactly.
  return static_cast<float>(year * 10000 + month * 100 + day);
}

}  // namespace cash_journals
