#pragma once
// Accounts of the open ledger by number, through the ledger index block.
#include <optional>
#include <string>

#include "cash_journals/till_state.h"
#include "common/ledger.h"

namespace cash_journals {

// The record of account `number` in ledger section `type`, nullopt when there is none.
std::optional<common::LedgerRecord> FindLedgerAccount(const TillState& s, int type, int number);

// The name of general ledger account `account`. A batch that names an account the ledger no
// longer holds is inconsistent: user error 201.
std::string GeneralLedgerName(const TillState& s, int account);

inline constexpr int kInconsistentData = 201;

}  // namespace cash_journals
