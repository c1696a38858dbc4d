#pragma once
// "DetermineConversionDrives": where the converted files are built, decided by the drive types
// of the data drive and the program drive.
#include "conversion/xform_state.h"

namespace conversion {

// Drive types as the system block's drive table holds them.
inline constexpr int kDiskette = 1;
inline constexpr int kFixedDisk = 2;

// SourceDrive = the data drive; TargetDrive = the data drive when it is a fixed disk, else the
// program drive; the four flags from the two drives' types.
void DecideDrives(XformState& s, char data_drive, int data_type, char program_drive, int program_type);

// The same from the accounting block and the system block's drive table.
void DetermineConversionDrives(XformState& s);

}  // namespace conversion
