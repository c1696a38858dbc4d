/*
 * Adds accepted commands to the queue and starts the run when nothing is meant to wait.
 */
#include "menu_driver/queueing.h"

#include "common/screen.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/run_queue.h"

namespace menu_driver {

Queued QueueCommand(HubState& s, const std::string& text, int period, bool skip_last_mark_test) {
  if (s.queue.last_mark && !skip_last_mark_test) {
    // If the mark is set while the queue is empty, the message names command 72.
    const std::string last = s.queue.count > 0 ? s.queue.items[s.queue.count - 1].text : "72";
    common::ShowErrorLine("Command " + last + " Must Be Last in Queue");
    return Queued::kRefused;
  }
  AppendToQueue(s, text, period);
  if (s.queue_enabled) return Queued::kWaiting;
  RunQueue(s);
  // Reached only after a refused run, because a successful one leaves RunQueue by throwing
  // HandOver.
  return Queued::kRanAndBack;
}

void RunAlone(HubState& s, const std::string& text) {
  if (s.queue.count > 0) {
    common::ShowErrorLine("Invalid Command-Queue Not Empty");
    return;
  }
  EmptyQueue(s);
  AppendToQueue(s, text, 0);
  RunQueue(s);
}

}  // namespace menu_driver
