#pragma once
// Building a print line: a text placed at a column, or so that it ends at a column. Columns are
// print columns counted from 1, before the left margin the printer adds.
#include <string>
#include <string_view>

namespace common {

// The text starts in column `column`: the line is padded with blanks or cut to column - 1
// characters first, so whatever stood at or after that column is replaced.
void PlaceAt(std::string& line, int column, std::string_view text);
// The text's last character lands in column `column`: the line is padded or cut to
// column - length(text) characters first.
void PlaceEndingAt(std::string& line, int column, std::string_view text);

}  // namespace common
