#pragma once
// "StatusCounter" and "TurnOffStatusCounter": the progress of the ledger conversion, four rows
// above the message row.
namespace conversion {

// "Status", the slot, "of" and the total, in list style.
void StatusCounter(int slot, int total);
void TurnOffStatusCounter();

}  // namespace conversion
