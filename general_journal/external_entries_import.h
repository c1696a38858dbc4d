#pragma once
// Enter External Entries (18): books the entries of the external entries file, all or none.
// Every entry is checked completely before it goes to the journal batch writer; the first error
// stops the import with a report. Only after the whole file was read without error does the
// status commit make the booked entries count, and the same commit deletes the file: after a
// crash at any instant either the file is still there and none of its entries count, or it is
// gone and all of them count.
#include <array>
#include <bitset>

#include "general_journal/book_state.h"
#include "common/external_entries_file.h"

namespace general_journal {

inline constexpr int kExternalFileNumber = 3;

// The checks of the reader against the company: its periods, ledger index and special accounts.
// A file of many entries asks for the same accounts again and again; the accounts of the index
// sections 0 to 3 are noted once, so each check is one look instead of a scan of a section.
// (They answer what "541" answers: whether the section holds the account.)
class CompanyEntryChecks : public common::EntryChecks {
 public:
  explicit CompanyEntryChecks(const BookState& s);
  int PeriodOf(double date) const override;
  bool InGeneralLedger(int account) const override;
  int KindOf(int account) const override;
  bool InKindSection(int kind, int number) const override;

 private:
  static constexpr int kNumbers = 16384;  // account numbers below 16384
  const BookState& s_;
  std::array<std::bitset<kNumbers>, 4> in_section_;
};

// The lines of an open numbered input file.
class NumberedFileLines : public common::LineSource {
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
