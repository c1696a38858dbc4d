/*
 * Works out drives and flags for the conversion; DetermineConversionDrives only looks up the types
 * that DecideDrives judges.
 */
#include "conversion/conversion_drives.h"

#include "common/area.h"
#include "common/frame.h"
#include "common/routine.h"

namespace conversion {

void DecideDrives(XformState& s, char data_drive, int data_type, char program_drive, int program_type) {
  s.SourceDrive = data_drive;
  s.ProgramDrive = program_drive;
  // With data on diskette A and the program on fixed disk C, the target is C and no disks are
  // swapped; with two diskettes, both SwapDisks and WipeTarget are set.
  s.TargetDrive = data_type == kFixedDisk ? data_drive : program_drive;
  s.SwapDisks = s.WipeTarget = program_type == kDiskette && data_type == kDiskette;
  s.FixedInvolved = program_type == kFixedDisk || data_type == kFixedDisk;
  s.DataOnDiskette = data_type == kDiskette;
}

void DetermineConversionDrives(XformState& s) {
  common::SetRoutine("DetermineConversionDrives");
  common::Area a = common::Area::Locate();
  const char data = s.company.drive;
  const char program = common::Frame().ProgramPrefix.empty() ? 0 : common::Frame().ProgramPrefix[0];
  auto type_of = [&](char letter) {
    // C reads entry 2 of the table. Anything but A to Z, such as the 0 of an empty prefix, gets
    // type 0, neither diskette nor fixed disk.
    return letter >= 'A' && letter <= 'Z' ? static_cast<int>(a.Sys(common::sysblock::kDriveTable + (letter - 'A'))) : 0;
  };
  DecideDrives(s, data, type_of(data), program, type_of(program));
}

}  // namespace conversion
