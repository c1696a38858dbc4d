/*
 * Works out what posting, closing and opening a period do to a company, without writing anything
 * itself. Each of the three functions returns a CompanyChange with altered copies of both status
 * records, whole new file contents, files to delete and lines telling what was done, or throws
 * Refusal. Work happens at slot 1: it must be posted before it can be closed, closing archives its
 * journal and moves the later slots down by one, and opening fills the slot after the last open
 * one. Slot numbers start at 1 and index the status arrays directly.
 */
#include "tools/period_end.h"

#include <cmath>
#include <cstdio>

#include "common/dates.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "platform/dos_directory.h"
#include "tools/company_files.h"
#include "tools/posting.h"

namespace tools {
namespace {

constexpr int kPeriodState = common::kPeriodState;
// The same value marks a posted period in JournalUsed and in the primary status's period state;
// PostChange sets both together.
constexpr int kPosted = 2;

bool MultiplePeriods(const common::SecondaryStatus& s) { return s.MultiplePeriods != 0; }

// The number of open period slots: a company of one period books every date into slot 1.
int OpenSlots(const common::SecondaryStatus& s) { return MultiplePeriods(s) ? s.OpenPeriods : 1; }

// The dates are left out when both are 0, as in a company of one period without dates. Callers
// pass the changed status copy when the text should show the new dates.
std::string PeriodText(const common::SecondaryStatus& s, int p) {
  const size_t q = static_cast<size_t>(p);
  std::string text = "period " + std::to_string(p);
  if (s.PeriodStart[q] != 0 || s.PeriodEnd[q] != 0) text += " (" + DateText(s.PeriodStart[q]) + " to " + DateText(s.PeriodEnd[q]) + ")";
  return text;
}

// The counter is a float. Zero, negative, huge and NaN values all fail the test and count as no
// records, which also keeps the conversion to long within range.
long Records(const common::SecondaryStatus& s, int p) {
  const float r = s.JournalRecords[static_cast<size_t>(p)];
  return r > 0 && r < 1e9f ? static_cast<long>(r) : 0;
}

// The records a slot's counter counts, from its file.
std::string JournalBytes(const common::Company& company, const common::SecondaryStatus& s, int p) {
  const long records = Records(s, p);
  if (records == 0) return {};
  const std::string bytes = CompanyFileBytes(company, ".J" + std::to_string(p));
  const size_t length = static_cast<size_t>(records) * common::kJournalRecordLength;
  if (bytes.size() < length) {
    throw Refusal(company.Journal(p) + " holds fewer records than JournalRecords counts; see zaltool check");
  }
  // Only the counted records are returned: with 10 counted and 12 in the file, the last two are
  // dropped. A file that is too short is refused above rather than archived incomplete.
  return bytes.substr(0, length);
}

// The source slot keeps its values, so the caller must move slots in rising order and clear the
// last one. A new field kept per slot has to be added both here and in ClearSlot, or it would stay
// behind when a period moves.
void MoveSlot(common::SecondaryStatus& s, int to, int from) {
  const size_t t = static_cast<size_t>(to), f = static_cast<size_t>(from);
  s.PeriodStart[t] = s.PeriodStart[f];
  s.PeriodEnd[t] = s.PeriodEnd[f];
  s.PeriodC[t] = s.PeriodC[f];
  s.JournalUsed[t] = s.JournalUsed[f];
  s.StandardEntriesMade[t] = s.StandardEntriesMade[f];
  s.PeriodF[t] = s.PeriodF[f];
  s.JournalRecords[t] = s.JournalRecords[f];
  s.JournalLines[t] = s.JournalLines[f];
  s.JournalEntries[t] = s.JournalEntries[f];
}

void ClearSlot(common::SecondaryStatus& s, int p) {
  const size_t q = static_cast<size_t>(p);
  s.PeriodStart[q] = s.PeriodEnd[q] = s.PeriodC[q] = s.PeriodF[q] = 0;
  s.JournalUsed[q] = s.StandardEntriesMade[q] = 0;
  s.JournalRecords[q] = s.JournalLines[q] = s.JournalEntries[q] = 0;
}

std::string WithoutDrive(const std::string& name) { return name.substr(name.find(':') + 1); }

// The whole-number test comes first because a fraction such as 850312.5 names no day.
bool IsDate(double d) { return d > 0 && d == std::floor(d) && common::FnChkDat(d) == common::kDateValid; }

}  // namespace

std::string ArchiveName(const common::Company& company, int n) {
  char extension[8];
  std::snprintf(extension, sizeof extension, ".%03d", n);
  return company.DriveText() + "P-" + company.code + extension;
}

// Takes the lowest free number and does not create the file. With .001 and .003 present it gives
// .002, so the numbers follow the order of closing only while no archive is moved away.
std::string NextArchiveName(const common::Company& company) {
  for (int n = 1; n <= kArchives; ++n) {
    const std::string name = ArchiveName(company, n);
    if (!platform::FileExists(name)) return name;
  }
  throw Refusal("the archives P-" + company.code + ".001 to .999 are all there; move some of them elsewhere first");
}

CompanyChange PostChange(const ExportBooks& books) {
  const common::SecondaryStatus& s = books.status2;
  if (OpenSlots(s) < 1) throw Refusal("it has no open period to post; open one with zaltool open-period");
  const std::string period = PeriodText(s, 1);
  // Posting adds amounts to ledger balances, so a second run over the same period would count them
  // twice.
  if (s.JournalUsed[1] == kPosted) {
    throw Refusal(period + " is posted already; end it with zaltool close-period");
  }
  const PeriodPosting posting = PostingOf(books, 1);
  // One bad entry stops the whole period, and the refusal lists every problem at once. The ledger
  // never receives part of a period.
  if (!posting.problems.empty()) {
    std::string text = period + " holds " + std::to_string(posting.problems.size()) +
                       (posting.problems.size() == 1 ? " entry" : " entries") +
                       " that cannot be posted, nothing is posted; correct them in the books first (zaltool export names "
                       "them too):";
    for (const std::string& p : posting.problems) text += "\n  " + p;
    throw Refusal(text);
  }
  CompanyChange c;
  c.status = books.status;
  c.status2 = s;
  c.status2.JournalUsed[1] = kPosted;
  c.status.StatusValue[kPeriodState] = kPosted;
  // Raises the count in element 0 when it falls short of the element just written; a larger count
  // is left alone.
  if (c.status.Count() < kPeriodState) c.status.StatusValue[0] = kPeriodState;
  // A company of one period without dates: posted through its latest entry.
  const double through = IsDate(s.PeriodEnd[1]) ? s.PeriodEnd[1] : posting.last_date;
  // When neither the period nor its entries give a date, the earlier PostedThroughDate stays.
  if (through != 0) c.status2.PostedThroughDate = static_cast<float>(through);

  const std::string ledger = CompanyFileBytes(books.company, ".L");
  const std::string posted = PostedLedger(ledger, books, posting);
  // A period whose postings leave the ledger bytes unchanged alters only the status.
  if (posted != ledger) c.files.emplace_back(books.company.Ledger(), posted);
  c.what.push_back(period + ": " + std::to_string(posting.entries) + (posting.entries == 1 ? " entry" : " entries") +
                   " posted, " + std::to_string(posting.amounts.size()) + " balances of " +
                   WithoutDrive(books.company.Ledger()) + " changed");
  c.what.push_back("JournalUsed(1) and PeriodState 2, PostedThroughDate " + DateText(c.status2.PostedThroughDate));
  return c;
}

CompanyChange ClosePeriodChange(const ExportBooks& books) {
  const common::SecondaryStatus& s = books.status2;
  const int open = OpenSlots(s);
  if (open < 1) throw Refusal("it has no open period to close");
  const std::string period = PeriodText(s, 1);
  if (s.JournalUsed[1] != kPosted) {
    throw Refusal(period + " is not posted: post it first with zaltool post");
  }
  CompanyChange c;
  c.status = books.status;
  c.status2 = s;
  // Journals are read from disk into the change while the old files are still in place, so moving
  // slot 2 into slot 1 cannot destroy the contents being archived.
  const std::string archived = JournalBytes(books.company, s, 1);
  if (!archived.empty()) {
    const std::string archive = NextArchiveName(books.company);
    c.files.emplace_back(archive, archived);
    c.what.push_back(period + " closed: its journal batch file kept as " + WithoutDrive(archive));
  } else {
    c.what.push_back(period + " closed: it held no entries");
  }
  const int slots = MultiplePeriods(s) ? common::kJournalSlots : 1;
  // With three periods open in four slots, slot 1 takes 2, slot 2 takes 3, and 3 and 4 are
  // cleared. A company of one period has a single slot, which is just cleared. Rising order lets
  // each slot be read before it is overwritten.
  for (int p = 1; p <= slots; ++p) {
    const std::string name = books.company.Journal(p);
    if (p < slots && p + 1 <= open) {
      MoveSlot(c.status2, p, p + 1);
      const std::string moved = JournalBytes(books.company, s, p + 1);
      if (!moved.empty()) {
        c.files.emplace_back(name, moved);
        c.what.push_back(WithoutDrive(books.company.Journal(p + 1)) + " becomes " + WithoutDrive(name) + ", " +
                         PeriodText(c.status2, p));
        // The file is about to be rewritten under this name, so it must not also be deleted. When
        // the period moved in has no records, control falls through and the former period's file
        // is removed.
        continue;
      }
    } else {
      ClearSlot(c.status2, p);
    }
    if (platform::FileExists(name)) c.deletes.push_back(name);
  }
  c.status2.OpenPeriods = s.OpenPeriods > 0 ? s.OpenPeriods - 1 : 0;
  const bool entries = Records(c.status2, 1) > 0;
  // The state describes the period now in slot 1: 1 when it already holds records, 0 when it is
  // empty or no period is left.
  c.status.StatusValue[kPeriodState] = entries ? 1 : 0;
  if (c.status.Count() < kPeriodState) c.status.StatusValue[0] = kPeriodState;
  c.what.push_back("OpenPeriods " + std::to_string(c.status2.OpenPeriods) + ", PeriodState " + (entries ? "1" : "0"));
  return c;
}

CompanyChange OpenPeriodChange(const ExportBooks& books, double end) {
  const common::SecondaryStatus& s = books.status2;
  if (!MultiplePeriods(s)) {
    throw Refusal("it is not configured for multiple open periods: its one period takes every date");
  }
  if (s.OpenPeriods >= common::kJournalSlots) {
    throw Refusal("it has four periods open, as many as it can; close the first with zaltool "
                  "close-period");
  }
  const int last = s.OpenPeriods < 0 ? 0 : s.OpenPeriods;
  double start = 0;
  if (last > 0) {
    if (!IsDate(s.PeriodEnd[static_cast<size_t>(last)])) throw Refusal("the end of period " + std::to_string(last) + " is no date; see zaltool check");
    // Periods join without gap or overlap: after one that ends on 850331 the next starts on
    // 850401.
    start = common::NextDay(s.PeriodEnd[static_cast<size_t>(last)]);
  } else if (IsDate(s.PostedThroughDate)) {
    start = common::NextDay(s.PostedThroughDate);
  } else {
    throw Refusal("it has no open period and no posted-through date to start the new period from");
  }
  if (!IsDate(end)) throw Refusal("the end is no date: write it MM/DD/YY");
  // Compared through DateOrder because raw YYMMDD numbers would put 000131 before 991231. The test
  // is strict, so an end equal to the start is refused.
  if (!(common::DateOrder(end) > common::DateOrder(start))) {
    throw Refusal("the new period starts on " + DateText(start) + "; its end must be after that, not " + DateText(end));
  }
  CompanyChange c;
  c.status = books.status;
  c.status2 = s;
  const int p = last + 1;
  // Clears leftover counters first, so that the new period starts with no entries.
  ClearSlot(c.status2, p);
  // The narrowing loses nothing: six-digit dates lie below 2^24, up to which a float holds every
  // whole number exactly.
  c.status2.PeriodStart[static_cast<size_t>(p)] = static_cast<float>(start);
  c.status2.PeriodEnd[static_cast<size_t>(p)] = static_cast<float>(end);
  c.status2.OpenPeriods = p;
  // A file left in the slot from before holds nothing the counters count.
  if (platform::FileExists(books.company.Journal(p))) c.deletes.push_back(books.company.Journal(p));
  c.what.push_back(PeriodText(c.status2, p) + " opened, OpenPeriods " + std::to_string(p));
  return c;
}

}  // namespace tools
