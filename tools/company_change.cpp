/*
 * Carries a change from opening the company to writing it. The lock is taken and an interrupted
 * commit completed before the books are read, so the change is worked out from settled files. The
 * new files, the deletions and both status records then go into a single commit.
 */
#include "tools/company_change.h"

#include <ostream>

#include "common/company_lock.h"
#include "tools/company_files.h"
#include "tools/company_directory.h"

namespace tools {

common::Company OpenCompanyForChange(const std::string& directory, const std::string& code, bool dry_run) {
  const common::Company company = UseCompanyDirectory(directory, code);
  // A dry run returns before the lock and the recovery, because completing a commit would write.
  if (dry_run) return company;
  if (common::HoldCompany(company) == common::CompanyHold::kInUse) {
    throw CompanyInUse("company " + code + " in " + directory +
                       " is in use by a Q99HOME session; nothing is written (end that session or select another "
                       "company there first)");
  }
  // Must follow the hold, since it writes files that another session might be using.
  common::CompleteStatusCommit(company);
  return company;
}

ExportBooks BooksForChange(const common::Company& company) {
  ExportBooks books = ReadBooks(company);
  if (!books.problems.empty()) {
    throw Refusal("the ledger or its index cannot all be used (" + books.problems.front() +
                  "); see zaltool check and mend the company first");
  }
  return books;
}

void CommitChange(const common::Company& company, const CompanyChange& change, bool dry_run, std::ostream& out) {
  const std::string& code = company.code;
  if (!dry_run) {
    common::StatusCommitExtras extras;
    extras.replace_files = change.files;
    extras.delete_files = change.deletes;
    common::CommitStatus(company, change.status, change.status2, extras);
  }
  // Reached after the commit has returned, so a commit that throws prints no "changed" line.
  for (const std::string& line : change.what) out << (dry_run ? "would change: " : "changed: ") << line << "\n";
  if (dry_run) out << "company " << code << ": nothing written (--dry-run)\n";
}

std::string CompanyFileBytes(const common::Company& company, const std::string& extension) {
  const FileRead f = ReadCompanyFile(company, extension);
  if (!f.error.empty()) throw Refusal(f.name + " " + f.error);
  return f.bytes;
}

}  // namespace tools
