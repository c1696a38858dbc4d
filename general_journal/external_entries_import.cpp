/*
 * Books the entries of an external file into the general journal as one batch. RunExternalEntries
 * opens the file, asks for GO and closes it again on END or FLUSH. ImportExternalEntries expects
 * it open under kExternalFileNumber: the reader draws its lines through NumberedFileLines, tests
 * them with CompanyEntryChecks and hands back one entry at a time for booking. The commit comes
 * last, after the end of the file was reached without error.
 */
#include "general_journal/external_entries_import.h"

#include <algorithm>

#include "common/dates.h"
#include "common/frame.h"
#include "common/input.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "entry/booking.h"
#include "general_journal/error_report.h"
#include "general_journal/key_modes.h"
#include "platform/basic_number.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/faults.h"

namespace general_journal {
namespace {

std::string ExternalFileName() { return common::Frame().company.ExternalEntries(); }

// Opens the file; false when it is not there (any other error reaches the error trap).
bool OpenExternalFile() {
  try {
    platform::Open(kExternalFileNumber, ExternalFileName(), platform::FileMode::kInput);
  } catch (const platform::Error& e) {
    if (e.number() != platform::kFileNotFound) throw;
    return false;
  }
  return true;
}

void ShowFileNotFound(const BookState& s) {
  const int column = common::Screen().HalfWidth - 13;
  common::UseHeadingColour();
  common::PrintAt(10, column, "An  external   entries  file");
  common::PrintAt(11, column, "named  G-" + s.company + ".EJ  must  be");
  common::PrintAt(12, column, "present on the data  disk to");
  common::PrintAt(13, column, "run this command.");
  common::SetKeyMode(kNoKeys);
  common::ShowErrorLine("File Not Found");
}

enum class Answer { kGo, kEnd, kFlush };

// Any answer but GO, END or FLUSH draws the whole prompt again and repeats the question.
Answer AskGo() {
  const int column = common::Screen().HalfWidth - 12;
  for (;;) {
    common::SetKeyMode(kEndFlushKeys);
    common::ShowKeyHints();
    common::UseLabelColour();
    common::PrintAt(10, column, "To  enter  the  external");
    common::PrintAt(11, column, "entries, enter '");
    common::UseDataColour();
    common::Print("GO");
    common::UseLabelColour();
    common::Print("'    ");
    common::UseDataColour();
    common::MoveCursor(11, 48);
    const common::FieldResult r = common::Input(common::FieldType::kText, 2);
    if (r.code == common::kValueEntered && common::UpperCaseText(r.text) == "GO") return Answer::kGo;
    if (r.code == kEndResult) return Answer::kEnd;
    if (r.code == kFlushResult) return Answer::kFlush;
  }
}

}  // namespace

CompanyEntryChecks::CompanyEntryChecks(const BookState& s) : s_(s) {
  const common::SectionStarts& start = s.status.SectionStart;
  // The index block holds slots 0 .. capacity; a section reaching beyond it is read as far as
  // the block goes, as the search does.
  // Without the block no account is found, as the search finds none.
  const int slots = common::HasLedgerIndexBlock() ? common::LedgerCapacity() + 1 : 0;
  // Section t runs from start[t] up to but not including start[t + 1], and slot 0 is left out.
  // With starts of 1 and 50, slots 1 to 49 are read.
  for (int t = 0; t < 4; ++t) {
    for (int j = std::max(start[t], 1); j < std::min(start[t + 1], slots); ++j) {
      const int key = common::GetIndexSlot(j).SlotKey;
      // Only positive even keys count, and the account number is half the key: 2468 notes account
      // 1234. The number must stay below kNumbers, because set throws beyond the size of the
      // bitset.
      if (key > 0 && key % 2 == 0) in_section_[t].set(static_cast<size_t>(key / 2));
    }
  }
}

int CompanyEntryChecks::PeriodOf(double date) const { return common::fnPeriod(date, s_.periods); }

bool CompanyEntryChecks::InGeneralLedger(int account) const {
  // The range is tested first, since test throws for a position outside the bitset; an account of
  // 0 or less or of 16384 and up is simply not found.
  return account > 0 && account < kNumbers && in_section_[common::kGeneralLedger].test(static_cast<size_t>(account));
}

int CompanyEntryChecks::KindOf(int account) const { return s_.special.KindOf(account); }

bool CompanyEntryChecks::InKindSection(int kind, int number) const {
  const int t = common::KindSection(kind);
  // A kind whose section is not 1, 2 or 3 holds no account here, so the answer is false whatever
  // the number.
  return t >= 1 && t <= 3 && number > 0 && number < kNumbers && in_section_[t].test(static_cast<size_t>(number));
}

bool NumberedFileLines::AtEnd() { return platform::Eof(number_); }
std::string NumberedFileLines::ReadLine() { return platform::ReadLine(number_); }

int ImportExternalEntries(BookState& s) {
  const int half = common::Screen().HalfWidth;
  common::SetKeyMode(kNoKeys);
  common::ShowKeyHints();
  common::ClearLines(10, 0, 5);
  common::MoveCursor(common::Screen().MessageRow, half - 19);
  common::ShowBlinking(" Entering data -- Please stand by ");

  entry::Booking booking(s.status, s.status2);
  NumberedFileLines lines(kExternalFileNumber);
  CompanyEntryChecks checks(s);
  common::ExternalEntriesReader reader(lines, checks);
  common::ExternalEntry entry;
  for (;;) {
    const auto outcome = reader.ReadEntry(entry);
    if (outcome == common::ExternalEntriesReader::Outcome::kEnd) break;
    if (outcome == common::ExternalEntriesReader::Outcome::kError) {
      platform::Close(kExternalFileNumber);
      // Nothing of the file counts: the status files are not written, and the records booked
      // so far lie beyond the journal counters, to be overwritten or cut by the next batch.
      booking.Abandon();
      ShowImportErrorReport(reader);
      return reader.ImportError();
    }
    // The counter moves in memory with each entry read, but it takes effect only with the commit
    // at the end.
    s.status.LastEntryNumber() += 1;
    const long number = platform::WholePart(s.status.LastEntryNumber());
    // The span covers just the first line_count lines, so leftovers further on in the reused entry
    // are not booked.
    if (!booking.Write(common::kJournalGeneral, entry.date, std::to_string(number),
                       std::span(entry.lines.data(), static_cast<size_t>(entry.line_count)), entry.text)) {
      platform::Close(kExternalFileNumber);
      // Thrown before any commit, so the external file is not deleted and can be imported again.
      throw platform::Error(common::kJournalDiskFull, "the disk filled up while external entries were booked");
    }
    platform::CrashPoint("external entry booked");
  }
  // The external file and the journal are both closed before the commit, which deletes the one and
  // makes the new records of the other count.
  platform::Close(kExternalFileNumber);
  common::CloseJournal();
  platform::CrashPoint("external entries read");
  // One step: the new counters and the removal of the file take effect together.
  common::StatusCommitExtras extras;
  extras.delete_files.push_back(ExternalFileName());
  if (!booking.Commit(extras)) {
    throw platform::Error(common::kJournalDiskFull, "the disk filled up while the external entries were committed");
  }
  return common::kNoImportError;
}

Ending RunExternalEntries(BookState& s) {
  // Opened before the question is asked, so a missing file is reported without the operator typing
  // GO first.
  if (!OpenExternalFile()) {
    ShowFileNotFound(s);
    return Ending::kEnd;
  }
  switch (AskGo()) {
    case Answer::kEnd: platform::Close(kExternalFileNumber); return Ending::kEnd;
    case Answer::kFlush: platform::Close(kExternalFileNumber); return Ending::kFlush;
    case Answer::kGo: break;
  }
  // The returned code is not needed: a failed import has already shown its report, and the screen
  // ends either way.
  ImportExternalEntries(s);
  return Ending::kEnd;
}

}  // namespace general_journal
