#pragma once
// Q01XFORM: the conversion of one company's data from the older file format.
#include "common/frame.h"
#include "conversion/xform_state.h"

namespace conversion {

// "ProgramStart": "Initialize", "DetermineEndOfMonth", "WarnUserToBackup",
// "DetermineConversionDrives", "SwapDisks", the clearing of the target, "ConvertData" and
// "ConversionFinished", in that order. Returns when the program is to end: converted, refused
// or given up by the operator.
void ProgramStart(XformState& s);

// "ExitProgram": back to the dispatcher, which drops command 99.
common::ProgramEnd ExitProgram();

// main's body.
common::ProgramEnd Run();

}  // namespace conversion
