/*
 * Adds time-stamped lines to a company's diagnostics log, turning a platform error met while
 * writing into a false result.
 */
#include "common/diagnostics_log.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace common {

std::string DiagnosticsLogFile(std::string_view data_drive, std::string_view company) {
  return std::string(data_drive) + "X-" + std::string(company) + ".DIA";
}

bool AppendDiagnosticsLine(const std::string& dos_name, std::string_view text) {
  const platform::DateTime t = platform::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::string line = stamp;
  // The cast matters where char is signed: without it, bytes from 0x80 up would be negative,
  // compare below the blank and be wiped out as if they were control characters.
  for (char c : text) line += static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? ' ' : c;
  line += "\r\n";
  // Stays 0 when FreeFile itself throws, which tells the handler below that there is no file
  // number to close.
  int n = 0;
  try {
    n = platform::FreeFile();
    platform::Open(n, dos_name, platform::FileMode::kAppend);
    platform::WriteText(n, line);
    platform::Close(n);
    return true;
  } catch (const platform::Error&) {
    // Only this file: the program's other open files are none of this log's business.
    try {
      if (n != 0) platform::Close(n);
    } catch (const platform::Error&) {
    }
    return false;
  }
}

bool AppendDiagnostics(const Company& company, std::string_view text) {
  return AppendDiagnosticsLine(DiagnosticsLogFile(company.DriveText(), company.code), text);
}

}  // namespace common
