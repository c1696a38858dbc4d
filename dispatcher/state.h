#pragma once
// The dispatcher's working values for one run.
// Nothing here outlives the run: the queue in the communication area is the dispatcher's only
// lasting state.
#include <string>

namespace dispatcher {

struct DispatcherState {
  // The command in hand: at first the one that has just finished (as the frame read it from the
  // head of the queue), after the queue shift the new current command.
  int command = 0;
  int option = 0;   // the sub-number
  int flags = 0;
  std::string label;        // CommandLabel
  std::string next_code;    // program code of the next program; "HUB" for the menu driver
};

}  // namespace dispatcher
