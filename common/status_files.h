#pragma once
// The company's two status files, and the commit that writes them as a unit.
//
// Primary status file "G-" + company + ".S" (text, one number a line, CR LF):
//
// | line        | content                                                  | type    |
// |-------------|----------------------------------------------------------|---------|
// | 1           | n, the number of status values that follow (0..15)       | number  |
// | 2 .. n+1    | StatusValue(1) .. StatusValue(n)                         | single  |
// | n+2 .. n+9  | SectionStart(0) .. SectionStart(7), the index sections   | integer |
//
// Secondary status file "G-" + company + ".S2" (54 lines):
//
// | lines  | content                                                               | type    |
// |--------|-----------------------------------------------------------------------|---------|
// | 1      | S2Text                                                                | text    |
// | 2..7   | S2Flag(1), BudgetsConfigured, MultiplePeriods, OpenPeriods, S2Flag(5), | integer |
// |        | S2Flag(6)                                                             |         |
// | 8..9   | S2Value(1), PostedThroughDate                                         | single  |
// | 10..18 | LastCheck(1) .. LastCheck(9)                                          | single  |
// | 19..54 | per period p = 1..4, nine lines: PeriodStart(p), PeriodEnd(p),        |         |
// |        | PeriodC(p) (singles), JournalUsed(p), StandardEntriesMade(p)          |         |
// |        | (integers), PeriodF(p), JournalRecords(p), JournalLines(p),           |         |
// |        | JournalEntries(p) (singles)                                           |         |
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/company.h"
#include "common/dates.h"
#include "common/ledger_index.h"

namespace common {

inline constexpr int kMaxStatusValues = 15;
inline constexpr int kStatusFileNumber = 1;
inline constexpr int kStatus2FileNumber = 8;

// Status values with a meaning fixed in this system (indexes into StatusValue).
inline constexpr int kLastEntryNumber = 2;       // the last journal entry number given out
inline constexpr int kLastCashRegisterDate = 3;  // YYMMDD of the last cash register entry, 0 = none
inline constexpr int kLastInvoiceNumber = 4;
inline constexpr int kPeriodState = 6;  // 0 nothing pending, 1 entries not posted, 2 posted, period not ended
inline constexpr int kPostingGuard = 9;  // tested by the menu driver before posting

struct PrimaryStatus {
  // StatusValue(0) holds n; StatusValue(1..n) the values. Entries beyond n are 0.
  std::array<float, kMaxStatusValues + 1> StatusValue{};
  SectionStarts SectionStart{};

