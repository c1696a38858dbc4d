/*
 * Moves the command queue on by one entry, shows what is left of it and goes on to the program of
 * the new current command. Dispatch sets the order: the shift comes first, because
 * TakeCurrentCommand and ShowQueue read the queue as it stands afterwards. ShowQueue leaves the
 * next program code in the state for LocateProgramFile. A refused or unknown command ends in a
 * restart, whose own shift drops it.
 */
#include "dispatcher/dispatch.h"

#include <cmath>

#include "common/area.h"
#include "common/command_queue.h"
#include "common/frame.h"
#include "common/screen.h"
#include "dispatcher/command_table.h"
#include "dispatcher/disk_prompt.h"
#include "dispatcher/period_guard.h"

namespace dispatcher {

using common::Area;
namespace acct = common::acct;

namespace {

inline constexpr int kShownEntries = 1 + common::kWaitingEntries;  // the current command and the waiting ones

// Centred as the screens' locate rounds: half a column goes to the right.
int CentredColumn(int length) {
  // For width 80, a text of 27 gives floor(40 - 13.5 + 0.5) = 27, leaving 27 columns to the left
  // and 26 to the right. A text wider than the screen would give a negative column, so it starts
  // at 0.
  const int column = static_cast<int>(std::floor(common::Screen().ScreenWidth / 2 - length / 2.0 + 0.5));
  return column < 0 ? 0 : column;
}

// Reads the new current command into the working values and the frame's copy (the error log
// names it), and builds CommandLabel.
void TakeCurrentCommand(DispatcherState& s) {
  const common::AreaQueue queue(Area::Locate());
  const common::QueueEntry current = queue.Current();
  s.flags = current.flags;
  s.command = current.command;
  s.option = current.option;
  s.label = queue.CurrentLabel();
  common::FrameState& f = common::Frame();
  f.CurrentFlags = s.flags;
  f.CurrentCommand = s.command;
  f.CurrentOption = s.option;
  f.CommandLabel = s.label;
}

}  // namespace

void ShiftQueue() { common::AreaQueue(Area::Locate()).Advance(); }

bool ShowQueue(DispatcherState& s) {
  const auto& screen = common::Screen();
  const common::AreaQueue queue(Area::Locate());
  common::UseInverse();
  common::PrintAt(0, screen.ScreenWidth - static_cast<int>(s.label.size()) - 2, s.label);
  common::RestoreColour();
  for (int k = 0; k < kShownEntries; ++k) {
    const common::QueueEntry entry = k == 0 ? queue.Current() : queue.Waiting(k - 1);
    const int command = entry.command;
    const int sub_number = entry.option;
    // A command number of 0 ends the queue, so clearing one number also hides whatever stands
    // behind it.
    if (command == 0) break;
    const CommandRow& row = FindCommand(common::CommandKeyOf(command, sub_number));
    const std::string text = CommandText(row, command, sub_number, k == 0);
    if (k == 1) {
      common::UseInverse();
      common::PrintAt(4, screen.ScreenWidth / 2 - 14, " Subsequent Queue Contents ");
      common::RestoreColour();
    }
    common::UseHeadingColour();
    common::PrintAt(k == 0 ? 0 : k + 4, CentredColumn(static_cast<int>(text.size())), text);
    if (k == 0) {
      // Only the current entry sets the program code, and a refusal returns before any waiting
      // entry is drawn over the guard's screen.
      s.next_code = row.ProgramCode;
      if (s.next_code == "CLOSE" && RefuseEndOfPeriod(s.command)) return false;
    }
  }
  return true;
}

void PrepareLedgerIndexBlock() {
  Area a = Area::Locate();
  // A state other than 0 keeps the existing index block as it is.
  if (a.Acct(acct::kIndexState) != 0) return;
  while (a.BlockCount() > 3) a.PopBlock();
  // A capacity of 500 gives 2004 bytes. The size has to fit 16 bits, which limits the capacity to
  // 16382.
  a.PushBlock(static_cast<uint16_t>(4 * a.AcctWord(acct::kCapacity) + 4));
}

common::ProgramEnd Dispatch(DispatcherState& s) {
  common::ClearScreen();
  common::UseHeadingColour();
  ShiftQueue();
  if (common::AreaQueue(Area::Locate()).Current().command == 0) {
    // TakeCurrentCommand is skipped here, so s.command keeps the number of the finished command.
    s.next_code = "HUB";
  } else {
    TakeCurrentCommand(s);
    if (!ShowQueue(s)) return common::ProgramEnd::Restart();
    if (s.next_code.empty()) {
      common::ShowErrorLine("Command Not Implemented");
      return common::ProgramEnd::Restart();
    }
    if (s.next_code == "CLOSE" && RefuseEndOfPeriod(s.command)) return common::ProgramEnd::Restart();
  }
  PrepareLedgerIndexBlock();
  return LocateProgramFile(s);
}

}  // namespace dispatcher
