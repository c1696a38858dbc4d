#pragma once
// The changes that keep a company's books going from one period to the next:
//
// - post: the first open period's entries are added to the ledger's balances (posting.h);
//   JournalUsed(1) and PeriodState become 2 and PostedThroughDate the period's last day. The
//   journal batch file stays until the period is closed; the export leaves out a posted
//   period's file, whose entries are in the balances now.
// - close: the end of the posted first period. Its journal batch file is kept as an archive,
//   "P-" + company + ".001" (the first number free), a name outside the patterns of the
//   company's files ("G-" + company + ".*") and of the conversion ("X-", "G-TEMP"); the other
//   open periods move down one slot with their files and counters; OpenPeriods goes down by one;
//   PeriodState becomes 0, or 1 when the new first period holds entries.
// - open: the next period, from the day after the last open period's end (or after
//   PostedThroughDate when none is open) to a given day; only for a company of multiple
//   periods, and only four at a time.
//
// Each is computed from the books as they are and refused (Refusal) when it does not fit them.
#include "tools/company_change.h"
#include "tools/export_books.h"

namespace tools {

CompanyChange PostChange(const ExportBooks& books);
CompanyChange ClosePeriodChange(const ExportBooks& books);
CompanyChange OpenPeriodChange(const ExportBooks& books, double end);

// Archives are numbered 1 .. kArchives; ArchiveName(company, 1) is "P-ACMEHW.001" (with the drive).
inline constexpr int kArchives = 999;
std::string ArchiveName(const common::Company& company, int n);
// The archive the next closed period's journal batch file becomes: the first number free.
std::string NextArchiveName(const common::Company& company);

}  // namespace tools
