#pragma once
// The lines an entry starts with once its name is known, and the accounts an operator's line
// may not use for that name.
#include <string>
#include <vector>

#include "cash_journals/till_setup.h"
#include "common/ledger.h"

namespace cash_journals {

// The pre-set accounts, in order, for a name of code `code` (record: the ledger account the
// name named, if any):
//  - cash journals, a ledger name: a customer gets the receivables control, a vendor the
//    payables control (each only when configured), an employee every payroll control, a payee
//    the accounts in BucketWordA(1) and BucketWordB(1) of its record (each when not 0);
//  - invoice journals: the accounts of the journal's group of the prompts file;
//  - cash disbursements, unless the name is an employee or VOID, with a purchase-discount
//    account configured: the discount account last (free-text names too).
// A void has no lines at all.
std::vector<int> PresetAccounts(const TillSetup& setup, float code, const common::LedgerRecord* record);

// The message for an operator's line on `account` when the name's type is customer, vendor or
// employee, or the name is CASH: the receivables control is for customers only ("Account Used
// as A/R Control"), the payables control for vendors ("Account Used as A/P Control"), the
// payroll controls for employees ("Account Used As P/R Control"). Empty when allowed.
std::string ControlAccountMessage(const TillSetup& setup, float code, int account);

}  // namespace cash_journals
