/*
 * Compares a company's files with each other and collects a sentence for each mismatch, repairing
 * nothing. CheckCompany hands the files to Checker, whose Run goes through files, index,
 * employees, periods, journals and configuration. The passes share the problem list, and the index
 * pass also gathers the general ledger numbers that the configuration pass looks up, so it has to
 * come first. A pass skips what it cannot judge because the data was not read or decoded, and the
 * next one still runs. When both status files and the configuration could be decoded, a second
 * stage reads the books again and adds what the export's entry rules find.
 */
#include "tools/check.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/address_file.h"
#include "common/conversion_commit.h"
#include "common/dates.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "platform/file_replacement.h"
#include "tools/company_files.h"
#include "tools/export_accounts.h"
#include "tools/export_books.h"
#include "tools/export_postings.h"
#include "tools/period_entries.h"
#include "tools/company_directory.h"

namespace tools {
namespace {

// Indexed by section number, so the order must match the sections of SectionStart: entry 3,
// employee, names the slots from SectionStart(3) up to SectionStart(4).
const char* const kSectionNames[] = {"general ledger", "customer", "vendor", "employee", "payee", "earnings"};

// Holds a reference to the files, which must outlive it. Run is meant for one call: the problem
// list is not cleared, so a second call would add the same problems again.
class Checker {
 public:
  explicit Checker(const CompanyFiles& c) : c_(c) {}
  std::vector<std::string> Run();

 private:
  void Problem(const std::string& text) { problems_.push_back(text); }
  void Files();
  void Index();
  void Employees();
  void Periods();
  void Journals();
  void Configuration();
  std::optional<common::LedgerBytes> Record(long r) const;
  // The division drops a part record at the end of the file, so it can't be reached through
  // Record; Files reports it.
  long Records() const { return static_cast<long>(c_.ledger.bytes.size() / common::kLedgerRecordLength); }
  long AddressRecords() const {
    return c_.addresses.exists ? static_cast<long>(c_.addresses.bytes.size() / common::kAddressRecordLength) : 0;
  }

