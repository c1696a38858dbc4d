#pragma once
// The name code of an entry: what its name field resolved to, one number kept with the entry.
//
// | name code | name field input                                   | shown as                  |
// |-----------|----------------------------------------------------|---------------------------|
// | -2        | free text (cash disbursements and receipts)        | the text                  |
// | -1        | VOID (cash disbursements, invoice register)        | "VOID"; "Void" recalled   |
// | 0         | CASH (invoice register with a cash-sales account)  | "CASH"; "Cash" recalled   |
// | a + t/10  | type letter t and account a: V1234 is 1234.2       | letter, number, "-", name |
//
// The type letters are " CVEP" after the blank: C 1 customer, V 2 vendor, E 3 employee, P 4
// payee. The code is a single, so 1234.2 is held as 1234.19995...: the rules below give back
// the account and the type digit from such a value.
#include <cmath>
#include <string_view>

namespace cash_journals {

inline constexpr float kFreeText = -2;
inline constexpr float kVoid = -1;
inline constexpr float kCash = 0;
// The texts of VOID and CASH: stored (and written to the journal) as keyed, shown so recalled.
inline constexpr std::string_view kVoidText = "VOID";
inline constexpr std::string_view kCashText = "CASH";
inline constexpr std::string_view kVoidRecalled = "Void";
inline constexpr std::string_view kCashRecalled = "Cash";

enum NameType : int { kNoType = 0, kCustomer = 1, kVendor = 2, kEmployee = 3, kPayee = 4 };
inline constexpr std::string_view kTypeLetters = " CVEP";

// The subsidiary account of the code (its integer part; -2 for free text, 0 for CASH).
inline int NameLink(double code) { return static_cast<int>(std::floor(code + 0.01)); }
// The type digit: INT((code - INT(code + 0.01)) x 10 + 0.1); 0 for free text, VOID and CASH.
inline int NameTypeOf(double code) {
  return static_cast<int>(std::floor((code - std::floor(code + 0.01)) * 10 + 0.1));
}
inline float NameCodeOf(int account, int type) { return static_cast<float>(account + type / 10.0); }

}  // namespace cash_journals
