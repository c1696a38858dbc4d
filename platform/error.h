#pragma once
// The one error type of the system. It carries the runtime's error number (the numbering of
// the file layer the programs were written against, not DOS function codes), the programs'
// own raised numbers, and the error line the frame reports.
#include <stdexcept>
#include <string>

namespace platform {

// Error numbers the system knows by value: the runtime's, then the system's own raised numbers.
// This is the one table of them; a name elsewhere for one of these numbers is an alias of it.
enum ErrorNumber : int {
  kOutOfData = 4,
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
  kStringTooLong = 15,
  kFieldOverflow = 50,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kPermissionDenied = 70,  // also "disk write-protected"
  kDiskNotReady = 71,
  kRenameAcrossDisks = 74,
  kPathFileAccess = 75,
  kPathNotFound = 76,

  // The system's own.
  kTrappedFailure = 101,     // the status of a routine that traps its own failure: a write that
                             // found the disk full, a company configuration that cannot be read
  kInconsistentEntry = 201,  // a stored entry the cash journals cannot take back (an account
                             // gone from the ledger, an entry without lines)
  kDateOutsidePeriods = 205, // the journal writer was given a date outside the open periods
};

class Error : public std::runtime_error {
 public:
  // `detail` is for developers (tools, logs of a failed start); operators see only the number.
  explicit Error(int number, std::string detail = {}, int line = 0);
  int number() const { return number_; }
  int line() const { return line_; }
  void set_line(int line) { line_ = line; }
  const std::string& detail() const { return detail_; }

 private:
  int number_;
  int line_;
  std::string detail_;
};

// The one table from errno to the runtime's numbers.
int ErrorNumberFromErrno(int errno_value);

// Throws Error with the number mapped from errno_value; `what` names the file or operation.
[[noreturn]] void ThrowErrno(int errno_value, const std::string& what);

}  // namespace platform
