#pragma once
// Text blocks the driver's screens are made of.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace menu_driver {

// The column PrintCentred uses for a text of `length` characters.
int CentredColumn(int length);
// PrintCentred on `row`.
void PrintCentredAt(int row, std::string_view text);
// A block whose first line is centred and whose other lines start in the same column, one
// row each from `row`; returns the column.
int PrintBlock(int row, const std::vector<std::string>& lines);
// Lines at one column, one row each from `row`.
void PrintLinesAt(int row, int column, const std::vector<std::string>& lines);
// Text, then `key` in inverse, then `after`, at the cursor.
void PrintWithInverse(std::string_view text, std::string_view key, std::string_view after);

}  // namespace menu_driver
