#pragma once
// Copying a company file from one drive to another as the conversion does: text files line by
// line, random files record by record.
#include <string>

namespace conversion {

// Every line of `from` to `to` (replaced whole), until the end of `from`.
void CopyLines(const std::string& from, const std::string& to);
// Records 1 to (length of `from`) / `record_length` of `from` to the same records of `to`,
// which is then flushed to the disk. `to` must not hold records beyond them (the callers copy
// to a name they have just emptied).
void CopyRecords(const std::string& from, const std::string& to, int record_length);

}  // namespace conversion
