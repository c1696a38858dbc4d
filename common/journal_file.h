#pragma once
// The journal batch files "G-" + company + ".J1" .. ".J4", one per open-period slot: random
// files of 17-byte records from 1, where the entry programs append every entry of a batch and
// the posting program later reads them. An entry is one run of records: a header, N + 1
// distribution records, then T = INT((length of text + 15) / 16) text records.
//
// Entry header:
//
// | offset | width | type   | content                                                       |
// |--------|-------|--------|---------------------------------------------------------------|
// | 0      | 1     | byte   | entry type code: checkbook x 16 + journal type (1..6)         |
// | 1      | 4     | single | date YYMMDD; negative on the first entry of a cash batch      |
// | 5      | 8     | text   | reference, blank-padded (8 zero bytes for a cash receipt)     |
// | 13     | 1     | byte   | N, the index of the last distribution record                  |
// | 14     | 1     | byte   | 0                                                             |
// | 15     | 1     | byte   | T, the number of text records                                 |
// | 16     | 1     | byte   | 0                                                             |
//
// Distribution record, i = 0..N:
//
// | offset | width | type   | content                                                       |
// |--------|-------|--------|---------------------------------------------------------------|
// | 0      | 1     | byte   | 0x81 + i                                                      |
// | 1      | 2     | int16  | account (negative = pre-set line; cash register: prompt index)|
// | 3      | 2     | int16  | subsidiary link, 0 = none                                     |
// | 5      | 8     | double | amount in cents, debit positive                               |
// | 13     | 2     | int16  | 0                                                             |
// | 15     | 2     | int16  | 0                                                             |
//
// Text record:
//
// | offset | width | type   | content                                                       |
// |--------|-------|--------|---------------------------------------------------------------|
// | 0      | 1     | byte   | 0                                                             |
// | 1      | 16    | text   | the next 16 characters of the entry text, blank-padded        |
//
// The writer keeps the counters of the slot it wrote in the secondary status in memory; the
// caller saves them with CommitStatus (status_files.h), which also makes the journal files
// durable first (the writer itself flushes nothing).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/company.h"
#include "common/status_files.h"
#include "platform/error.h"

namespace common {

inline constexpr int kJournalFileNumber = 1;
inline constexpr int kJournalRecordLength = 17;
inline constexpr int kJournalSlots = 4;
inline constexpr int kDateOutsidePeriods = platform::kDateOutsidePeriods;
inline constexpr int kJournalDiskFull = platform::kTrappedFailure;  // the status of a write that found the disk full

// Journal types (the low four bits of the entry type code).
enum JournalType : int {
  kJournalCashDisbursement = 1,
  kJournalCashReceipt = 2,
  kJournalInvoiceRegister = 3,
  kJournalMerchandisePurchased = 4,
  kJournalCashRegister = 5,
  kJournalGeneral = 6,  // also standard and external entries
};

inline constexpr uint8_t kFirstDistributionMark = 0x81;

namespace journal_layout {
inline constexpr int kTypeCode = 0;
inline constexpr int kDate = 1;
inline constexpr int kReference = 5;
inline constexpr int kReferenceWidth = 8;
inline constexpr int kLastIndex = 13;
inline constexpr int kTextCount = 15;
inline constexpr int kAccount = 1;
inline constexpr int kLink = 3;
inline constexpr int kAmount = 5;
inline constexpr int kText = 1;
inline constexpr int kTextWidth = 16;
static_assert(kReference + kReferenceWidth == kLastIndex);
static_assert(kAmount + 8 + 4 == kJournalRecordLength);
static_assert(kText + kTextWidth == kJournalRecordLength);
}  // namespace journal_layout

struct DistributionLine {
  int Account = 0;
  int Link = 0;
  double Amount = 0;  // cents
};

using JournalRecord = std::array<uint8_t, kJournalRecordLength>;

// "6801 Open .J": makes slot p (1..4; 0 is taken as 1) of `company` the open slot: nothing when
// it already is, else the slot's file (company.Journal(p)) becomes file 1 (random, 17 bytes). The file of the slot that was
// open is set aside, still open, and taken up again when its slot comes back, so a run opens
// each slot's file once however its entries change periods. The files of another company that
// are open are closed first.
void OpenJournal(const Company& company, int slot);
// "6811 Write .J": appends one entry to the file of the period of |date| (the period rule of
// the secondary status), at record JournalRecords(p) + 1. `reference` is blank-padded or cut
// to 8 bytes; `lines` holds the N + 1 distribution lines (at least one; N = lines.size() - 1,
// at most 126). The counters JournalUsed, JournalRecords, JournalLines, JournalEntries of the
// slot are updated only once every record is written. Returns 0, or 101 when the disk is full
// (error 61 on any record): the counters are unchanged and the records written so far are
// left beyond them for the next entry to overwrite. A slot's file shorter than its counter is
// damaged and refused with 62 (input past end) before anything is written to it. A slot whose records would pass 9,999,999,
// the most its counter in the status file counts exactly, is full in the same way (101,
// nothing written). A date outside the open periods raises user error 205; other errors of
// the file layer reach the error trap.
int WriteJournalEntry(const Company& company, SecondaryStatus& status2, int type_code, float date, std::string_view reference,
                      std::span<const DistributionLine> lines, std::string_view text);
// "6841 Close .J": closes the open file and those set aside (their records reach the file
// system; they are made durable by the status commit that counts them) and sets the open slot
// to 0.
void CloseJournal();
// The open slot, 0 when none.
int OpenJournalSlot();

// Slots written since the last CommitStatus (bit p set for slot p); CommitStatus reads and
// clears it.
unsigned JournalSlotsWritten();
void ClearJournalSlotsWritten();
// Makes the file of every slot written since the last CommitStatus durable, once each (fsync:
// its records and its length), after CloseJournal. A file that is not there is skipped.
// Returns the slots flushed (bit p for slot p). The directory entry of a file the batch
// created is not flushed here: the status commit flushes it with its redo file's.
unsigned SyncJournalsWritten(const Company& company);

// The records of one entry, as WriteJournalEntry writes them (tools and tests).
std::vector<JournalRecord> JournalEntryRecords(int type_code, float date, std::string_view reference,
                                               std::span<const DistributionLine> lines, std::string_view text);

// Reading a journal batch file back (the company tool, tests).
struct JournalEntry {
  long first_record = 0;  // record number of the header
  int TypeCode = 0;
  float Date = 0;          // as stored (negative = start of a cash batch)
  std::string Reference;   // 8 bytes as stored
  int LastIndex = 0;       // N from the header
  int TextCount = 0;       // T from the header
  std::vector<DistributionLine> lines;
  std::string Text;        // the text records joined, trailing blanks kept
  std::string problem;     // empty, or what does not fit the layout (a short file, a bad mark)
};
// Decodes entries from records 1 .. `records` of a file image (17-byte records); a record that
// is not where the layout wants it ends the walk with `problem` set on the last entry.
std::vector<JournalEntry> DecodeJournal(std::span<const uint8_t> file, long records);

}  // namespace common
