/*
 * Writes an entry through a freshly taken file number; if writing or closing fails, all open files
 * are abandoned before the error goes on.
 */
#include "common/error_log.h"

#include "platform/dos_files.h"

namespace common {

void AppendErrorLog(const std::string& dos_name, const std::string& entry) {
  const int n = platform::FreeFile();
  platform::Open(n, dos_name, platform::FileMode::kAppend);
  try {
    platform::WriteText(n, entry);
    platform::Close(n);
  } catch (...) {
    platform::AbandonAll();
    throw;
  }
}

}  // namespace common
