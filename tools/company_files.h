#pragma once
// A company's files as the tool reads them for `show` and `check`: raw, without completing a
// pending status commit or changing anything, each parsed by the common parser of its format.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/company.h"
#include "common/company_config.h"
#include "common/journal_file.h"
#include "common/ledger_index.h"
#include "common/prompts.h"
#include "common/status_files.h"
#include "common/text_source.h"

namespace tools {

// One file: its bytes when it exists, and the error of reading or parsing it.
struct FileRead {
  std::string name;  // as messages name it: the directory the user gave and the file's name (ShownName)
  std::string dos_name;
  bool exists = false;
  long long size = 0;  // its length in bytes
  std::string bytes;   // the whole file (not for a file that grows: see ReadCompany)
  std::string error;   // empty when it read well
};

FileRead ReadCompanyFile(const common::Company& company, const std::string& extension);

struct CompanyFiles {
  common::Company company;
  FileRead ledger, index, status, status2, config, prompts, addresses, standard, external, redo;
  std::array<FileRead, 5> journals;  // [1..4]
  std::optional<common::PrimaryStatus> primary;
  std::optional<common::SecondaryStatus> secondary;
  std::optional<common::CompanyConfig> configuration;
  std::vector<common::IndexSlot> slots;  // from the index image (when it parsed)
  std::array<std::optional<common::PromptGroup>, 4> groups;  // [1..3]
};

// Reads every file of `company` but the journal batch files, which grow with every batch:
// those are only looked at (name, existence, length; their `bytes` stay empty), for the
// reader to take their entries one at a time (ReadJournal), so that the memory a reader needs
// does not depend on their size.
// So are the standard and the external entries files, which a user or another system may
// make as long as they like: they are read as text through a numbered file (ReadText).
CompanyFiles ReadCompany(const common::Company& company);

// A text file looked at by ReadCompany, given to `read` as a source that reads it a buffer at a
// time. Errors of the file and of `read` are thrown.
void ReadText(const FileRead& file, const std::function<void(common::TextSource&)>& read);

// The entries of a journal batch file looked at by ReadCompany, from record 1 to `records`
// (at most what the file holds), one at a time, each given to `take` (which returns false to
// stop): the rules of DecodeJournal. An error of reading the file is thrown.
void ReadJournal(const FileRead& journal, long records, const std::function<bool(const common::JournalEntry&)>& take);

// The older version's files: a ledger and no secondary status file (which the conversion
// writes, last of all). Its ledger has the 51-byte records of common/old_ledger.h.
bool InOldFormat(const CompanyFiles& c);
// What to do about it, for messages: "the company is in the older version's format; ...".
std::string OldFormatRemedy();

// A number of a file as a message names it: "16", "4.5", not "16.000000".
std::string NumberText(double value);

// "1234.56", "-0.05": cents as currency.
std::string Money(double cents);
// A date YYMMDD as MM/DD/YY (and the number when it is not a date).
std::string DateText(double date);

}  // namespace tools
