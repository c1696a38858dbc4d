#pragma once
// How an entry program ends: END, or FLUSH, which also cuts the rest of the command queue, and
// then the chain to the next program (the dispatcher, unless the program says otherwise).
#include <string_view>

namespace entry {

enum class Ending { kEnd, kFlush };

// The command number of the first waiting queue entry (accounting block offset 64) is set to
// 0, so that the dispatcher finds the rest of the queue empty.
void CutQueueAfterCurrent();

// For a flush, cuts the queue; then chains to program `code`.
[[noreturn]] void EndProgram(Ending ending, std::string_view code = "NXT");

}  // namespace entry
