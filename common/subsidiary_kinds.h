#pragma once
// The kinds of subsidiary account a journal line or an entry's name can name. They are numbered
// as their ledger sections (common/ledger.h): 1 customers, 2 vendors, 3 employees, 4 payees and
// payors. A kind's letter is its character in " CVEP".
#include <string_view>

namespace common {

enum SubsidiaryKind : int {
  kNoKind = 0,
  kCustomerKind = 1,
  kVendorKind = 2,
  kEmployeeKind = 3,
  kPayeeKind = 4,
};

inline constexpr std::string_view kKindLetters = " CVEP";

// The letter of a kind ("C" for customers), a blank for none.
char KindLetter(int kind);
// The kind of a letter (upper case only), kNoKind for any other character.
int KindOfLetter(char letter);
// The ledger index section of the kind's accounts.
constexpr int KindSection(int kind) { return kind; }

}  // namespace common
