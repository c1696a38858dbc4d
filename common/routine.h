#pragma once
// The name of the routine now running, reported by the error trap. Every named routine sets
// it on entry and nothing restores it on return.
#include <string>
#include <string_view>

namespace common {

void SetRoutine(std::string_view name);
const std::string& RoutineName();

// A guard against a programming error (a caller passing a value no caller should): writes the
// text on the screen and ends the program.
[[noreturn]] void ProgrammingError(std::string_view screen_text);

}  // namespace common
