#include "conversion/convert_data.h"

#include <string>
#include <string_view>

#include "common/company_config.h"
#include "common/conversion_commit.h"
#include "common/ledger_index.h"
#include "common/routine.h"
#include "common/screen.h"
#include "common/status_files.h"
#include "conversion/cleanup.h"
#include "conversion/convert_ledger.h"
#include "conversion/file_copies.h"
#include "conversion/status_conversion.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace conversion {
namespace {

void StepTitle(XformState& s, std::string_view title, int rows = 1) {
  common::UseLabelColour();
  common::MoveCursor(s.NextRow, 0);
  common::PrintCentred(title);
  s.NextRow += rows;
  common::CursorOff();
  common::ShowWaitMessage(common::Screen().MessageRow);
}

// ".P", ".SJ" and ".EJ" keep their format: copied line by line.
void CopyTextFile(const XformState& s, std::string_view extension) {
  CopyLines(CompanyFileOn(s.SourceDrive, s, extension), TempFile(s, extension));
}

void ConvertPrompts(XformState& s) {
  common::SetRoutine("ConvertPrompts");
  common::ClearToBottom(4, 0);
  StepTitle(s, " Converting Prompts ");
  CopyTextFile(s, "P");
}

void ConvertStandardJournal(XformState& s) {
  common::SetRoutine("ConvertStandardJournal");
  StepTitle(s, " Converting Standard Journal Entries ");
  CopyTextFile(s, "SJ");
}

void ConvertExternalEntries(XformState& s) {
  common::SetRoutine("ConvertExternalEntries");
  StepTitle(s, " Converting External Entries ");
  if (platform::FileExists(CompanyFileOn(s.SourceDrive, s, "EJ"))) CopyTextFile(s, "EJ");
}

void ConvertCNF(XformState& s) {
  common::SetRoutine("ConvertCNF");
  StepTitle(s, " Converting Company Configuration ");
  if (common::ReadConfig(s.company, s.config) != 0) {
    throw platform::Error(common::kConfigUnreadable, "the company configuration " + s.company.Config() +
                                                         " cannot be read");
  }
  common::WriteConfig(TempCompany(s), ConvertedConfig(s.config));
}

void ConvertStatus(XformState& s) {
  common::SetRoutine("ConvertStatus");
  StepTitle(s, " Converting Primary Status File ");
  s.status = ConvertedStatus(common::ReadStatus(s.company));
  common::WriteStatus(TempCompany(s), s.status);
}

void ConvertStatus2(XformState& s) {
  common::SetRoutine("ConvertStatus2");
  StepTitle(s, " Creating Secondary Status File ");
  const common::Company temp = TempCompany(s);
  if (const int failed = common::WriteStatus2(temp, common::NewSecondaryStatus()); failed != 0) {
    throw platform::Error(failed, "the secondary status file " + temp.Status2() + " cannot be written");
  }
}

void ConvertIndex(XformState& s, const common::NewIndex& index) {
  common::SetRoutine("ConvertIndex");
  const common::Company temp = TempCompany(s);
  common::SaveNewIndex(temp, index);
  s.status = WithNewSections(s.status, index);
  common::SetRoutine("UpdateNewStatusFile");
  common::WriteStatus(temp, s.status);
}

void Build(XformState& s) {
  common::SetRoutine("ConvertData");
  ConvertPrompts(s);
  ConvertStandardJournal(s);
  ConvertExternalEntries(s);
  ConvertCNF(s);
  ConvertStatus(s);
  ConvertStatus2(s);
  common::SetRoutine("ConvertLedger");
  StepTitle(s, " Converting Ledger File ", 2);
  const common::NewIndex index = ConvertLedger(s);
  ConvertIndex(s, index);
  CleanupFiles(s);
}

}  // namespace

void ClearTarget(XformState& s) {
  const std::string pattern = s.WipeTarget ? std::string(1, s.TargetDrive) + ":*.*" : TempFile(s, "*");
  try {
    platform::Kill(pattern);
  } catch (const platform::Error&) {
    // Nothing there, or nothing that could be deleted: the conversion writes its own names.
  }
  // The progress file is on the disk, name and bytes, before any file of the temporary
  // company can be: a power cut that keeps one of those files keeps the progress file too, so
  // the recovery at the next opening finds the conversion and removes what it had built. The
  // temporary company's files then reach the disk together.
  common::BeginConversion(HomeDrive(s), s.TargetDrive, s.company.code);
  s.build_sync = std::make_unique<platform::DeferredSync>();
  s.begun = true;
}

void ConvertData(XformState& s) {
  try {
    Build(s);
  } catch (...) {
    // Before the replacement the company's own files are untouched and what was built is
    // removed; after its start the replacement is completed. Whatever fails here too is left
    // to the recovery when the company is next opened.
    platform::AbandonAll();
    s.build_sync.reset();
    try {
      common::CompleteConversionOn(HomeDrive(s), s.company.code);
    } catch (const platform::Error&) {
    }
    throw;
  }
}

}  // namespace conversion
