#include "common/print_line.h"

namespace common {
namespace {

// Pads with blanks or cuts to `length` characters (none when the length is below 0).
void FitTo(std::string& line, int length) {
  if (length < 0) length = 0;
  line.resize(static_cast<size_t>(length), ' ');
}

}  // namespace

void PlaceAt(std::string& line, int column, std::string_view text) {
  FitTo(line, column - 1);
  line.append(text);
}

void PlaceEndingAt(std::string& line, int column, std::string_view text) {
  FitTo(line, column - static_cast<int>(text.size()));
  line.append(text);
}

}  // namespace common
