#pragma once
// The command label box of an entry program: the command label in inverse at the right end of
// row 0, ending two columns before the screen edge. In diagnostics mode the free memory the
// resident loader reports, in bytes, stands in its place.
#include <string_view>

namespace entry {

void DrawCommandLabelBox(std::string_view label);

}  // namespace entry
