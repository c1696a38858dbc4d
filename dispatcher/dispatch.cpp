/*
 * Takes the next command off the queue in the accounting block, draws the queue and chains to the
 * command's program, or to HUB when nothing is waiting. An entry is three bytes: flags, command
 * number and option, and command number 0 ends the queue. Dispatch must shift the queue before
 * reading it, and ShowQueue sets the next_code that the later steps test and probe. By the time a
 * restart is returned the command has already left the waiting entries.
 */
#include "dispatcher/dispatch.h"

#include <cmath>

#include "common/area.h"
#include "common/frame.h"
#include "common/screen.h"
#include "dispatcher/command_table.h"
#include "dispatcher/disk_prompt.h"
#include "dispatcher/period_guard.h"

namespace dispatcher {

using common::Area;
namespace acct = common::acct;

namespace {

inline constexpr int kShownEntries = 15;  // the current command and the 14 waiting ones

// Centred as the screens' locate rounds: half a column goes to the right.
int CentredColumn(int length) {
  // On an 80-column screen a text of 27 gives 40 - 13.5 + 0.5 = 27, and one of 28 gives 26.5,
  // rounded down to 26. A text wider than the screen would start left of it and is put at column
  // 0.
  const int column = static_cast<int>(std::floor(common::Screen().ScreenWidth / 2 - length / 2.0 + 0.5));
  return column < 0 ? 0 : column;
}

// Reads the new current command into the working values and the frame's copy (the error log
// names it), and builds CommandLabel.
void TakeCurrentCommand(DispatcherState& s) {
  const Area a = Area::Locate();
  s.flags = a.Acct(acct::kCurrentCommand);
  s.command = a.Acct(acct::kCurrentCommand + 1);
  s.option = a.Acct(acct::kCurrentCommand + 2);
  s.label = " " + std::to_string(s.command);
  if (s.option != 0) s.label += "." + std::to_string(s.option);
  s.label += " ";
  common::FrameState& f = common::Frame();
  f.CurrentFlags = s.flags;
  f.CurrentCommand = s.command;
  f.CurrentOption = s.option;
  f.CommandLabel = s.label;
}

}  // namespace

void ShiftQueue() {
  Area a = Area::Locate();
  // The copy runs upwards, so each byte is read before a later step overwrites it.
  for (int i = acct::kQueue; i <= acct::kQueue + 3 * acct::kQueueEntries - 1; ++i) a.SetAcct(i - 3, a.Acct(i));
  // The shift leaves the last entry in its old place as well; zeroing its command number is enough
  // to end the queue there, and without it that entry would repeat for ever.
  a.SetAcct(acct::kQueue + 3 * (acct::kQueueEntries - 1) + 1, 0);
}

bool ShowQueue(DispatcherState& s) {
  const auto& screen = common::Screen();
  const Area a = Area::Locate();
  common::UseInverse();
  common::PrintAt(0, screen.ScreenWidth - static_cast<int>(s.label.size()) - 2, s.label);
  common::RestoreColour();
  for (int k = 0; k < kShownEntries; ++k) {
    const int entry = acct::kCurrentCommand + 3 * k;
    const int command = a.Acct(entry + 1);
    const int sub_number = a.Acct(entry + 2);
    if (command == 0) break;
    // Waiting entries are looked up too, so an unknown command further back raises the out-of-data
    // error before its turn comes.
    const CommandRow& row = FindCommand(common::CommandKeyOf(command, sub_number));
    const std::string text = CommandText(row, command, sub_number, k == 0);
    if (k == 1) {
      common::UseInverse();
      common::PrintAt(4, screen.ScreenWidth / 2 - 14, " Subsequent Queue Contents ");
      common::RestoreColour();
    }
    common::UseHeadingColour();
    // The current command stands on row 0; the waiting ones start at row 5, below their heading on
    // row 4, and the fourteenth is on row 18.
    common::PrintAt(k == 0 ? 0 : k + 4, CentredColumn(static_cast<int>(text.size())), text);
    if (k == 0) {
      s.next_code = row.ProgramCode;
      if (s.next_code == "CLOSE" && RefuseEndOfPeriod(s.command)) return false;
    }
  }
  return true;
}

void PrepareLedgerIndexBlock() {
  Area a = Area::Locate();
  // A nonzero index state leaves the blocks as they are, so the ledger index block is not
  // replaced.
  if (a.Acct(acct::kIndexState) != 0) return;
  while (a.BlockCount() > 3) a.PopBlock();
  // Blocks above the third are released first, so this becomes block 4. It takes four bytes an
  // account plus 4: 32004 for 8000 accounts, which fits the 16-bit size.
  a.PushBlock(static_cast<uint16_t>(4 * a.AcctWord(acct::kCapacity) + 4));
}

Outcome Dispatch(DispatcherState& s) {
  common::ClearScreen();
  common::UseHeadingColour();
  ShiftQueue();
  const Area a = Area::Locate();
  if (a.Acct(acct::kCurrentCommand + 1) == 0) {
    s.next_code = "HUB";
  } else {
    TakeCurrentCommand(s);
    if (!ShowQueue(s)) return Outcome::Restart();
    // The command has a row in the table, but the row names no program.
    if (s.next_code.empty()) {
      common::ShowErrorLine("Command Not Implemented");
      return Outcome::Restart();
    }
    if (s.next_code == "CLOSE" && RefuseEndOfPeriod(s.command)) return Outcome::Restart();
  }
  // Done for HUB as well, and only after the refusals above, so those restarts leave the blocks
  // untouched.
  PrepareLedgerIndexBlock();
  return LocateProgramFile(s);
}

}  // namespace dispatcher
