#include "dispatcher/run.h"

#include <cstdio>
#include <cstdlib>

#include "common/area.h"
#include "common/frame.h"
#include "common/screen.h"
#include "common/system_config.h"
#include "dispatcher/disk_prompt.h"
#include "dispatcher/dispatch.h"
#include "dispatcher/startup.h"
#include "platform/console.h"
#include "platform/machine_image.h"

namespace dispatcher {

Outcome Decide(DispatcherState& s) {
  // The dispatcher's key table: Escape and F1 give 4, F2 to F10 give 3 in its key wait.
  common::KeyTable().fill(0);
  common::KeyTable()[1] = kMenuDriverCode;

  const common::FrameState& f = common::Frame();
  s.command = f.CurrentCommand;
  s.option = f.CurrentOption;
  s.flags = f.CurrentFlags;
  s.label = f.CommandLabel;

  common::Area a = common::Area::Locate();
  if (a.BlockCount() >= 3 && a.Acct(common::acct::kSystemMarker) == 1) {
    while (a.BlockCount() > 4) a.PopBlock();
    if (a.Sys(common::sysblock::kSystemStarted) == 1) return Dispatch(s);
  }
  return SystemStartUp(s);
}

void Act(const Outcome& o) {
  switch (o.kind) {
    case Outcome::kChain:
      common::ChainTo(o.code);
    case Outcome::kLaunch:
      common::RequestLaunch(common::kStartProgram, o.code, "", o.word1, 0, 0);
    case Outcome::kRestart:
      common::Restart();
    case Outcome::kEnd:
      break;
  }
  // The program ends at once. The top menu shows what it said until the operator has read it.
  auto& report = platform::Machine().Private().exit_report;
  std::snprintf(report, sizeof report, "%s", o.message.c_str());
  platform::FlushScreen();
  std::fflush(nullptr);
  std::exit(0);
}

void Run() {
  common::InstallVersionReader();
  DispatcherState state;
  Act(Decide(state));
}

}  // namespace dispatcher
