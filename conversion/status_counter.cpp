#include "conversion/status_counter.h"

#include "common/routine.h"
#include "common/screen.h"
#include "common/text_format.h"

namespace conversion {
namespace {

int CounterRow() { return common::Screen().MessageRow - 4; }

}  // namespace

void StatusCounter(int slot, int total) {
  common::SetRoutine("StatusCounter");
  common::UseLabelColour();
  common::ClearToEndOfLine(CounterRow(), 4);
  common::PrintAt(CounterRow(), 4, "Status" + common::ListNumber(slot) + "of" + common::ListNumber(total));
}

void TurnOffStatusCounter() {
  common::SetRoutine("TurnOffStatusCounter");
  common::ClearToEndOfLine(CounterRow(), 0);
}

}  // namespace conversion
