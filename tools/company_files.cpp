/*
 * Loads a company's files into one CompanyFiles without stopping at the first bad one: each
 * FileRead carries its own error text. ReadCompany first reads or looks at the files, then runs
 * the parsers through Parse, which leaves a result unset when its file is missing, unreadable or
 * malformed. ReadText and ReadJournal later open the files that were only looked at, using the DOS
 * name kept in the FileRead. The last functions turn numbers, amounts and dates into text for
 * messages.
 */
#include "tools/company_files.h"

#include <cmath>
#include <cstdio>

#include "common/binary_file.h"
#include "common/dates.h"
#include "common/journal_reader.h"
#include "common/text_source.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/file_length.h"
#include "tools/company_directory.h"

namespace tools {

FileRead ReadCompanyFile(const common::Company& company, const std::string& extension) {
  FileRead f;
  const std::string dos_name = company.File(extension);
  f.name = ShownName(dos_name);
  f.dos_name = dos_name;
  try {
    f.exists = platform::FileExists(dos_name);
    // A missing file is no error: exists stays false and error stays empty, and the caller decides
    // whether the file was needed.
    if (!f.exists) return f;
    const std::vector<uint8_t> b = common::ReadBinaryFile(platform::FreeFile(), dos_name);
    f.bytes.assign(b.begin(), b.end());
    f.size = static_cast<long long>(f.bytes.size());
  } catch (const platform::Error& e) {
    f.error = "cannot be read (error " + std::to_string(e.number()) + ": " + e.detail() + ")";
  }
  return f;
}

namespace {

template <typename F>
void Parse(FileRead& f, F&& parse) {
  // The first error is kept: a file that could not be read is not parsed, so its message is not
  // replaced by a parse error.
  if (!f.exists || !f.error.empty()) return;
  try {
    parse();
  } catch (const platform::Error& e) {
    f.error = "does not read as the programs read it: error " + std::to_string(e.number()) +
              (e.detail().empty() ? "" : " (" + e.detail() + ")");
  }
}

// A file looked at, not read.
FileRead LookAtCompanyFile(const common::Company& company, const std::string& extension) {
  FileRead f;
  f.dos_name = company.File(extension);
  f.name = ShownName(f.dos_name);
  try {
    f.exists = platform::FileExists(f.dos_name);
    if (f.exists) f.size = platform::FileLength(f.dos_name);
  } catch (const platform::Error& e) {
    f.error = "cannot be read (error " + std::to_string(e.number()) + ": " + e.detail() + ")";
  }
  return f;
}

}  // namespace

void ReadText(const FileRead& file, const std::function<void(common::TextSource&)>& read) {
  const int number = platform::FreeFile();
  platform::Open(number, file.dos_name, platform::FileMode::kInput);
  try {
    common::FileSource in(number);
    read(in);
  } catch (...) {
    // The file number is given back on both paths, as the callback may throw anything, not just
    // platform errors.
    platform::Close(number);
    throw;
  }
  platform::Close(number);
}

void ReadJournal(const FileRead& journal, long records, const std::function<bool(const common::JournalEntry&)>& take) {
  if (!journal.exists || records <= 0) return;
  common::JournalReader reader(platform::FreeFile(), journal.dos_name, records);
  common::JournalEntry e;
  while (reader.Next(e)) {
    if (!take(e)) return;
  }
}

CompanyFiles ReadCompany(const common::Company& company) {
  CompanyFiles c;
  c.company = company;
  c.ledger = ReadCompanyFile(company, ".L");
  c.index = ReadCompanyFile(company, ".X");
  c.status = ReadCompanyFile(company, ".S");
  c.status2 = ReadCompanyFile(company, ".S2");
  c.config = ReadCompanyFile(company, ".CNF");
  c.prompts = ReadCompanyFile(company, ".P");
  c.addresses = ReadCompanyFile(company, ".ADD");
  c.standard = LookAtCompanyFile(company, ".SJ");
  c.external = LookAtCompanyFile(company, ".EJ");
  c.redo = ReadCompanyFile(company, ".S$");
  // The array index is the digit in the extension, so element 0 stays an empty FileRead.
  for (int p = 1; p <= 4; ++p) c.journals[static_cast<size_t>(p)] = LookAtCompanyFile(company, ".J" + std::to_string(p));

  Parse(c.status, [&] { c.primary = common::ParseStatusText(c.status.bytes); });
  Parse(c.status2, [&] {
    // Parsed into a local first, so that secondary stays empty if the parser throws halfway
    // through filling it.
    common::SecondaryStatus s;
    common::ParseStatus2Text(c.status2.bytes, s);
    c.secondary = s;
  });
  Parse(c.config, [&] { c.configuration = common::ParseConfigText(c.config.bytes); });
  Parse(c.index, [&] {
    const std::vector<uint8_t> b(c.index.bytes.begin(), c.index.bytes.end());
    c.slots = common::SlotsOfIndexData(common::ParseIndexImage(b, common::kLargestIndexBytes));
  });
  Parse(c.prompts, [&] {
    for (int g = 1; g <= 3; ++g) c.groups[static_cast<size_t>(g)] = common::ParsePromptsText(c.prompts.bytes, g);
  });
  return c;
}

bool InOldFormat(const CompanyFiles& c) { return c.ledger.exists && !c.status2.exists; }

std::string OldFormatRemedy() {
  return "the company is in the older version's format: convert it first (select it in the menu driver and "
         "answer GO, which runs command 99, Convert Data)";
}

std::string NumberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  return buffer;
}

std::string Money(double cents) {
  if (!std::isfinite(cents)) return "?";
  const bool negative = cents < 0;
  const double a = std::fabs(cents);
  // Amounts from 1e15 up and amounts with a fraction of a cent are shown in cents, so the cast
  // below gets a whole number that fits a long long.
  if (a >= 1e15 || a != std::floor(a)) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g cents", cents);
    return buffer;
  }
  const long long c = static_cast<long long>(a);
  char buffer[64];
  // The sign is printed apart because integer division loses it: -5 cents gives 5 / 100 = 0 and 5
  // % 100 = 5, shown as "-0.05".
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", negative ? "-" : "", c / 100, c % 100);
  return buffer;
}

std::string DateText(double date) {
  if (date == 0) return "none";
  // Whole and at most six digits is tested before FnChkDat is asked, so a damaged value such as
  // 850131.5 goes straight to the "not a date" form.
  if (date == std::floor(date) && date > 0 && date < 1000000 && common::FnChkDat(date) == common::kDateValid) {
    return common::FormatDate(date, 2);
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g (not a date)", date);
  return buffer;
}

}  // namespace tools
