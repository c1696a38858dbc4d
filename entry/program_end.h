#pragma once
// How an entry program ends: END, or FLUSH, which also cuts the rest of the command queue, and
// then the chain to the next program (the dispatcher, unless the program says otherwise).
#include <string_view>

#include "common/frame.h"

namespace entry {

enum class Ending { kEnd, kFlush };

// The program's end for `ending`: the chain to program `code`, the queue cut first for a
// flush (the dispatcher then finds the rest of the queue empty).
common::ProgramEnd ProgramEndOf(Ending ending, std::string_view code = "NXT");

}  // namespace entry
