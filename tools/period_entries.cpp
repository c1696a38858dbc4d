/*
 * Walks one period's journal batch file and hands each entry, already turned into a transaction,
 * to the caller's callback. The period's JournalRecords counter, not the length of the file, tells
 * the reader how many records to take. What stops the walk goes to a second callback as text
 * instead of an exception, so a caller can collect it beside the entries that did read.
 */
#include "tools/period_entries.h"

#include <cmath>

#include "common/dates.h"
#include "common/journal_reader.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "tools/company_files.h"

namespace tools {
namespace {

// "G-ACMEHW.J3, entry at record 57 (General Journal 121 of 03/12/85)".
std::string EntryName(const std::string& file, const common::JournalEntry& e, const Transaction& t) {
  std::string s = file + ", entry at record " + std::to_string(e.first_record) + " (";
  // The low four bits are the journal and the rest a checkbook number, so 35 is journal 3. A code
  // without a journal name is shown whole.
  const char* journal = JournalName(e.TypeCode % 16);
  s += *journal != 0 ? std::string(journal) : "type code " + std::to_string(e.TypeCode);
  if (!t.code.empty()) s += " " + t.code;
  if (t.date != 0) s += " of " + common::FormatDate(t.date, 2);
  return s + ")";
}

}  // namespace

std::string JournalShownName(const common::Company& company, int period) {
  const std::string name = company.Journal(period);
  const size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

void ForEachEntry(const ExportBooks& books, const AccountNames& names, int period,
                  const std::function<void(const common::JournalEntry&, const Transaction&,
                                           const std::function<std::string()>& name)>& entry,
                  const std::function<void(const std::string&)>& problem) {
  const std::string name = books.company.Journal(period);
  const std::string shown = JournalShownName(books.company, period);
  const float counter = books.status2.JournalRecords[static_cast<size_t>(period)];
  // Written as a negation so that a NaN, which fails every comparison, is refused too; the upper
  // bound keeps the cast to long in range.
  if (!(counter >= 0 && counter < 1e9f && counter == std::floor(counter))) {
    problem(shown + ": JournalRecords is " + NumberText(counter) + ", not a count; the file is not read");
    return;
  }
  const long records = static_cast<long>(counter);
  if (records == 0) return;
  if (!platform::FileExists(name)) {
    problem(shown + ": JournalRecords counts " + std::to_string(records) + " records but the file does not exist");
    return;
  }
  common::JournalReader reader(platform::FreeFile(), name, records);
  common::JournalEntry e;
  while (reader.Next(e)) {
    if (!e.problem.empty()) {
      problem(shown + ": entry at record " + std::to_string(e.first_record) + ": " + e.problem +
              "; the records after it are not read");
      break;
    }
    const Transaction t = TransactionOf(e, books, names);
    // The name is built when asked for, from references to this turn's locals, so the callback
    // must not keep it after returning.
    entry(e, t, [&] { return EntryName(shown, e, t); });
  }
}

}  // namespace tools
