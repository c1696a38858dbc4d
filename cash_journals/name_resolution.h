#pragma once
// What the name field of an entry resolves to.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/ledger.h"

namespace cash_journals {

// The ledger record of account `number` in ledger section `type`, when there is one.
using LedgerLookup = std::function<std::optional<common::LedgerRecord>(int type, int number)>;

struct ResolvedName {
  enum Outcome { kValid, kInvalid, kCashLacking } outcome = kInvalid;
  float code = 0;
  std::string prefix;  // "V1234-" for a ledger account, else empty
  std::string text;    // the ledger name, or the text as typed / "VOID" / "CASH"
  std::optional<common::LedgerRecord> record;  // the ledger account named
};

// Resolves the typed name of a new or changed entry of journal `command` (11..14):
//  - all blanks, or one character that is not a positive number: invalid;
//  - a plain number (or text starting with "0"): the customer (invoice register) or vendor
//    (merchandise purchased) of that number; invalid in the cash journals;
//  - VOID in cash disbursements and the invoice register;
//  - CASH in the invoice register, when a cash-sales account is configured;
//  - a type letter and 1..9999 digits: that account of the letter's ledger, which must exist;
//    the invoice register takes only C, merchandise purchased only V;
//  - anything else is free text in the cash journals and invalid in the invoice journals.
// Comparisons use the upper-cased text; free text keeps the case as typed.
ResolvedName ResolveName(int command, std::string_view typed, bool cash_sales_configured, const LedgerLookup& lookup);

// "Invalid Payee", "Invalid Payor", "Invalid Customer", "Invalid Vendor", or for CASH without
// a cash-sales account "CASH Account Lacking in Company Configuration".
std::string InvalidNameMessage(int command, ResolvedName::Outcome outcome);

}  // namespace cash_journals
