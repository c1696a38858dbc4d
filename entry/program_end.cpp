/*
 * Builds the chain to the next program, cutting the queue only for kFlush.
 */
#include "entry/program_end.h"

#include <string>

namespace entry {

common::ProgramEnd ProgramEndOf(Ending ending, std::string_view code) {
  return common::ProgramEnd::Chain(std::string(code), ending == Ending::kFlush);
}

}  // namespace entry
