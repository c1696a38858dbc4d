#pragma once
// Looking up an account the operator typed: in one section of the ledger index ("541") and,
// when it is there, its record from the open ledger file ("551 Get Ledger Record"). The same
// for a general ledger account of a line and for the customer, vendor, employee or payee an
// entry names.
#include <optional>

#include "common/ledger.h"
#include "common/ledger_index.h"

namespace entry {

// The record of `account` in index section `section`; nothing when the section does not hold
// it.
std::optional<common::LedgerRecord> LookUpAccount(const common::SectionStarts& starts, int section, double account);

}  // namespace entry
