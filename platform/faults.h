#pragma once
// Planned failures for tests. A fault lives in the private region of the machine image, so it
// survives a chain: a test can make the 3rd write to "G-ACME.J1" fail with 61 (disk full) in
// whatever program gets there, or simulate a crash at a named step of a multi-file update.
//
// A fault matches an operation of its kind on a file of its name ("*" = any file; names are
// DOS names without the drive, compared without regard to case). The first `skip` matching
// operations pass; the next `remaining` ones fail (-1 = all of them); then the fault is spent.
// With no machine attached there are no faults.
#include <string_view>

namespace platform {

enum FaultOperation : char {
  kFaultOpen = 'o',     // any Open of the file, and the start of a whole-file replacement
  kFaultWrite = 'w',    // one write statement: PUT, PRINT #, one Write of a replacement
  kFaultRename = 'r',   // Rename (old or new name) and the final rename of a replacement
  kFaultDelete = 'd',   // Kill
  kFaultCrash = 'c',    // CrashPoint; the name is the point's label, the number the exit code
};

// Adds a fault; throws Error 5 when all slots of the table are in use or the operation is not
// one of the above. `name` is cut to 63 characters.
void AddFault(char operation, std::string_view name, int number, int skip = 0, int remaining = 1);
void ClearFaults();

// True when a fault of that kind is waiting to fire, for any file: without one, the file layer
// may skip its per-statement checks.
bool FaultsPlanned(char operation);

// Called by the file layer before an operation: throws Error(number) when a fault fires.
void CheckFault(char operation, std::string_view file_name);
// The same for an operation on two files (a rename): one operation, matched by either name.
void CheckFault(char operation, std::string_view file_name, std::string_view other_name);

// A named step of an update. When a crash fault with this label (or "*") fires, the process
// ends at once with _exit(number): no buffer is flushed and no file is closed, as in a crash.
void CrashPoint(std::string_view label);

}  // namespace platform
