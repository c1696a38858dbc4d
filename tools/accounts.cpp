/*
 * Turns the words of an account command into a CompanyChange that holds the new file contents and
 * status values, and leaves the writing to the caller. A rename patches the name inside the ledger
 * bytes. Adding and removing instead take the ledger apart into accounts by section, edit one
 * section and lay everything out again, which renumbers the records and rebuilds the index and its
 * section starts. Those three results describe one layout and must be stored together. A change
 * that cannot be made throws Refusal, so the caller gets no partial result.
 */
#include "tools/accounts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <functional>
#include <set>
#include <span>

#include "common/company_config.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/mbf.h"
#include "common/prompts.h"
#include "tools/company_files.h"
#include "tools/description.h"
#include "tools/export_accounts.h"
#include "tools/export_chart.h"
#include "tools/period_entries.h"

namespace tools {

const char* const kAccountHelp =
    "zaltool account DIRECTORY COMPANY add KIND NUMBER CLASS NAME... [--dry-run]\n"
    "zaltool account DIRECTORY COMPANY add employee NUMBER CLASS REFERENCE NAME...\n"
    "zaltool account DIRECTORY COMPANY add payee NUMBER CLASS PRESET1 PRESET2 NAME...\n"
    "zaltool account DIRECTORY COMPANY rename KIND NUMBER NAME... [--dry-run]\n"
    "zaltool account DIRECTORY COMPANY remove KIND NUMBER [--dry-run]\n"
    "\n"
    "Adds, renames or removes an account of one of the ledgers: KIND is account (the general\n"
    "ledger), customer, vendor, employee or payee. The rules are the company description's\n"
    "(docs/company-description.md): account numbers up to 16383 (halves as .5), subsidiary\n"
    "numbers 1 to 9999, a class from -32768 to 32767, a name of at most 27 characters, an\n"
    "employee's reference of 12 (- for none), a payee's pre-set accounts in the general ledger\n"
    "(0 for none). A new account starts with a balance of 0; an employee gets the earnings\n"
    "records of the company's payroll items, all 0. The index keeps its sections in order.\n"
    "Removing is refused while the balance is not 0, while an entry of an open period's journal\n"
    "uses the account, or while the configuration, the cash register prompts or a payee names it.\n"
    "  --dry-run   print what would change and write nothing\n"
    "Exit codes: 0 done, 2 a mistake in the command line or a change the company cannot take\n"
    "(nothing written), 3 the company is in use or a file cannot be read or written.\n";

namespace {

constexpr size_t kRecord = common::kLedgerRecordLength;
// The position in this list is the ledger type, which also selects the section, so the order must
// agree with constants such as common::kEmployees and common::kPayees.
const char* const kKinds[] = {"account", "customer", "vendor", "employee", "payee"};

// Takes the singular or the plural, so "vendor" and "vendors" both give 2.
int KindOf(const std::string& word) {
  for (int t = 0; t <= 4; ++t)
    if (word == kKinds[t] || word == std::string(kKinds[t]) + "s") return t;
  if (word == "general" || word == "gl") return 0;
  throw Refusal("\"" + word + "\" is no kind of account: write account, customer, vendor, employee or payee");
}

// Keys are twice the account number, which makes halves whole: 1001.5 becomes 2003. Going back is
// key / 2.0.
int KeyOf(double number) { return static_cast<int>(std::lround(2 * number)); }

std::string Named(int type, double number) { return std::string(kKinds[type]) + " " + AccountNumberText(number); }

// The ledger as the company's accounts: each section's accounts in the order of their records,
// an employee with its earnings records.
struct Account {
  // Twice the account number, as KeyOf makes it.
  int key = 0;
  std::string record;                 // 91 bytes
  std::vector<std::string> earnings;  // an employee's earnings records, in their order
};

// The sections are indexed by ledger type. The unnamed records are kept so that a new layout does
// not drop data the index does not reach.
struct Ledger {
  std::array<std::vector<Account>, 5> sections;
  std::vector<std::string> unnamed;  // records no index slot names
};

// The result points into s, which must hold at least kRecord bytes and outlive the span. A
// temporary string is enough only within the same full expression.
std::span<const uint8_t, kRecord> Span(const std::string& s) {
  return std::span<const uint8_t, kRecord>(reinterpret_cast<const uint8_t*>(s.data()), kRecord);
}

// Follows the index to each account's record and copies it out, together with an employee's
// earnings records. Records are marked as they are reached, and whatever stays unmarked ends up in
// unnamed.
Ledger LedgerOf(const ExportBooks& books, const std::string& bytes, const std::vector<common::IndexSlot>& slots) {
  const long records = static_cast<long>(bytes.size() / kRecord);
  // Record numbers start at 1, so with 91-byte records number 3 begins at byte 182.
  auto at = [&](long r) { return bytes.substr(static_cast<size_t>(r - 1) * kRecord, kRecord); };
  std::vector<bool> named(static_cast<size_t>(records) + 1, false);
  Ledger l;
  const common::SectionStarts& start = books.status.SectionStart;
  for (int t = 0; t <= 4; ++t) {
    std::vector<std::pair<long, int>> order;  // record, key
    // A section runs from its own start up to, but not including, the next one; equal starts mean
    // it is empty.
    for (int j = start[static_cast<size_t>(t)]; j < start[static_cast<size_t>(t) + 1]; ++j) {
      const common::IndexSlot& s = slots.at(static_cast<size_t>(j));
      order.emplace_back(s.SlotRecord, s.SlotKey);
    }
    // Sorting by record number first restores the order of the file, which the new layout then
    // keeps.
    std::sort(order.begin(), order.end());
    for (const auto& [r, key] : order) {
      // Must come before the record is fetched: number 0 would turn into a huge offset.
      if (r < 1 || r > records) throw Refusal("the index names ledger record " + std::to_string(r) + ", which the ledger does not hold; see zaltool check");
      Account a;
      a.key = key;
      a.record = at(r);
      named[static_cast<size_t>(r)] = true;
      if (t == common::kEmployees) {
        const common::LedgerRecord e = common::DecodeLedgerRecord(t, Span(a.record));
        // The list of earnings records ends at the first 0 or after four.
        for (int i = 0; i < 4 && e.EarningsRecord[static_cast<size_t>(i)] != 0; ++i) {
          const long er = e.EarningsRecord[static_cast<size_t>(i)];
          if (er < 1 || er > records) throw Refusal(Named(t, key / 2.0) + " names earnings record " + std::to_string(er) + ", which the ledger does not hold");
          a.earnings.push_back(at(er));
          // Without this mark the earnings record would be copied a second time among the unnamed
          // ones.
          named[static_cast<size_t>(er)] = true;
        }
      }
      l.sections[static_cast<size_t>(t)].push_back(std::move(a));
    }
  }
  for (long r = 1; r <= records; ++r)
    if (!named[static_cast<size_t>(r)]) l.unnamed.push_back(at(r));
  return l;
}

// The ledger file and index of the accounts, in the order the company is made in.
void LayOut(const Ledger& l, std::string& ledger, std::string& index, common::SectionStarts& start) {
  // The index is built in the same walk that appends the records, so each slot gets the number its
  // record really has. r is the number of the next record to be written.
  common::NewIndex x;
  ledger.clear();
  long r = 1;
  for (int t = 0; t <= 4; ++t) {
    for (const Account& a : l.sections[static_cast<size_t>(t)]) {
      std::string record = a.record;
      if (t == common::kEmployees) {
        // EarningsRecord(i) at 45 + 2(i-1): the records that follow.
        for (size_t i = 0; i < 4; ++i) {
          // An employee at record 10 with two earnings records gets 11, 12, 0 and 0, and the next
          // account goes to record 13. The old numbers in the copied record would point at the
          // wrong places.
          const int16_t n = i < a.earnings.size() ? static_cast<int16_t>(r + 1 + static_cast<long>(i)) : 0;
          // Stored as a 16-bit integer, low byte first.
          record[common::ledger_layout::kEarningsRecords + 2 * i] = static_cast<char>(n & 0xFF);
          record[common::ledger_layout::kEarningsRecords + 2 * i + 1] = static_cast<char>((n >> 8) & 0xFF);
        }
      }
      ledger += record;
      common::InsertInNewIndex(x, t, a.key / 2.0, static_cast<int>(r));
      ++r;
      for (const std::string& e : a.earnings) {
        ledger += e;
        // Earnings records are indexed in their own section under the employee's number negated,
        // so all those of employee 12 have -12.
        common::InsertInNewIndex(x, common::kEarningsSection, -a.key / 2.0, static_cast<int>(r));
        ++r;
      }
    }
  }
  // These go last, so they do not shift the numbers already given out.
  for (const std::string& u : l.unnamed) ledger += u;
  // r - 1 counts the records that have slots; the unnamed ones are left out because nothing refers
  // to them by number. Numbers beyond 32767 may already have wrapped in the 16-bit fields above,
  // but the throw discards that layout.
  if (r - 1 > 32767) throw Refusal("the ledger would hold more records than its index can name");
  start = common::SectionStartsOf(x);
  // Slots count from 1 and start[7] lies one past the last, so start[7] - 1 is the number of
  // slots.
  if (!common::IndexFits(start, common::kLargestLedgerCapacity)) {
    throw Refusal("the ledger index would hold " + std::to_string(start[7] - 1) + " slots, more than the " +
                  std::to_string(common::kLargestLedgerCapacity) +
                  " the menu driver can load; remove accounts no longer used first");
  }
  index = common::IndexImage(x.Slots());
}

// The accounts an open period's entries use: by ledger type, their AccountKeys.
std::array<std::set<int>, 5> UsedByEntries(const ExportBooks& books) {
  std::array<std::set<int>, 5> used;
  const AccountNames names(books, UsualTopLevels());
  const common::SecondaryStatus& s = books.status2;
  // Without multiple periods only period 1 is looked at.
  const int open = s.MultiplePeriods != 0 ? s.OpenPeriods : 1;
  for (int p = 1; p <= open && p <= common::kJournalSlots; ++p) {
    ForEachEntry(
        books, names, p,
        [&](const common::JournalEntry& e, const Transaction& t, const std::function<std::string()>&) {
          for (const Posting& q : t.postings) {
            // A general account of 0 means that the posting has none.
            if (q.general != 0) used[0].insert(KeyOf(q.general));
            if (q.kind != kNoSubsidiary) used[static_cast<size_t>(q.kind)].insert(KeyOf(q.subsidiary));
          }
          // A link outside a control account is a tag: any kind may be meant.
          for (const common::DistributionLine& l : e.lines) {
            // A link of 12 therefore blocks the removal of customer, vendor, employee and payee 12
            // alike, which errs on the side of keeping an account.
            if (l.Link > 0)
              for (int k = 1; k <= 4; ++k) used[static_cast<size_t>(k)].insert(KeyOf(l.Link));
          }
        },
        [](const std::string&) {});
  }
  return used;
}

// Joins with single blanks, and gives an empty string when first is past the end.
std::string JoinedFrom(const std::vector<std::string>& words, size_t first) {
  std::string s;
  for (size_t i = first; i < words.size(); ++i) s += (i == first ? "" : " ") + words[i];
  return s;
}

}  // namespace

// The words are the verb, the kind, the number and then whatever the verb needs. The size check
// comes first because the first three are read without further tests.
CompanyChange AccountChange(const ExportBooks& books, const std::vector<std::string>& words) {
  if (words.size() < 3) throw Refusal("write add, rename or remove, the kind of account and its number");
  const std::string& verb = words[0];
  const int type = KindOf(words[1]);
  const std::string bytes = CompanyFileBytes(books.company, ".L");
  const std::string index_bytes = CompanyFileBytes(books.company, ".X");
  const std::vector<uint8_t> index_data(index_bytes.begin(), index_bytes.end());
  const std::vector<common::IndexSlot> slots = common::SlotsOfIndexData(common::ParseIndexImage(index_data, common::kLargestIndexBytes));

  // The account as the description writes it: a new one with its balance 0; for rename and
  // remove only its number (and the new name) count.
  if (verb == "rename" && words.size() < 4) throw Refusal("rename needs the account's number and its new name");
  std::vector<std::string> w(words.begin() + 2, words.end());
  if (verb == "add") {
    // The description's line has a balance after the class, which the command leaves out: "1001 1
    // CASH" becomes "1001 1 0 CASH". An employee has the reference in that place. With fewer than
    // two words there is no such position to insert at, so the list goes to the parser as it is.
    if (type != common::kEmployees && w.size() >= 2) w.insert(w.begin() + 2, "0");
  } else {
    // Fills the places the parser expects with neutral values, including the two pre-set accounts
    // of a payee. An unknown verb also comes this way and is refused in the last branch.
    w = {words[2], "0", type == common::kEmployees ? "-" : "0"};
    if (type == common::kPayees) w.insert(w.end(), {"0", "0"});
    w.push_back(verb == "rename" ? JoinedFrom(words, 3) : std::string("-"));
  }
  LedgerEntry entry;
  // Turns a parser error into the Refusal that this function throws for its other objections.
  try {
    entry = ParseLedgerEntry(type, JoinedFrom(w, 0));
  } catch (const DescriptionError& e) {
    throw Refusal(e.what());
  }
  const double number = entry.number;
  const LedgerAccount* existing = books.Find(type, number);
  CompanyChange c;
  c.status = books.status;
  c.status2 = books.status2;

  if (verb == "rename") {
    if (existing == nullptr) throw Refusal(Named(type, number) + " is not in the ledger");
    std::string ledger = bytes;
    // The name's offset within the file: the records before this one, then the position of the
    // field.
    const size_t at = static_cast<size_t>(existing->record - 1) * kRecord + common::ledger_layout::kName;
    std::string name = entry.name;
    // Padding to the full width makes a short name overwrite all of a longer old one and keeps the
    // record's length.
    name.resize(common::ledger_layout::kNameWidth, ' ');
    ledger.replace(at, name.size(), name);
    // The number and the record's place stay the same, so the index and the section starts remain
    // valid and only the ledger is replaced.
    c.files.emplace_back(books.company.Ledger(), ledger);
    c.what.push_back(Named(type, number) + " renamed \"" + entry.name + "\" (was \"" + existing->name + "\")");
    return c;
  }

  Ledger l = LedgerOf(books, bytes, slots);
  auto& section = l.sections[static_cast<size_t>(type)];
  const int key = KeyOf(number);
  if (verb == "add") {
    if (existing != nullptr) throw Refusal(Named(type, number) + " is in the ledger already, named \"" + existing->name + "\"");
    // A pre-set account of 0 means none and needs no lookup.
    for (int preset : {entry.preset_a, entry.preset_b}) {
      if (preset != 0 && books.Find(0, preset) == nullptr) {
        throw Refusal("the pre-set account " + std::to_string(preset) + " is not in the general ledger");
      }
    }
    common::LedgerRecord r;
    r.ClassCode = entry.class_code;
    r.AccountNumber = number;
    r.Name = entry.name;
    Account a;
    a.key = key;
    if (type == common::kEmployees) r.Reference = entry.reference;
    if (type == common::kPayees) {
      r.BucketWordA[0] = entry.preset_a;
      r.BucketWordB[0] = entry.preset_b;
    }
    if (type == common::kEmployees) {
      const common::CompanyConfig k = common::ParseConfigText(CompanyFileBytes(books.company, ".CNF"));
      const int items = static_cast<int>(k.ConfigValue[common::config::kItemCount]);
      const common::EarningsTable none;
      // The number of records depends on the configured payroll items, and each is encoded from
      // the same empty table. They travel with the account, so LayOut places them directly behind
      // it.
      for (int i = 1; i <= common::EarningsRecordsReserved(items); ++i) {
        r.EarningsRecord[static_cast<size_t>(i - 1)] = i;  // laid out afresh below
        const common::LedgerBytes e = common::EncodeEarningsRecord(number, i, none);
        a.earnings.emplace_back(e.begin(), e.end());
      }
    }
    const common::LedgerBytes b = common::EncodeLedgerRecord(type, r);
    a.record.assign(b.begin(), b.end());
    // The section is in record order. The new account goes before the first one with a larger key,
    // or at the end: 1002 lands between 1001 and 1003.
    const auto before = std::find_if(section.begin(), section.end(), [&](const Account& x) { return x.key > key; });
    section.insert(before, std::move(a));
    c.what.push_back(Named(type, number) + " \"" + entry.name + "\" added, class " + std::to_string(entry.class_code) +
                     ", balance 0.00");
  } else if (verb == "remove") {
    if (existing == nullptr) throw Refusal(Named(type, number) + " is not in the ledger");
    if (type != common::kEmployees) {
      const size_t at = static_cast<size_t>(existing->record - 1) * kRecord + common::ledger_layout::kBalance;
      // Reads the balance from the stored bytes. If they give no whole number, the removal is
      // refused just as for a balance other than 0.
      const auto balance = common::MbfDoubleWholeNumber(reinterpret_cast<const uint8_t*>(bytes.data() + at));
      if (!balance || *balance != 0) {
        throw Refusal(Named(type, number) + " has a balance of " + Money(existing->balance) +
                      "; book it to another account and post that first");
      }
    }
    if (UsedByEntries(books)[static_cast<size_t>(type)].count(key) != 0) {
      throw Refusal(Named(type, number) + " is used by an entry of an open period's journal; post and close that period first");
    }
    const common::CompanyConfig k = common::ParseConfigText(CompanyFileBytes(books.company, ".CNF"));
    // Only general ledger accounts are looked for in the configuration, the register prompts and
    // the payees' pre-set accounts.
    if (type == 0) {
      const int items = static_cast<int>(k.ConfigValue[common::config::kItemCount]);
      // With 5 payroll items this looks at values 2 to 15. The options and the item count are
      // skipped because they are not account numbers, and an account that happened to equal one
      // would be refused without cause.
      for (int i = 2; i <= 10 + items && i < common::kConfigValues; ++i) {
        if (i != common::config::kOptions && i != common::config::kItemCount && k.ConfigValue[static_cast<size_t>(i)] == number) {
          throw Refusal(Named(type, number) + " is named by the configuration (ConfigValue(" + std::to_string(i) +
                        ")); configure another account there first");
        }
      }
      for (int p : books.register_prompts) {
        if (p == number) throw Refusal(Named(type, number) + " is a cash register prompt's account");
      }
      for (const auto& [payee_key, payee] : books.ledgers[common::kPayees]) {
        const common::LedgerRecord pr = common::DecodeLedgerRecord(
            common::kPayees, Span(bytes.substr(static_cast<size_t>(payee.record - 1) * kRecord, kRecord)));
        // The pre-set accounts are in the first word of each bucket, where adding a payee puts
        // them.
        if (pr.BucketWordA[0] == number || pr.BucketWordB[0] == number) {
          throw Refusal(Named(type, number) + " is a pre-set account of " + Named(common::kPayees, payee.number));
        }
      }
    }
    // The account is known to exist from the check above, which matters because erasing at the end
    // iterator is undefined. An employee's earnings records go with it, and their slots disappear
    // in the new layout.
    section.erase(std::find_if(section.begin(), section.end(), [&](const Account& x) { return x.key == key; }));
    c.what.push_back(Named(type, number) + " \"" + existing->name + "\" removed");
  } else {
    throw Refusal("\"" + verb + "\" is not add, rename or remove");
  }
  std::string ledger, index;
  // Also replaces the section starts in the copied status, which must match the new index.
  LayOut(l, ledger, index, c.status.SectionStart);
  c.files.emplace_back(books.company.Ledger(), ledger);
  c.files.emplace_back(books.company.Index(), index);
  c.what.push_back(books.company.Ledger().substr(2) + " laid out again: " + std::to_string(ledger.size() / kRecord) +
                   " records; the index and its sections in " + books.company.Status().substr(2));
  return c;
}

}  // namespace tools
