#pragma once
// The small text routines of the settings files the tools and the launcher read (the machine
// configuration, company descriptions): blanks trimmed, ASCII letters in one case. Letters
// beyond ASCII are left as they are.
#include <string>
#include <string_view>

namespace common {

// Without the blanks, tabs and carriage returns at either end.
std::string Trim(std::string_view text);
// A-Z as a-z.
std::string Lower(std::string_view text);
// a-z as A-Z.
char Upper(char c);
std::string Upper(std::string_view text);

}  // namespace common
