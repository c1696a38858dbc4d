#include "conversion/cleanup.h"

#include <algorithm>

#include "common/conversion_commit.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/routine.h"
#include "common/screen.h"
#include "conversion/file_copies.h"
#include "platform/dos_directory.h"
#include "platform/dos_name.h"
#include "platform/faults.h"

namespace conversion {
namespace {

bool Listed(const std::vector<std::string>& list, const std::string& e) {
  return std::find(list.begin(), list.end(), e) != list.end();
}

// The clean-up's extensions not among `replaced`: old files that go with the conversion.
std::vector<std::string> Retired(const std::vector<std::string>& replaced) {
  std::vector<std::string> retired;
  for (const std::string& e : kCleanupExtensions)
    if (!Listed(replaced, e)) retired.push_back(e);
  return retired;
}

void CopyRandomFiles(const std::string& from, const std::string& to, int record_length) {
  common::SetRoutine("CopyRandomFiles");
  CopyRecords(from, to, record_length);
}

void CopySequentialFiles(const std::string& from, const std::string& to) {
  common::SetRoutine("CopySequentialFiles");
  CopyLines(from, to);
}

// Everything the replacement is about to count on is on the disk: the files built, and the
// progress file that starts the replacement, written beforehand so that it is flushed with
// them; then the replacement.
void ReplaceWithBuiltFiles(XformState& s, char home, const std::vector<std::string>& replaced,
                           const std::vector<std::string>& retired) {
  common::CompanyFilesReplacement replacement(home, s.TargetDrive, s.company.code, replaced, retired);
  if (s.build_sync) {
    s.build_sync->Commit();
    s.build_sync.reset();
  }
  replacement.Run();
}

}  // namespace

void CleanupFiles(XformState& s) {
  common::SetRoutine("CleanupFiles");
  common::ClearToEndOfLine(s.NextRow, 0);
  common::UseLabelColour();
  common::MoveCursor(s.NextRow, 0);
  common::PrintCentred(" Cleanup In Progress ");
  common::ShowWaitMessage(common::Screen().MessageRow);

  std::vector<std::string> produced;
  for (const std::string& e : kCleanupExtensions)
    if (platform::FileExists(TempFile(s, e))) produced.push_back(e);

  if (s.DataOnDiskette && s.FixedInvolved) {
    // The fixed target disk is only the workbench: the files get the company's names there and
    // are then copied to the data diskette.
    common::MarkConversionCleanup(s.SourceDrive, s.TargetDrive, s.company.code);
    if (s.build_sync) s.build_sync->Commit();  // before any rename it undoes reaches the disk
    for (const std::string& e : kCleanupExtensions) {
      const std::string name = CompanyFileOn(s.TargetDrive, s, e);
      if (platform::FileExists(name)) platform::Kill(name);
      if (Listed(produced, e)) platform::Rename(TempFile(s, e), name);
      platform::CrashPoint("conversion-target-renamed");
    }
    MoveDataFiles(s);
    return;
  }
  // On an emptied work diskette there are no old files to retire.
  ReplaceWithBuiltFiles(s, HomeDrive(s), produced, s.FixedInvolved ? Retired(produced) : std::vector<std::string>{});
}

void MoveDataFiles(XformState& s) {
  common::SetRoutine("MoveDataFiles");
  // The copies go to the data diskette under the temporary name first: the company's own files
  // are replaced only once all of them are there.
  const std::string leftovers = TempFileOn(s.SourceDrive, "*");
  if (!platform::FindDosFiles(leftovers).empty()) platform::Kill(leftovers);
  std::vector<std::string> copied;
  for (const std::string& e : kMoveExtensions) {
    const std::string from = CompanyFileOn(s.TargetDrive, s, e);
    if (!platform::FileExists(from)) continue;
    const std::string to = TempFileOn(s.SourceDrive, e);
    if (e == "L") {
      CopyRandomFiles(from, to, common::kLedgerRecordLength);
    } else if (e == "X") {
      CopyRandomFiles(from, to, common::kIndexSlotSize);
    } else {
      CopySequentialFiles(from, to);
    }
    copied.push_back(e);
    platform::CrashPoint("conversion-copied");
  }
  common::SetRoutine("MoveDataFiles");
  ReplaceWithBuiltFiles(s, s.SourceDrive, copied, Retired(copied));
}

}  // namespace conversion
