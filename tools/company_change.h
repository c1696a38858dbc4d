#pragma once
// How the tool's writing commands change a company: all of a change in one status commit (the
// status files, the files replaced whole with them, the files deleted), so that a crash at any
// moment leaves the company before or after it; under the company's lock, so that no session
// writes it meanwhile; and nothing at all for a request that does not fit the company.
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/company.h"
#include "common/status_files.h"
#include "tools/export_books.h"

namespace tools {

// A request the company cannot take; the message says what to do. Nothing is written.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Another session holds the company.
class CompanyInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CompanyChange {
  common::PrimaryStatus status;
  common::SecondaryStatus status2;
  std::vector<std::pair<std::string, std::string>> files;  // DOS name, new bytes
  std::vector<std::string> deletes;                        // DOS names
  std::vector<std::string> what;                           // what changes, one line each
};

// Selects the company on the directory for a change. Unless `dry_run`: takes the company for
// this process (CompanyInUse while a session holds it) and completes a status commit that a
// crash interrupted, so that the books read next are the company as it is.
common::Company OpenCompanyForChange(const std::string& directory, const std::string& code, bool dry_run);

// The books as a change starts from: ReadBooks, refused when the ledger or the index cannot
// all be used.
ExportBooks BooksForChange(const common::Company& company);

// Prints what the change does, then (unless `dry_run`) commits it.
void CommitChange(const common::Company& company, const CompanyChange& change, bool dry_run, std::ostream& out);

// The bytes of one of the company's files ("" when it does not exist); refused when it cannot be
// read.
std::string CompanyFileBytes(const common::Company& company, const std::string& extension);

}  // namespace tools
