#pragma once
// The text of the exported journal, in the syntax hledger and ledger both read: a head of
// comments and declarations (the dollar commodity, the tags, every account), then one
// transaction after another.
//
//   1985-03-12 (121) ** External Entry ** / Lumber delivery job 85-117
//       assets:1200 Accounts Receivable:C104 Evergreen Landscaping  $1250.00
//       revenue:4010 Sales - Lumber  $-1250.00
//
// An account's type is a tag on a comment line under its declaration, where hledger reads it
// and ledger takes it as a comment:
//
//   account assets:1200 Accounts Receivable
//       ; type: A
//
// A transaction with a problem is marked pending ("!") and carries one "; problem: ..."
// comment line for each. One whose postings do not add up is balanced on the suspense
// account, so that hledger and ledger still read the whole journal and the problem shows as
// the suspense account's balance; an account no declaration names is reported by hledger's
// strict check and ledger's pedantic mode.
#include <string>
#include <vector>

#include "tools/export_postings.h"

namespace tools {

// The head: `about` as comment lines, the commodity, the tags and the accounts.
void AppendHead(std::string& out, const std::vector<std::string>& about, const std::vector<AccountDeclaration>& accounts);
// A comment line.
void AppendComment(std::string& out, const std::string& text);
// One transaction, dated `date` (YYMMDD, of the 1900s), followed by an empty line.
void AppendTransaction(std::string& out, const Transaction& t, double date);

}  // namespace tools
