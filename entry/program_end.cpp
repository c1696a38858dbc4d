/*
 * Ends an entry program; on a flush the queue is cut first, because the chain does not return.
 */
#include "entry/program_end.h"

#include "common/area.h"
#include "common/frame.h"

namespace entry {

void CutQueueAfterCurrent() { common::Area::Locate().SetAcct(common::acct::kQueue + 1, 0); }

void EndProgram(Ending ending, std::string_view code) {
  if (ending == Ending::kFlush) CutQueueAfterCurrent();
  common::ChainTo(code);
}

}  // namespace entry
