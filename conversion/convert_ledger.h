#pragma once
// "ConvertLedger": "LoadIndex" (the old index into the ledger index block), then
// "ConvertLedgerAccounts", which writes the new ledger of the temporary company from the old
// one, account by account in old index order, and returns the new index.
#include "common/ledger_index.h"
#include "conversion/xform_state.h"

namespace conversion {

// The ledger titles shown while each section is converted, by ledger type.
inline constexpr const char* kLedgerTitles[] = {" General Ledger ", " Accounts Receivable Ledger ",
                                                " Accounts Payable Ledger ", " Payroll Ledger ", " Payees/Payors "};

// Uses s.config (ConvertCNF) and the old section boundaries in s.status (ConvertStatus).
common::NewIndex ConvertLedger(XformState& s);

}  // namespace conversion
