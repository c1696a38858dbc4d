#pragma once
// The one error type of the system. It carries the runtime's error number (the numbering of
// the file layer the programs were written against, not DOS function codes), the programs'
// own raised numbers, and the error line the frame reports.
#include <stdexcept>
#include <string>

namespace platform {

// Error numbers the system knows by value.
enum ErrorNumber : int {
  kOutOfData = 4,
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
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
