#pragma once
// `zaltool export`: the company's books as one journal for the plain-text accounting tools.
//
// The ledger's balances are what the suite's posting programs have posted; the journal batch
// files hold what is not posted yet. So the journal opens with one transaction of every general
// ledger account's balance, dated the posted-through date (or the day before the first open
// period when that is not set), and then holds every entry of the journal batch files of the
// open periods in batch order. Its balances are the balances as posted plus what the batches
// add. Nothing in the company's files is changed.
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>

#include "common/company.h"
#include "tools/export_chart.h"

namespace tools {

struct ExportOptions {
  int period = 0;        // 1..4: only that period's journal; 0: every open period
  bool opening = true;   // false: no opening balances
  TopLevels top = UsualTopLevels();
};

struct ExportResult {
  long entries = 0;   // transactions written, the opening balances not counted
  long problems = 0;  // problems named on the error stream
  // What the journal's postings add up to, by account (sub-accounts on their own).
  std::map<std::string, long long> balances;
};

// A request that does not fit the company (a period that is not open).
class ExportRequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the journal of `company` to `out` and names each
// problem, and the entry it is in, on `err`. Throws ExportRequestError, or std::runtime_error
// for a file the export cannot do without.
ExportResult ExportCompany(std::ostream& out, std::ostream& err, const common::Company& company,
                           const ExportOptions& options);

}  // namespace tools
