/*
 * Chooses the data drive by trying the cases in order on the system block's drive table, where
 * type 0 means no drive: with a diskette program drive A and a second drive B the answer is B.
 */
#include "dispatcher/data_drive.h"

#include "common/area.h"

namespace dispatcher {

namespace {
inline constexpr int kFixedDisk = 2;
}

char DefaultDataDrive() {
  namespace s = common::sysblock;
  const common::Area a = common::Area::Locate();
  const char program_drive = static_cast<char>(a.Sys(s::kProgramDrive));
  auto type_of = [&](char letter) { return a.Sys(s::kDriveTable + (letter - 'A')); };

  int count = 0;
  char only = 0;
  for (char d = 'A'; d <= 'Z'; ++d)
    if (type_of(d) != 0) {
      ++count;
      only = d;
    }
  if (count == 1) return only;
  // The letter is checked first, because any other value would make type_of read outside the 26
  // table entries.
  if (program_drive >= 'A' && program_drive <= 'Z' && type_of(program_drive) == kFixedDisk) return program_drive;
  for (char d = 'A'; d <= 'Z'; ++d)
    if (type_of(d) != 0 && d != program_drive) return d;
  return program_drive;
}

}  // namespace dispatcher
