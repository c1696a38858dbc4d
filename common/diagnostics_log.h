#pragma once
// The company's diagnostics log: a text file of our own beside the error log, for what the
// error log has no line for (the error's own text with the host's paths, a printer that failed
// after its report had ended). The error log keeps its fixed eleven-line entries, which sibling
// programs and support read eleven lines at a time; this file takes everything longer.
//
//   data drive + "X-" + company + ".DIA"
//
// outside the "G-" + code names of the company files (no program and no wildcard delete of the
// suite looks at it). Each line is appended whole:
//
//   YYYY-MM-DD HH:MM:SS <text>\r\n
//
// the time as the machine's clock shows it (platform/clock.h); control characters of the text
// become blanks, so one call is one line.
#include <string>
#include <string_view>

#include "common/company.h"

namespace common {

// data drive text ("C:") + "X-" + company + ".DIA".
std::string DiagnosticsLogFile(std::string_view data_drive, std::string_view company);

// Appends one time-stamped line to `dos_name` (created when missing). A log that cannot be
// written must not turn a reported failure into another one: returns false, never throws.
bool AppendDiagnosticsLine(const std::string& dos_name, std::string_view text);

// The same, to the diagnostics log of `company`.
bool AppendDiagnostics(const Company& company, std::string_view text);

}  // namespace common
