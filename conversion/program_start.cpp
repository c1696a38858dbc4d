#include "conversion/program_start.h"

#include "common/company_lock.h"
#include "common/conversion_commit.h"
#include "common/frame.h"
#include "common/routine.h"
#include "common/screen.h"
#include "common/status_files.h"
#include "common/system_config.h"
#include "conversion/answers.h"
#include "conversion/backup_warning.h"
#include "conversion/conversion_drives.h"
#include "conversion/conversion_finished.h"
#include "conversion/convert_data.h"
#include "conversion/disk_swapping.h"
#include "conversion/refusals.h"
#include "platform/error.h"

namespace conversion {
namespace {

// False when the company has nothing to convert.
bool Initialize(XformState& s) {
  common::SetRoutine("Initialize");
  RegisterKeyModes();
  common::SetKeyMode(kAnswerKeys);
  common::InstallVersionReader();
  s = XformState{};
  s.company = common::Frame().company;
  // One session writes a company at a time, the conversion like the entry programs.
  if (common::EnsureHeld(s.company) == common::CompanyHold::kInUse) {
    common::ShowErrorLine(common::CompanyInUseText(s.company.code));
    return false;
  }
  // A conversion of this company that was interrupted is completed or undone first.
  common::CompleteConversion(s.company);
  // The old format is the one without a secondary status file: a company that has one is
  // current already (converted, perhaps, by the completion just done) and must not be read as
  // old.
  common::SecondaryStatus probe;
  const int error = common::ReadStatus2(s.company, probe);
  if (error == 0) return false;
  if (error != platform::kFileNotFound) {
    throw platform::Error(error, "the secondary status file " + s.company.Status2() + " cannot be read");
  }
  return true;
}

}  // namespace

void ProgramStart(XformState& s) {
  common::SetRoutine("ProgramStart");
  if (!Initialize(s)) return;
  // The drives are known from the start; an arrangement the conversion cannot work with is
  // refused before anything is asked.
  DetermineConversionDrives(s);
  if (!CheckDrives(s)) return;
  if (!DetermineEndOfMonth(s)) return;
  if (!CheckEarningsRecords(s)) return;
  if (!WarnUserToBackup(s)) return;
  if (s.SwapDisks && !SwapDisks(s)) return;
  ClearTarget(s);
  ConvertData(s);
  ConversionFinished(s);
}

common::ProgramEnd ExitProgram() {
  common::SetRoutine("ExitProgram");
  common::CursorOff();
  return common::ProgramEnd::Chain("NXT");
}

common::ProgramEnd Run() {
  XformState s;
  ProgramStart(s);
  return ExitProgram();
}

}  // namespace conversion
