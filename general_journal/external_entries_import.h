#pragma once
// Enter External Entries (18): books the entries of the external entries file, all or none.
// Every entry is checked completely before it goes to the journal batch writer; the first error
// stops the import with a report. Only after the whole file was read without error does the
// status commit make the booked entries count, and the same commit deletes the file: after a
// crash at any instant either the file is still there and none of its entries count, or it is
// gone and all of them count.
#include "general_journal/book_state.h"
#include "general_journal/external_entries_reader.h"

namespace general_journal {

inline constexpr int kExternalFileNumber = 3;

// The checks of the reader against the company: its periods, ledger index and special accounts.
class CompanyEntryChecks : public EntryChecks {
 public:
  explicit CompanyEntryChecks(const BookState& s) : s_(s) {}
  int PeriodOf(double date) const override;
  bool InGeneralLedger(int account) const override;
  int KindOf(int account) const override;
  bool InKindSection(int kind, int number) const override;

 private:
  const BookState& s_;
};

// The lines of an open numbered input file.
class NumberedFileLines : public LineSource {
 public:
  explicit NumberedFileLines(int number) : number_(number) {}
  bool AtEnd() override;
  std::string ReadLine() override;

 private:
  int number_;
};

Ending RunExternalEntries(BookState& s);

// The import itself, after 'GO': returns the error code (0 when every entry was booked and
// committed). A full disk while booking ends the program through the error trap (error 101)
// after its message.
int ImportExternalEntries(BookState& s);

}  // namespace general_journal
