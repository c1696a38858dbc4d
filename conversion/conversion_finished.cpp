/*
 * Shows the closing screens once the data is converted. The next steps always appear; the disk
 * change follows only when SwapDisks is set, and is repeated until GetProgramDisk succeeds.
 */
#include "conversion/conversion_finished.h"

#include <string>

#include "common/routine.h"
#include "common/screen.h"
#include "conversion/answers.h"
#include "conversion/disk_swapping.h"

namespace conversion {
namespace {

void ShowNextSteps(const XformState& s) {
  common::ClearToBottom(4, 0);
  common::UseLabelColour();
  common::PrintAt(6, 10, "The data for company " + s.company.code + " has been successfully converted.");
  // With a fixed disk involved the new files end up on the data drive, even if they were built
  // elsewhere. With two diskettes they stay on the work diskette in the target drive.
  const char letter = s.FixedInvolved ? s.SourceDrive : s.TargetDrive;
  const std::string resides = std::string("===>   The new data resides on drive ") + letter + "." + "   <===";
  common::MoveCursor(8, common::PrintCentredColumn(static_cast<int>(resides.size())));
  common::ShowBlinking(resides);
  const struct {
    int row;
    const char* text;
  } lines[] = {
      {10, "Before  continuing  with  your  accounting  system,  please"},
      {11, "perform the following steps:"},
      {13, "1.  Edit your chart of accounts, command 72.1."},
      {14, "2.  Edit your company configuration, command 72.2."},
      {15, "3.  Edit your customers, vendors, employees, and payees/payors"},
      {16, "    to add address information, etc."},
      {17, "4.  Edit budget figures, command 72.10, if you will be using budgets."},
      {19, "Please be sure to read your new user's manual.  There are many tips"},
      {20, "which will help make the transition as smooth as possible."},
  };
  for (const auto& l : lines) common::PrintAt(l.row, 10, l.text);
  common::MoveCursor(22, 10);
  common::ShowPressToContinue(10);
  // The answer is read 28 columns to the right of where the prompt starts, here and in
  // ShowDiskChange (11 and 39), so the two columns must move together.
  WaitForEnter(22, 38);
}

// The order of the steps matters: the new data leaves the target drive first, which frees that
// drive for the program disk. With source B and target A, the disk in A goes to B, the old one
// from B is stored, and the program disk goes into A.
void ShowDiskChange(const XformState& s) {
  common::ClearToBottom(4, 0);
  common::UseLabelColour();
  common::PrintAt(7, 11, "Please perform the following:");
  common::PrintAt(9, 11, std::string("1.  Replace the disk in drive ") + s.SourceDrive + " with the" + " disk in drive " +
                             s.TargetDrive + ".");
  common::PrintAt(10, 11, std::string("2.  Store the disk removed from drive ") + s.SourceDrive + " in a safe place.");
  common::PrintAt(11, 11, std::string("3.  Insert your G/A Maintain disk in ") + s.TargetDrive + ".");
  common::MoveCursor(14, 11);
  common::ShowPressToContinue(11);
  WaitForEnter(14, 39);
}

}  // namespace

void ConversionFinished(const XformState& s) {
  common::SetRoutine("ConversionFinished");
  ShowNextSteps(s);
  if (!s.SwapDisks) return;
  // The instructions are shown at least once, and again after each failed GetProgramDisk.
  do {
    common::SetRoutine("ConversionFinished");
    ShowDiskChange(s);
  } while (!GetProgramDisk(s));
}

}  // namespace conversion
