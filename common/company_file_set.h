#pragma once
// A company's whole file set, written at once: ledger and index, both status files, the
// configuration, and, when the set has them, prompts, payee addresses, standard entries and the
// external entries file. The company tool makes new companies with it and the conversion
// writes a converted company with it. Either every file of the set is there afterwards, or (a
// write failed) none of those it made: what was written is removed again.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/address_file.h"
#include "common/company.h"
#include "common/company_config.h"
#include "common/external_entries_file.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/prompts.h"
#include "common/standard_entries_file.h"
#include "common/status_files.h"

namespace common {

// One account of a ledger section. The write gives it its record, its address record (when it
// has an address) and, for an employee, its earnings records.
struct FileSetAccount {
  LedgerRecord record;
  std::optional<AddressLines> address;
  EarningsTable earnings;  // employees only
};

struct CompanyFileSet {
  Company company;  // the drive and code it is written under
  // The files of the older version of the system, as the conversion reads them: the 51-byte
  // ledger (common/old_ledger.h; a payee's Balance has no room there and is not written), no
  // secondary status file and no payee addresses (both are left out). For tests and the demo.
  bool old_format = false;
  // Ledger types 0..4 (general ledger .. payees), each in the order of its records.
  std::array<std::vector<FileSetAccount>, 5> sections;
  int earnings_records = 0;    // per employee: one for each two payroll items
  int index_capacity = kLargestLedgerCapacity;   // slots of the ledger index
  PrimaryStatus status;        // SectionStart comes from the index the write makes
  SecondaryStatus status2;
  CompanyConfig config;
  std::optional<std::array<PromptGroup, 3>> prompts;  // groups 1, 2, 3
  std::optional<std::vector<StandardEntry>> standard_entries;
  std::vector<ExternalEntryLines> external_entries;   // empty: no external entries file
};

// Writes the set as the files of set.company.
// Refuses with error 58 (file already exists), writing nothing, when any file of the company is
// there already. When a write fails, the files made so far are removed and the error is thrown
// on. Returns the DOS names written, in the order written.
std::vector<std::string> WriteCompanyFileSet(const CompanyFileSet& set);

}  // namespace common
