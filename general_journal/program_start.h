#pragma once
// What every command of the program shares: the start (area, configuration, status files,
// ledger, special accounts, the start screen with its title and command label box), the
// open-period guard and dispatch, and the way the program ends.
#include <string>

#include "common/frame.h"
#include "general_journal/book_state.h"

namespace general_journal {

// The start-screen title of a command, without the title suffix.
std::string StartTitle(int command);
// The command label: the frame's, " 72.11 " for command 72.
std::string CommandLabel(const BookState& s);
// The command label box with that label.
void DrawCommandLabelBox(const BookState& s);

// Start, guard and dispatch: runs the command's screens until the operator ends them.
Ending RunCommand(BookState& s);

// Everything the program does before it chains: finishes the standard entries file (command
// 72), closes the ledger, clears accounting block offset 50 before the account editor; returns
// the chain: to "CHART", or to "NXT" with the queue cut after a flush.
common::ProgramEnd PrepareEnding(BookState& s, Ending ending);

// The body of Q01BOOK.
common::ProgramEnd Run();

}  // namespace general_journal
