#pragma once
// The checkbooks of a company: the general ledger accounts whose records follow the checkbook
// base account's record in the ledger file, in file order, as long as their numbers are at most
// the base account + 9, up to nine of them. Checkbook k (1..9) is the k-th; a cash disbursement
// or receipt command's option number names it, and the journal's type code carries it.
#include <functional>
#include <string>
#include <vector>

#include "common/ledger.h"

namespace common {

inline constexpr int kMaxCheckbooks = 9;

struct Checkbook {
  double account = 0;
  std::string name;
};

// `base` is the checkbook base account (ConfigValue(5)), `base_record` its ledger record,
// `records` the number of records in the ledger file and `general_ledger_end` one past the
// general ledger's records (SectionStart(1): they come first in the file). `read(r)` gives
// the record at r in the general ledger's layout.
std::vector<Checkbook> ListCheckbooks(double base, long base_record, long records, long general_ledger_end,
                                      const std::function<LedgerRecord(long)>& read);

}  // namespace common
