#pragma once
// The payee's address on a cash disbursement with check printing: three lines under the name,
// after the name is accepted and when the operator goes back from the first line.
#include "cash_journals/field_outcome.h"
#include "cash_journals/till_state.h"

namespace cash_journals {

// Asks the address lines from line `first` (1..3). Line 1 proposes "#" when it is empty, so a
// payee without an address gets no check unless the operator types one; "#" (or any text
// starting with it) is kept as "#" alone and clears the other lines and the stubs; a single
// blank clears all three lines (a check without an address). Enter on an empty line without a
// default ends the address. Backspace on line 1 goes back to the name (kBack).
FieldOutcome InputAddress(TillState& s, int first = 1);

// The last address line that is not empty (1..3), 1 when all are.
int LastAddressLine(const TillState& s);

// Once per run, when reports go to the screen: " CAUTION: Computer Prints on Screen " on the
// bottom row, blinking in inverse, until a key is pressed.
void CautionOnce(TillState& s);

}  // namespace cash_journals
