/*
 * Searches the index first and reads the ledger file only for a slot other than 0.
 */
#include "entry/account_lookup.h"

namespace entry {

std::optional<common::LedgerRecord> LookUpAccount(const common::SectionStarts& starts, int section, double account) {
  const int slot = common::FindAccountSlot(starts, section, account);
  if (slot == 0) return std::nullopt;
  return common::GetLedgerRecord(slot, section);
}

}  // namespace entry
