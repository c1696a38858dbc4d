#include "entry/program_end.h"

#include "common/area.h"
#include "common/command_queue.h"
#include "common/frame.h"

namespace entry {

void CutQueueAfterCurrent() { common::AreaQueue(common::Area::Locate()).CutAfterCurrent(); }

void EndProgram(Ending ending, std::string_view code) {
  if (ending == Ending::kFlush) CutQueueAfterCurrent();
  common::ChainTo(code);
}

}  // namespace entry
