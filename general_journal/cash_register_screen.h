#pragma once
// The cash register screen (command 15): one journal entry a day, its lines the amounts typed
// against the prompts of group 3 of the prompts file. The date follows the last cash register
// day; the screen loops day after day until END or FLUSH on a date field, or on an amount with
// every amount zero.
#include "general_journal/book_state.h"

namespace general_journal {

// Reads group 3 of the prompts file into the state; false when it is empty. A group longer
// than the screen holds shows its first kMaxCashRegisterPrompts prompts.
bool ReadCashRegisterPrompts(BookState& s);

Ending RunCashRegister(BookState& s);

}  // namespace general_journal
