#pragma once
// Outside text (a configuration line, a file name, a field read from a company file) quoted in
// a message for a developer or an operator's terminal: a control character in it would be
// obeyed by the terminal (an escape sequence switches screens or retitles the window), so it
// is shown escaped instead. ESC, BEL, tab, CR and LF as \e \a \t \r \n; every other C0 or C1
// control, DEL and each byte that is not part of valid UTF-8 as \xNN. Everything else
// (printable ASCII, backslashes of DOS paths, UTF-8 letters) is kept as it is.
#include <string>
#include <string_view>

namespace platform {

std::string VisibleText(std::string_view text);

}  // namespace platform