  const CompanyFiles& c_;
  std::vector<std::string> problems_;
  // Account numbers, which are half the index key: key 2469 is kept as 1234.5. Index fills the set
  // and Configuration reads it.
  std::set<double> gl_accounts_;
};

// Records count from 1, so record 3 starts after two record lengths. A number outside the ledger
// gives nullopt, which lets callers pass on numbers from damaged files unchecked.
std::optional<common::LedgerBytes> Checker::Record(long r) const {
  if (r < 1 || r > Records()) return std::nullopt;
  common::LedgerBytes b;
  std::copy_n(c_.ledger.bytes.begin() + (r - 1) * common::kLedgerRecordLength, common::kLedgerRecordLength, b.begin());
  return b;
}

void Checker::Files() {
  // These five must exist. The payee addresses and the prompts are left out here because a company
  // may lack them, but a read error in either is still reported below.
  for (const FileRead* f : {&c_.ledger, &c_.index, &c_.status, &c_.status2, &c_.config}) {
    if (!f->exists) Problem(f->name + " is missing");
  }
  for (const FileRead* f : {&c_.ledger, &c_.index, &c_.status, &c_.status2, &c_.config, &c_.prompts, &c_.addresses}) {
    if (!f->error.empty()) Problem(f->name + " " + f->error);
  }
  // Journals are numbered from 1 like the periods; element 0 of the array is not looked at.
  for (int p = 1; p <= 4; ++p) {
    const FileRead& j = c_.journals[static_cast<size_t>(p)];
    if (!j.error.empty()) Problem(j.name + " " + j.error);
  }
  if (c_.ledger.exists && c_.ledger.bytes.size() % common::kLedgerRecordLength != 0) {
    Problem(c_.ledger.name + " ends with a part record (" + std::to_string(c_.ledger.bytes.size()) + " bytes)");
  }
  // Named as the company's files are ("books/.G-ACME.S.zal-a1B2c3"): the company's own, and
  // those of a conversion of it (its progress file, the "G-TEMP" files it builds).
  const std::string pattern = c_.company.AllFiles();
  // Takes the drive with its colon. Without a colon, find gives npos, adding 1 wraps to 0, and the
  // drive is empty.
  const std::string drive = pattern.substr(0, pattern.find(':') + 1);
  const auto on_drive = [&](const std::string& path) { return ShownName(drive + path.substr(path.rfind('/') + 1)); };
  struct Owner {
    std::string pattern, remover;
  };
  // The four patterns are kept apart because what removes a leftover differs, and the message
  // tells the user which program will do it.
  const Owner owners[] = {
      {pattern, "any program that opens the company removes it"},
      {c_.company.Archives(), "any program that opens the company removes it"},
      {drive + "X-" + c_.company.code + ".*", "the next program that opens the company, or the next conversion, removes it"},
      {drive + "G-" + std::string(common::kTempCompany) + ".*", "the conversion's recovery, or the next conversion, removes it"},
  };
  for (const Owner& o : owners) {
    for (const std::string& path : platform::LeftoverReplacements(o.pattern)) {
      Problem(on_drive(path) + " is the temporary file of a replacement a crash interrupted; " + o.remover);
    }
    for (const std::string& path : platform::StrayReplacementNames(o.pattern)) {
      Problem(on_drive(path) +
              " has the name of a replacement's temporary file but is no regular file: none of ours, and no program "
              "removes it; look at what it is");
    }
  }
  if (c_.redo.exists) {
    Problem("a status commit is pending (" + c_.redo.name +
            "): the status files are not yet what the last batch committed; any program that opens the company "
            "completes it");
  }
}

void Checker::Index() {
  // Without decoded section starts and a readable index there is nothing to compare, and Files has
  // named a missing or unreadable index already.
  if (!c_.primary || !c_.index.exists || !c_.index.error.empty()) return;
  const auto& S = c_.primary->SectionStart;
  // Slot 0 holds no account, so the first section starts at slot 1.
  if (S[0] != 1) Problem("SectionStart(0) is " + std::to_string(S[0]) + ", not 1");
  for (int t = 0; t < 7; ++t) {
    if (S[static_cast<size_t>(t) + 1] < S[static_cast<size_t>(t)]) {
      Problem("SectionStart(" + std::to_string(t + 1) + ") = " + std::to_string(S[static_cast<size_t>(t) + 1]) +
              " is below SectionStart(" + std::to_string(t) + ") = " + std::to_string(S[static_cast<size_t>(t)]));
      // The walk below takes each section as the range between two neighbouring starts, so starts
      // that go down would make its findings meaningless.
      return;
    }
  }
  // The walk covers sections 0 to 5 and ends at SectionStart(6); slots between that and
  // SectionStart(7) would belong to no section.
  if (S[6] != S[7]) Problem("SectionStart(6) and SectionStart(7) differ (" + std::to_string(S[6]) + ", " + std::to_string(S[7]) + ")");
  const int slots = static_cast<int>(c_.slots.size());
  // The section end is exclusive and slot 0 is counted: three accounts fill slots 1 to 3, giving
  // four slots and an end of 4.
  if (S[7] != slots) {
    Problem("the index holds " + std::to_string(slots) + " slots but the sections end at " + std::to_string(S[7]));
  }
  if (slots > 8001) Problem("the index holds " + std::to_string(slots) + " slots; no ledger index block holds more than 8001");
  // With an unusable ledger the order and sign of the keys are still checked, but not the records
  // they name.
  const bool have_ledger = c_.ledger.exists && c_.ledger.error.empty();
  std::set<int> records_used;
  for (int t = 0; t <= 5; ++t) {
    // The clamps keep the walk within the slots even when the starts reported above are zero,
    // negative or beyond the end.
    const int first = std::max(S[static_cast<size_t>(t)], 1), end = std::min(S[static_cast<size_t>(t) + 1], slots);
    for (int j = first; j < end; ++j) {
      const common::IndexSlot s = c_.slots[static_cast<size_t>(j)];
      const std::string where = "index slot " + std::to_string(j) + " (" + kSectionNames[t] + ", key " + std::to_string(s.SlotKey) + ")";
      // The comparison with the slot before starts at the second slot of a section, since order
      // holds within a section and not across its border. Equal keys pass here and are judged
      // next.
      if (j > first && c_.slots[static_cast<size_t>(j) - 1].SlotKey > s.SlotKey) Problem(where + " is out of order");
      // Earnings keys repeat (one per earnings record); an account key twice is a second
      // account the search never reaches.
      if (t < 5 && j > first && c_.slots[static_cast<size_t>(j) - 1].SlotKey == s.SlotKey) {
        Problem(where + " repeats the key of slot " + std::to_string(j - 1) + "; the search never finds it");
      }
      if (t < 5 && s.SlotKey <= 0) Problem(where + ": keys of this section are positive");
      if (t == 5 && s.SlotKey >= 0) Problem(where + ": earnings keys are negative");
      // Stands ahead of the ledger test, so that Configuration can look accounts up even when the
      // ledger could not be read.
      if (t == 0) gl_accounts_.insert(s.SlotKey / 2.0);
      if (!have_ledger) continue;
      const auto b = Record(s.SlotRecord);
      if (!b) {
        Problem(where + " names record " + std::to_string(s.SlotRecord) + ", outside the ledger's 1 to " + std::to_string(Records()));
        continue;
      }
      // The set spans the sections, so a record shared by a customer and a vendor is found too.
      if (!records_used.insert(s.SlotRecord).second) Problem(where + ": record " + std::to_string(s.SlotRecord) + " is named by another slot too");
      // The key is a signed 16-bit number with its low byte first: bytes 0x10 0x27 give 10000, the
      // key of account 5000.
      const int key = static_cast<int16_t>((*b)[2] | ((*b)[3] << 8));
      // Earnings records hold their key in the first two bytes, accounts in the third and fourth.
      // The cast to int16_t restores the sign: 0x18 0xFC is 64536 unsigned and becomes -1000.
      const int held = t == 5 ? static_cast<int16_t>((*b)[0] | ((*b)[1] << 8)) : key;
      if (held != s.SlotKey) {
        Problem(where + ": record " + std::to_string(s.SlotRecord) + " holds key " + std::to_string(held));
      }
      if (t < 5) {
        const int address = common::DecodeLedgerRecord(t, *b).AddressRecord;
        // Address record 0 passes, even where there is no address file; a positive number must lie
        // within the file.
        if (address < 0 || address > AddressRecords()) {
          Problem(where + ": record " + std::to_string(s.SlotRecord) + " names address record " + std::to_string(address) +
                  ", outside the payee address file's " + std::to_string(AddressRecords()) + " records");
        }
      }
    }
  }
}

void Checker::Employees() {
  // The slots and the ledger are both needed to reach an employee's record.
  if (!c_.primary || c_.slots.empty() || !c_.ledger.error.empty() || !c_.ledger.exists) return;
  const auto& S = c_.primary->SectionStart;
  // -1 stands for an unknown number of payroll items and switches off the room check at the end of
  // the loop.
  const int items = c_.configuration ? static_cast<int>(c_.configuration->ConfigValue[10]) : -1;
  const int slots = static_cast<int>(c_.slots.size());
  // The employees are section 3. The bounds are clamped again because this pass runs even when
  // Index stopped early.
  for (int j = std::max(S[3], 1); j < std::min(S[4], slots); ++j) {
    const auto b = Record(c_.slots[static_cast<size_t>(j)].SlotRecord);
    if (!b) continue;
    const common::LedgerRecord e = common::DecodeLedgerRecord(common::kEmployees, *b);
    const std::string who = "employee " + std::to_string(static_cast<long>(e.AccountNumber));
    int count = 0;
    bool ended = false;
    // An employee has up to four earnings records, and the list ends at the first 0. With 12, 0,
    // 14, 0 the third is reported as not read, yet it still counts and is checked, making a count
    // of 2.
    for (int i = 0; i < 4; ++i) {
      const int r = e.EarningsRecord[static_cast<size_t>(i)];
      if (r == 0) {
        ended = true;
        continue;
      }
      if (ended) Problem(who + ": earnings record " + std::to_string(i + 1) + " follows a 0 and is never read");
      ++count;
      const auto eb = Record(r);
      if (!eb) {
        Problem(who + ": earnings record " + std::to_string(i + 1) + " is record " + std::to_string(r) + ", outside the ledger");
        continue;
      }
      const common::EarningsRecordData d = common::DecodeEarningsRecord(*eb);
      // An earnings record carries its employee's key negated: employee 500 has key 1000, so each
      // of its earnings records must hold -1000.
      if (d.AccountKey != -std::lround(2 * e.AccountNumber)) {
        Problem(who + ": its earnings record " + std::to_string(r) + " belongs to key " + std::to_string(-d.AccountKey));
      }
    }
    // The count is held against the room the payroll items reserve, because records past it would
    // lie on those of the next account.
    if (items >= 0 && !common::EarningsRecordsFit(count, items)) {
      Problem(who + " has " + std::to_string(count) + " earnings records; " + std::to_string(items) +
              " payroll items reserve room for " + std::to_string(common::EarningsRecordsReserved(items)) +
              ", the others are records of the next account");
    }
  }
}

void Checker::Periods() {
  // The period checks need nothing but the secondary status file; without it there is nothing to
  // judge.
  if (!c_.secondary) return;
  const auto& s = *c_.secondary;
  // The count is the loop's limit and so an index into the date arrays, which is why a bad one
  // ends the pass.
  if (s.OpenPeriods < 0 || s.OpenPeriods > 4) {
    Problem("OpenPeriods is " + std::to_string(s.OpenPeriods) + "; it is 0 to 4");
    return;
  }
  for (int p = 1; p <= s.OpenPeriods; ++p) {
    const size_t q = static_cast<size_t>(p);
    const std::string period = "period " + std::to_string(p);
    bool dates = true;
    // Start and end are both tested before the period is given up, so two bad dates give two
    // problems.
    for (const auto& [date, what] : {std::pair{s.PeriodStart[q], "start"}, std::pair{s.PeriodEnd[q], "end"}}) {
      if (common::FnChkDat(date) != common::kDateValid) {
        Problem("the " + std::string(what) + " of " + period + " is " + DateText(date) +
                "; a period's dates are dates of 1978 to 2077");
        dates = false;
      }
    }
    // Order and succession are worked out from the dates, so a period with a bad one is left out
    // of them.
    if (!dates) continue;
    if (common::DateOrder(s.PeriodEnd[q]) < common::DateOrder(s.PeriodStart[q])) Problem(period + " ends before it starts");
    // The periods follow each other: a date between two of them would belong to none.
    if (p > 1 && common::FnChkDat(s.PeriodEnd[q - 1]) == common::kDateValid &&
        s.PeriodStart[q] != static_cast<float>(common::NextDay(s.PeriodEnd[q - 1]))) {
      Problem(period + " does not follow period " + std::to_string(p - 1) + ": it starts on " + DateText(s.PeriodStart[q]) +
              ", not on " + DateText(common::NextDay(s.PeriodEnd[q - 1])) + ", the day after " + DateText(s.PeriodEnd[q - 1]));
    } else if (p > 1 && common::DateOrder(s.PeriodStart[q]) < common::DateOrder(s.PeriodEnd[q - 1])) {
      // The day after 12/31/77 is 01/01/78, which the two-digit years read as 1978.
      Problem(period + " would start after 12/31/77, the last day the two-digit years reach (2077)");
    }
  }
}

void Checker::Journals() {
  if (!c_.secondary) return;
  const auto& s = *c_.secondary;
  // Goes through all four slots, not just the open periods, so records or counts left in an unused
  // slot show up too.
  for (int p = 1; p <= 4; ++p) {
    const size_t q = static_cast<size_t>(p);
    const FileRead& f = c_.journals[q];
    const float counter = s.JournalRecords[q];
    const std::string name = f.name;
    // A fraction differs from its floor, and so does a NaN, which the test for negative numbers
    // alone would let through.
    if (counter < 0 || counter != std::floor(counter)) {
      Problem(name + ": JournalRecords is " + NumberText(counter) + ", not a count");
      continue;
    }
    const long counted = static_cast<long>(counter);
    // Whole records only, a missing file counting as none. With 12 in the file and a counter of
    // 10, the last 2 are reported and the reading below stops after 10.
    const long in_file = f.exists ? static_cast<long>(f.size / common::kJournalRecordLength) : 0;
    if (counted > in_file) {
      Problem(name + ": JournalRecords counts " + std::to_string(counted) + " records but the file holds " + std::to_string(in_file));
    }
    if (in_file > counted) {
      Problem(name + ": " + std::to_string(in_file - counted) +
              " records beyond JournalRecords, left by a batch that did not complete (any program that opens the company "
              "cuts them)");
    }
    if (f.exists && f.size % common::kJournalRecordLength != 0) Problem(name + " ends with a part record");
    // An empty journal has nothing to read, but its counters must agree that it is empty.
    if (!f.exists || counted == 0) {
      if (s.JournalLines[q] != 0 || s.JournalEntries[q] != 0) Problem(name + ": lines or entries counted for an empty journal");
      continue;
    }
    long lines = 0;
    long good = 0;
    try {
      // The smaller of the two counts keeps the reading inside both the file and the committed
      // records. An entry with a problem is named and enters neither total, so the comparisons
      // below may report a difference because of it.
      ReadJournal(f, std::min(counted, in_file), [&](const common::JournalEntry& e) {
        if (!e.problem.empty()) {
          Problem(name + ": entry at record " + std::to_string(e.first_record) + ": " + e.problem);
          return false;
        }
        ++good;
        lines += static_cast<long>(e.lines.size());
        return true;
      });
    } catch (const platform::Error& e) {
      Problem(name + " cannot be read (error " + std::to_string(e.number()) + ": " + e.detail() + ")");
      continue;
    }
    if (good != static_cast<long>(s.JournalEntries[q])) {
      Problem(name + ": JournalEntries counts " + std::to_string(static_cast<long>(s.JournalEntries[q])) +
              " entries, the file holds " + std::to_string(good));
    }
    if (lines != static_cast<long>(s.JournalLines[q])) {
      Problem(name + ": JournalLines counts " + std::to_string(static_cast<long>(s.JournalLines[q])) +
              " lines, the file holds " + std::to_string(lines));
    }
    // Reached only with records counted. The values 1 (not posted) and 2 (posted) both pass,
    // because a posted batch file stays until its period is closed.
    if (s.JournalUsed[q] == 0) Problem(name + " holds entries but JournalUsed is 0");
  }
}

void Checker::Configuration() {
  // An empty set mostly means that Index could not collect the accounts; going on would report
  // each configured account as absent.
  if (!c_.configuration || gl_accounts_.empty()) return;
  const auto& k = *c_.configuration;
  static const std::pair<int, const char*> kAccounts[] = {
      {2, "receivables control"}, {4, "payables control"}, {5, "checkbook base"}, {6, "cash receipts control"},
      {7, "cash register control"}, {8, "cash sales"}, {9, "purchase discount"}};
  for (const auto& [i, what] : kAccounts) {
    const float a = k.ConfigValue[static_cast<size_t>(i)];
    // 0 means that no such account is set. The set holds doubles, and the float converts to double
    // without loss, so the lookup is exact.
    if (a != 0 && gl_accounts_.count(a) == 0) {
      Problem(std::string("the ") + what + " account " + std::to_string(static_cast<long>(a)) + " (ConfigValue(" +
              std::to_string(i) + ")) is not in the general ledger");
    }
  }
  const int items = static_cast<int>(k.ConfigValue[10]);
  // The control accounts follow the item count: with 3 items, values 11, 12 and 13 are looked up.
  // The walk stops at 8 items however large the count. Unlike the accounts above, a 0 here is
  // reported, because an item in use needs its account.
  for (int i = 0; i < items && i < 8; ++i) {
    const float a = k.ConfigValue[static_cast<size_t>(11 + i)];
    if (gl_accounts_.count(a) == 0) {
      Problem("the control account " + std::to_string(static_cast<long>(a)) + " of payroll item " + std::to_string(i) +
              " is not in the general ledger");
    }
  }
}

std::vector<std::string> Checker::Run() {
  if (InOldFormat(c_)) {
    // Its ledger has other records, which only the conversion reads.
    Problem(c_.status2.name + " is missing: " + OldFormatRemedy() + "; its ledger is not checked");
    return problems_;
  }
  // Index must run before Configuration, which uses the accounts it gathers. The remaining order
  // sets the order of the report.
  Files();
  Index();
  Employees();
  Periods();
  Journals();
  Configuration();
  return problems_;
}

}  // namespace

namespace {

// What the export and the posting find wrong with an entry of an open period that is not posted
// yet (one that does not balance, an account, a subsidiary account or a cash register prompt
// that is not there, a stored date that is no date): their one rule (EntryProblems, through
// the same walk of the journal batch files), so that check passes no entry they refuse.
std::vector<std::string> EntryRuleProblems(const common::Company& company) {
  // Declared outside the try, so that problems found before an exception are still returned.
  std::vector<std::string> problems;
  try {
    const ExportBooks books = ReadBooks(company);
    const AccountNames names(books, UsualTopLevels());
    const common::SecondaryStatus& s = books.status2;
    // A company without multiple periods has its entries in slot 1, whatever OpenPeriods says.
    // Otherwise the count is clamped to the journal slots, because a damaged one would index past
    // the arrays.
    const int last = std::clamp(s.MultiplePeriods != 0 ? s.OpenPeriods : 1, 0, common::kJournalSlots);
    for (int p = 1; p <= last; ++p) {
      if (s.JournalUsed[static_cast<size_t>(p)] == 2) continue;  // posted: in the balances already
      ForEachEntry(
          books, names, p,
          [&](const common::JournalEntry&, const Transaction& t, const std::function<std::string()>& name) {
            // The entry's name is built inside the loop, so an entry without problems costs no
            // text.
            for (const std::string& problem : t.problems) problems.push_back(name() + ": " + problem);
          },
          [](const std::string&) {});  // what keeps a file from being read: the checks above name it
    }
  } catch (const std::exception&) {
    // Books that cannot be read: the checks above name what is wrong with the files.
  }
  return problems;
}

}  // namespace

// The entry rules need the status files and the configuration decoded, so they are skipped when
// one of these is absent. Their problems come after those of the files.
std::vector<std::string> CheckCompany(const common::Company& company) {
  const CompanyFiles c = ReadCompany(company);
  std::vector<std::string> problems = Checker(c).Run();
  if (!InOldFormat(c) && c.primary && c.secondary && c.configuration) {
    for (std::string& p : EntryRuleProblems(company)) problems.push_back(std::move(p));
  }
  return problems;
}

}  // namespace tools
