#pragma once
// The data drive a fresh accounting block starts with.

namespace dispatcher {

// From the drive table of the system block: the only drive when there is one; else the
// program drive when it is a fixed disk; else the first drive, A to Z, that is not the
// program drive. A machine whose table names no drive at all gets the program drive.
char DefaultDataDrive();

}  // namespace dispatcher
