#pragma once
// The command queue in the driver's memory, and the reading of a typed command.
#include <string>

#include "menu_driver/hub_state.h"

namespace menu_driver {

// A typed command: "21", "73.5", "32.43". A number typed with a decimal point arrives from
// the prompt multiplied by 100.
struct TypedCommand {
  bool readable = false;  // false: "Invalid Command"
  int command = 0;
  int option = 0;
  bool has_option = false;
};
TypedCommand ReadTypedCommand(const std::string& text, double number);

// The command number and option of a queued text: "32.43" gives 32 and 43, "21" 21 and 0.
int CommandOf(const std::string& text);
int OptionOf(const std::string& text);

// Empties the queue (and clears the last mark).
void EmptyQueue(HubState& s);
// Appends; the caller has checked the room and the last mark.
void AppendToQueue(HubState& s, const std::string& text, int period);
// Removes every entry of `command`; the others keep their order.
void RemoveCommand(HubState& s, int command);
// The options of `command` in the queue as the option screens show them: " Off ", " Empty "
// or the options separated by ",".
std::string OptionQueueText(const HubState& s, int command);

// The queue into the accounting block (offsets 63 + 3i), the current pull-down into 51.
void WriteQueueToArea(const HubState& s);

}  // namespace menu_driver
