#pragma once
// The report of a failed import: where in the external entries file the first error is, and
// what it is.
#include "common/external_entries_file.h"

namespace general_journal {

// From row 10: "An error has been found.", the record, entry and line numbers and the line read
// last; then the code's message on the error line.
void ShowImportErrorReport(const common::ExternalEntriesReader& reader);

}  // namespace general_journal
