#pragma once
// A disbursement as check printing sees it: what the batch holds for one entry, taken out of
// the batch store by the batch close. Amounts are cents.
#include <array>
#include <string>
#include <vector>

namespace cash_journals {

// One invoice stub: the net amount due is amount + discount (a discount is keyed negative).
struct CheckStub {
  std::string invoice;   // invoice number, up to 8 characters
  double amount = 0;
  double discount = 0;
};

// One distribution line, listed on a payroll check in place of the stubs.
struct CheckLine {
  int account = 0;           // the account number (a pre-set line's, too, without its sign)
  std::string account_name;  // its ledger name
  double amount = 0;
};

inline constexpr int kEmployeeNameType = 3;  // type digit of an employee name: a payroll check

struct CheckEntry {
  std::string reference;     // the check number as keyed, up to 8 characters
  double date = 0;           // YYMMDD
  int name_type = 0;         // type digit of the name code: 1 C, 2 V, 3 E, 4 P; 0 otherwise
  std::string name_text;     // the name as the batch holds it, up to 28 characters
  std::array<std::string, 3> address;  // line 1 "#" (or starting with "#"): no check
  std::vector<CheckStub> stubs;        // at most 10
  std::vector<CheckLine> lines;        // the entry's distribution lines, in stored order
};

// Whether the entry gets a check: its first address line does not start with "#".
bool PrintsCheck(const CheckEntry& entry);

}  // namespace cash_journals
