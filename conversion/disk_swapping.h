#pragma once
// The diskette changes of a machine with two diskette drives: "SwapDisks" asks for a newly
// formatted work diskette in place of the program disk, "GetBlankDisk" makes sure it is one,
// and "GetProgramDisk" makes sure the program disk is back at the end.
#include "conversion/xform_state.h"

namespace conversion {

// A disk that holds this file is a program disk.
inline constexpr const char* kProgramDiskMark = "Q01SYCNF.ZAL";

// True once a blank diskette is in the target drive, false for Escape.
bool SwapDisks(const XformState& s);
// True when the target drive holds a diskette that is neither a program disk nor one with the
// company's own files; otherwise "Incorrect Disk in Drive " + letter and false.
bool GetBlankDisk(const XformState& s);
// True when the target drive holds the program disk; otherwise the same message and false.
bool GetProgramDisk(const XformState& s);

}  // namespace conversion
