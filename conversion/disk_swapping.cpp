#include "conversion/disk_swapping.h"

#include <string>

#include "common/routine.h"
#include "common/screen.h"
#include "conversion/answers.h"
#include "platform/dos_files.h"
#include "platform/dos_name.h"
#include "platform/error.h"

namespace conversion {
namespace {

constexpr int kProbeFile = 1;

std::string MarkOn(char drive) { return std::string(1, drive) + ":" + kProgramDiskMark; }

// Opens the file for reading and closes it again; the open's error is thrown.
void Probe(const std::string& name) {
  platform::Open(kProbeFile, name, platform::FileMode::kInput);
  platform::Close(kProbeFile);
}

void RefuseDisk(const XformState& s) { common::ShowErrorLine(std::string("Incorrect Disk in Drive ") + s.TargetDrive); }

}  // namespace

bool SwapDisks(const XformState& s) {
  for (;;) {
    common::SetRoutine("SwapDisks");
    common::ClearToBottom(4, 0);
    common::UseLabelColour();
    common::PrintAt(9, 12, std::string("Replace the ") + "disk" + " in drive " + s.TargetDrive + " with a " +
                               "newly formatted " + "disk" + ".");
    common::PrintAt(11, 12, "When ready to continue enter 'GO',");
    const std::string escape = std::string("Otherwise, press ") + " ESC ";
    common::PrintAt(13, 12, escape);
    const Answer a = ReadGo(13, 12 + static_cast<int>(escape.size()));
    if (a == Answer::kEscape) return false;
    if (a == Answer::kGo) {
      if (GetBlankDisk(s)) return true;
    } else {
      common::Beep();
    }
  }
}

bool GetBlankDisk(const XformState& s) {
  common::SetRoutine("GetBlankDisk");
  try {
    Probe(MarkOn(s.TargetDrive));
  } catch (const platform::Error& e) {
    // Not found: no program disk. Any other failure (no diskette in the drive, ...) is not an
    // answer and goes to the error trap.
    if (e.number() != platform::kFileNotFound) throw;
    // A diskette that holds the company's own files is the data disk: emptying it would lose
    // the very data being converted.
    if (!platform::FindDosFiles(CompanyOn(s.TargetDrive, s).AllFiles()).empty()) {
      RefuseDisk(s);
      return false;
    }
    return true;
  }
  RefuseDisk(s);
  return false;
}

bool GetProgramDisk(const XformState& s) {
  common::SetRoutine("GetProgramDisk");
  try {
    Probe(MarkOn(s.TargetDrive));
    return true;
  } catch (const platform::Error&) {
    RefuseDisk(s);
    return false;
  }
}

}  // namespace conversion
