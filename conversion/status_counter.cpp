#include "conversion/status_counter.h"

#include <string>

#include "common/routine.h"
#include "common/screen.h"
#include "common/text_format.h"

namespace conversion {
namespace {

int CounterRow() { return common::Screen().MessageRow - 4; }

// The length of the counter on the screen, 0 when it is off. A counter at least as long covers
// the one before it, so the row needs clearing only when the counter gets shorter: the screen
// shows what clearing the row every time would show, without clearing 8,000 times.
size_t& ShownLength() {
  static size_t length = 0;
  return length;
}

}  // namespace

void StatusCounter(int slot, int total) {
  common::SetRoutine("StatusCounter");
  common::UseLabelColour();
  // One text for every slot shown: its room is asked for once, not 8,000 times.
  static std::string text;
  text.assign("Status");
  common::AppendListNumber(text, slot);
  text += "of";
  common::AppendListNumber(text, total);
  if (text.size() < ShownLength() || ShownLength() == 0) common::ClearToEndOfLine(CounterRow(), 4);
  common::PrintAt(CounterRow(), 4, text);
  ShownLength() = text.size();
}

void TurnOffStatusCounter() {
  common::SetRoutine("TurnOffStatusCounter");
  common::ClearToEndOfLine(CounterRow(), 0);
  ShownLength() = 0;
}

}  // namespace conversion
