#pragma once
// Putting an accepted command into the queue, and running it at once when queuing is off.
#include <string>

#include "menu_driver/hub_state.h"

namespace menu_driver {

enum class Queued {
  kRefused,     // "... Must Be Last in Queue"
  kWaiting,     // in the queue; queuing is on
  kRanAndBack,  // queuing is off: the run failed one of its checks and the menu returns
};

// The last-mark test (unless the command's own rule skips it), then the queue; with queuing
// off the queue runs at once (and the driver hands over unless a check fails).
Queued QueueCommand(HubState& s, const std::string& text, int period, bool skip_last_mark_test = false);

// A run-alone command: refused when anything waits, else queued alone and run at once.
void RunAlone(HubState& s, const std::string& text);

}  // namespace menu_driver
