/*
 * Chooses between carrying on with the queue and starting the system up. Decide sets the key table
 * and copies the frame's current command into the state, then looks at the communication area: a
 * prepared one goes to Dispatch, any other to SystemStartUp.
 */
#include "dispatcher/run.h"

#include "common/area.h"
#include "common/frame.h"
#include "common/screen.h"
#include "common/system_config.h"
#include "dispatcher/disk_prompt.h"
#include "dispatcher/dispatch.h"
#include "dispatcher/startup.h"

namespace dispatcher {

common::ProgramEnd Decide(DispatcherState& s) {
  // The dispatcher's key table: Escape and F1 give 4, F2 to F10 give 3 in its key wait.
  common::KeyTable().fill(0);
  common::KeyTable()[1] = kMenuDriverCode;

  const common::FrameState& f = common::Frame();
  s.command = f.CurrentCommand;
  s.option = f.CurrentOption;
  s.flags = f.CurrentFlags;
  s.label = f.CommandLabel;

  common::Area a = common::Area::Locate();
  // The block count is tested first, so the accounting marker is read only when at least three
  // blocks exist. Up to four blocks stay, because the fourth may hold a ledger index that
  // PrepareLedgerIndexBlock keeps.
  if (a.BlockCount() >= 3 && a.Acct(common::acct::kSystemMarker) == 1) {
    while (a.BlockCount() > 4) a.PopBlock();
    if (a.Sys(common::sysblock::kSystemStarted) == 1) return Dispatch(s);
  }
  return SystemStartUp(s);
}

common::ProgramEnd Run() {
  common::InstallVersionReader();
  DispatcherState state;
  return Decide(state);
}

}  // namespace dispatcher
