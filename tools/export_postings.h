#pragma once
// What a journal batch entry means in double entry: its postings, with the amounts, accounts,
// subsidiary accounts and tags the export writes.
//
// | entry (type code)            | lines                               | balancing posting               |
// |------------------------------|-------------------------------------|---------------------------------|
// | cash disbursement (16k + 1)  | as stored: debits, a discount       | checkbook k's account, the      |
// |                              | keyed negative                      | check amount as a credit        |
// | cash receipt (16k + 2)       | as stored: the entry program wrote  | checkbook k's account, the      |
// |                              | them negated, as credits            | receipt total as a debit        |
// | invoice register (3)         | as stored: credits                  | the customer on the receivables |
// |                              |                                     | control; a "CASH" invoice the   |
// |                              |                                     | cash-sales account              |
// | merchandise purchased (4)    | as stored: debits                   | the vendor on the payables      |
// |                              |                                     | control, as a credit            |
// | cash register (5)            | the prompt's account                | none: the entry balances        |
// | general journal (6), also    | as stored                           | none: the entry balances        |
// | standard and external        |                                     |                                 |
//
// A cash journal line's account is stored negated when the program pre-set it; a voided check
// (or invoice) is one line on account -1 with amount 0 and becomes a posting of 0 to the
// balancing account. Subsidiary links: a general journal line's link names the kind its account
// asks for (customer on the receivables control, vendor on the payables control, employee on a
// payroll item account); an invoice register line's link is its customer, a merchandise
// purchased line's its vendor; a cash journal line's link is the entry's name, whose kind is that
// of the control account its pre-set line is on (-2 marks a name typed as free text). A link on
// the control account of its kind becomes a sub-account of it; a link on any other account
// becomes a tag ("vendor: V201 Allied Fasteners") on the posting.
//
// Problems (the transaction is still made): an account not in the ledger, a subsidiary account
// not in its ledger, a cash register prompt that does not exist or is a caption, a checkbook or
// balancing account the company lacks, an entry that does not balance, a date that is no date,
// an amount that is not a whole number of cents, a type code the entry programs never write.
#include <string>
#include <vector>

#include "common/journal_file.h"
#include "tools/export_accounts.h"
#include "tools/export_books.h"

namespace tools {

struct Posting {
  std::string account;
  long long cents = 0;
  std::string tag;  // "vendor: V201 Allied Fasteners"; empty for none
  // What the posting is on, for the ledger: the general ledger account (0 for one the company
  // lacks) and, for a sub-account of a control account, the subsidiary account.
  double general = 0;
  SubsidiaryKind kind = kNoSubsidiary;
  int subsidiary = 0;
};

struct Transaction {
  double date = 0;  // YYMMDD; 0 when the entry's date is no date (see problems)
  std::string code;
  std::string description;
  std::vector<std::string> tags;  // of the transaction: "due: 1985-04-15"
  std::vector<Posting> postings;
  std::vector<std::string> problems;
};

// Journal types by the low four bits of the type code: "Cash Disbursements" ... "General
// Journal"; empty for a code that is none.
const char* JournalName(int type);

// An entry with a problem whose postings do not add up gets one more posting, on
// kSuspenseAccount, that balances it.
Transaction TransactionOf(const common::JournalEntry& entry, const ExportBooks& books, const AccountNames& names);

// The one rule for an entry the books cannot take as it stands: what is wrong with it, empty
// when nothing is. The export writes such an entry marked, with its problems, and balanced on
// the suspense account; posting refuses it.
std::vector<std::string> EntryProblems(const common::JournalEntry& entry, const ExportBooks& books, const AccountNames& names);

// The opening balances: every general ledger account's balance; a control account's split over
// its customers' or vendors' balances, with only the rest on the control account itself.
// Accounts with a balance of 0 get no posting; balances that do not add up to zero are a
// problem, balanced on the suspense account.
Transaction OpeningOf(const ExportBooks& books, const AccountNames& names, double date);

// Whole cents of an amount; one that is not a whole number (or not a number at all) is
// rounded (or 0) and named in `problems`.
long long WholeCents(double amount, std::vector<std::string>& problems);

// "$1234.56", "$-0.05".
std::string Dollars(long long cents);

}  // namespace tools
