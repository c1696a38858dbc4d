/*
 * Collects checkbooks by walking the records after the base account until a limit is reached.
 */
#include "common/checkbooks.h"

namespace common {

std::vector<Checkbook> ListCheckbooks(double base, long base_record, long records, long general_ledger_end,
                                      const std::function<LedgerRecord(long)>& read) {
  std::vector<Checkbook> list;
  for (long r = base_record + 1; r <= records && r < general_ledger_end && list.size() < kMaxCheckbooks; ++r) {
    const LedgerRecord account = read(r);
    // With base 100, account 110 ends the list, even if a later record holds 105.
    if (account.AccountNumber > base + 9) break;
    list.push_back(Checkbook{account.AccountNumber, account.Name});
  }
  return list;
}

}  // namespace common
