/*
 * Converts between a kind's number and its letter by position in one string, so both directions
 * stay in step.
 */
#include "common/subsidiary_kinds.h"

namespace common {

char KindLetter(int kind) {
  return kind >= 0 && kind < static_cast<int>(kKindLetters.size()) ? kKindLetters[kind] : ' ';
}

int KindOfLetter(char letter) {
  if (letter == ' ') return kNoKind;
  const auto at = kKindLetters.find(letter);
  return at == std::string_view::npos ? kNoKind : static_cast<int>(at);
}

}  // namespace common
