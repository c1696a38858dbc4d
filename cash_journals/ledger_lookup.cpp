/*
 * Looks up ledger accounts by number through the section starts held in the till state.
 */
#include "cash_journals/ledger_lookup.h"

#include "entry/account_lookup.h"
#include "platform/error.h"

namespace cash_journals {

std::optional<common::LedgerRecord> FindLedgerAccount(const TillState& s, int type, int number) {
  return entry::LookUpAccount(s.status.SectionStart, type, number);
}

std::string GeneralLedgerName(const TillState& s, int account) {
  const auto record = FindLedgerAccount(s, common::kGeneralLedger, account);
  // Callers get a name or an exception, so they need no check for a missing account.
  if (!record) {
    throw platform::Error(kInconsistentData, "general ledger account " + std::to_string(account) + " is not in the ledger");
  }
  return record->Name;
}

}  // namespace cash_journals
