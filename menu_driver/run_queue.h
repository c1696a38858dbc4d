#pragma once
// Running the queue (command 1, and at once when queuing is off): every check the queued
// commands need, the warnings, the queue into the accounting block, the hand-over.
#include "menu_driver/hub_state.h"

namespace menu_driver {

// Returns when a check failed (its message shown; the queue kept or emptied); otherwise hands
// over to the dispatcher (hand_over.h).
void RunQueue(HubState& s);

}  // namespace menu_driver
