#pragma once
// Posting a period: every entry of its journal batch file, with the postings the export gives
// it (TransactionOf), added to the ledger's balances. A posting on a general ledger account adds
// to that account's balance; one on a customer or vendor under its control account adds to the
// control account's balance and to the customer's or vendor's, as the export's opening balances
// split them again. An employee under a payroll item account adds to the account only: employee
// records hold no balance. A tag names a subsidiary account and adds nothing to it.
//
// The sums are made in whole cents on the stored numbers (common/mbf.h), never through a double.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/export_books.h"

namespace tools {

struct PeriodPosting {
  long entries = 0;
  // What is added to each record's balance: (ledger type, AccountKey) -> cents. Only the
  // accounts whose balance changes are here.
  std::map<std::pair<int, int>, long long> amounts;
  // Every entry that cannot be posted, named with what is wrong with it (an entry the export
  // flags: an account or subsidiary account not in the ledger, an entry that does not balance,
  // ...), and what keeps the file from being read.
  std::vector<std::string> problems;
  double last_date = 0;  // of the latest entry; 0 for none
};

PeriodPosting PostingOf(const ExportBooks& books, int period);

// The ledger file's bytes with the posting's amounts added to the balances. Throws Refusal for
// a balance that is no whole number of cents, or that the sum takes beyond the stored format.
std::string PostedLedger(std::string ledger, const ExportBooks& books, const PeriodPosting& posting);

}  // namespace tools