  int Count() const { return static_cast<int>(StatusValue[0]); }
  float& LastEntryNumber() { return StatusValue[kLastEntryNumber]; }
  float& LastCashRegisterDate() { return StatusValue[kLastCashRegisterDate]; }
  float& PeriodState() { return StatusValue[kPeriodState]; }
};

// Arrays are indexed as the file counts them: LastCheck[1..9], the period arrays [1..4];
// element 0 is unused and never written.
struct SecondaryStatus {
  std::string S2Text;
  int S2Flag1 = 0;
  int BudgetsConfigured = 0;
  int MultiplePeriods = 0;  // true = -1 (any non-zero value counts as true)
  int OpenPeriods = 0;      // the last open period 0..4, 0 = none
  int S2Flag5 = 0;
  int S2Flag6 = 0;
  float S2Value1 = 0;
  float PostedThroughDate = 0;
  std::array<float, 10> LastCheck{};
  std::array<float, 5> PeriodStart{};
  std::array<float, 5> PeriodEnd{};
  std::array<float, 5> PeriodC{};
  std::array<int, 5> JournalUsed{};  // 0 empty, 1 entries written, 2 posted
  std::array<int, 5> StandardEntriesMade{};
  std::array<float, 5> PeriodF{};
  std::array<float, 5> JournalRecords{};  // 17-byte records in the slot's .J file
  std::array<float, 5> JournalLines{};
  std::array<float, 5> JournalEntries{};
};

// The period table of the date rules (dates.h) from the secondary status.
PeriodTable PeriodTableOf(const SecondaryStatus& status);

// The contents of a new company's secondary status file: empty S2Text, S2Flag(1) = -1,
// every other number 0.
SecondaryStatus NewSecondaryStatus();

// "6901 Read .S": completes a pending status commit first, then reads the company's ".S".
// Errors reach the error trap: the file layer's numbers, 13 for an item that is not a
// number, 6 for a value that does not fit its type, 9 (subscript out of range) for a count
// n outside 0..15.
PrimaryStatus ReadStatus(const Company& company);
// "6851 Write .S": n, the n values and SectionStart(0..7), replacing the file atomically.
void WriteStatus(const Company& company, const PrimaryStatus& status);

// "8121 Read .S2": completes a pending status commit first, then reads the 54 lines into
// `status` one by one. Errors are trapped: the return value is the error number (0 = read),
// the file is closed, and values not yet read keep what they held.
int ReadStatus2(const Company& company, SecondaryStatus& status);
// The same, right after ReadStatus of the same company with nothing between the two: that read
// has completed a pending commit and looked at the company's lock already, so this one does not.
int ReadStatus2AfterStatus(const Company& company, SecondaryStatus& status);
// "8131 Write .S2": all 54 lines, replacing the file atomically; errors trapped as above.
int WriteStatus2(const Company& company, const SecondaryStatus& status);

// The exact text of the files (what WriteStatus and WriteStatus2 write).
std::string StatusFileText(const PrimaryStatus& status);
std::string Status2FileText(const SecondaryStatus& status);
// Parsers of that text, as the readers read it (errors thrown as platform::Error). Parsing
// S2 fills `status` field by field, so on an error the fields read so far are set.
PrimaryStatus ParseStatusText(std::string_view text);
void ParseStatus2Text(std::string_view text, SecondaryStatus& status);

// ---------------------------------------------------------------------------------------------
// The status commit: the end of a batch, writing .S and .S2 as one unit.
//
// Writing the two files one after the other would let a crash between them (or a failed
// second write) leave new journal counters in one file and old ones in the other, and the
// next batch would then overwrite booked entries. So the commit goes through a redo file,
// the company's ".S$", which holds the complete new contents of both files and the other
// changes that belong to the same step:
//
//   1. every journal batch file the batch wrote is made durable (fsync), once;
//   2. the redo file is written whole, flushed and renamed into place, and the directory
//      flushed: from the rename the commit has happened, whatever follows;
//   3. ".S" and ".S2" are replaced (each atomically), then the files replaced with them, the journal batch files written since the
//      last commit are cut back to 17 x JournalRecords bytes when longer (records left beyond
//      the counters by a batch that never committed), the files to delete are deleted; then
//      all of these are flushed together;
//   4. the redo file is deleted (and the directory flushed).
//
// Every reader of the status files (ReadStatus, ReadStatus2, and CompleteStatusCommit called
// by a program when it opens a company) first completes a redo file it finds by doing steps
// 3 and 4 again; each step can be repeated. A crash before step 2 leaves the old state
// everywhere (records appended beyond the old counters are not counted); a crash at or after
// step 2 ends with the new state. A crash of the machine before step 2's directory flush
// ended may keep the redo file without the name of a journal it names (one the batch
// created): such a redo file is dropped, as the commit it holds never reached the disk
// (docs/status-commit.md argues each flush). The first of these reads in a program (it opens
// the company) then cuts every journal batch file to its counter, except the slots the program
// itself has written since its last commit, and removes the company's temporary files of
// interrupted replacements (docs/status-commit.md). Only the session that holds the company
// does any of this: another is refused with 55 (company_lock.h).
struct StatusCommitExtras {
  // DOS names of files deleted together with the status change (the external entries file
  // after its import). A file already gone is not an error.
  std::vector<std::string> delete_files;
  // DOS names of files replaced whole with the status change, and their new contents (the
  // ledger's balances a posting changes, a period's journal moved to another slot). Each is
  // written in step 3 after the status files, before the deletions; a file both replaced and
  // deleted ends deleted.
  std::vector<std::pair<std::string, std::string>> replace_files;
};

// Whether a commit got as far as its commit point (the redo file in place).
enum class CommitPoint { kNotReached, kPassed };

// Writes both status files as one unit, through the redo file above. Throws platform::Error
// on a failure before step 2 completes (then nothing has changed on disk); a failure after it
// is also thrown, and the next CompleteStatusCommit finishes the commit. `reached`, when
// given, tells which of the two it was: a failure after the commit point is no failure of
// the booking.
void CommitStatus(const Company& company, const PrimaryStatus& status, const SecondaryStatus& status2, const StatusCommitExtras& extras = {},
                  CommitPoint* reached = nullptr);

// Completes a pending commit of `company`, if any.
// Returns true when one was found and completed. A redo file that is not whole (damaged
// outside this system: it is only ever renamed into place complete), or that names a journal
// file which is not there (caught by a crash of the machine before its commit point reached
// the disk), is removed and the status files are left as they are. Errors of the disk are
// thrown.
bool CompleteStatusCommit(const Company& company);
// A program tidies each company once, at its first status read. For the crash tests, which
// open a company again as a new program would: the next status read tidies again.
void ForgetCompaniesTidied();

// The texts of ".S" and ".S2" that a pending commit writes, taken from the bytes of its redo
// file without completing anything (the company tool reads a company as it will be); nullopt
// when the bytes are no whole redo file, or when the commit will be dropped (a journal file
// it names is not on the company's drive).
struct PendingStatusTexts {
  std::string status_text;
  std::string status2_text;
  std::vector<std::pair<std::string, std::string>> files;  // replaced whole: name (no drive), bytes
};
std::optional<PendingStatusTexts> PendingStatusOf(const Company& company, std::string_view redo_bytes);

// The redo file's contents: the mark line "ZAL STATUS COMMIT", "S n" and the n bytes of the new
// ".S", "S2 n" and those of ".S2", a "FILE name n" line and the n bytes for each other file
// replaced with them, one "CUT name length" and one "DELETE name" line each (names without a
// drive), and "END" with the checksum of everything before it; lines end in CR LF. Written
// and read only here (the commit, a completion, the company tool, the fuzz target).
struct StatusRedo {
  std::string status_text;
  std::string status2_text;
  std::vector<std::pair<std::string, std::string>> files;  // name, new contents
  std::vector<std::pair<std::string, long long>> cuts;
  std::vector<std::string> deletes;
};
std::string StatusRedoText(const StatusRedo& redo);
// nullopt for bytes that are not one whole redo file.
std::optional<StatusRedo> ParseStatusRedo(std::string_view bytes);

}  // namespace common
