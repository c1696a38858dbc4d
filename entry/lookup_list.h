#pragma once
// The lookup list: a box drawn over the entry screen listing records by number and name, for
// the operator who does not know the number a field wants. Typing narrows the list (by the
// start of the number, with or without its type letter, or by any part of the name, in any
// case); the cursor keys, PgUp, PgDn, Home and End move the bar; Enter takes the record under
// the bar, Esc takes none. Whatever happens, video memory, the cursor and the colour are left
// exactly as they were found.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace entry {

struct LookupChoice {
  std::string key;   // what the field gets: "1200", or with the type letter "C101"
  std::string name;  // the ledger name
  // The type letter a subsidiary field shows before the number it takes (the key has none):
  // typed before the digits, it finds the record too, as in a list of lettered keys.
  char letter = 0;  // upper case
};

// Rows of the box and of its list (0-based screen rows).
inline constexpr int kLookupTopRow = 2;
inline constexpr int kLookupListRows = 14;

// True when `choice` is one that `filter` (as typed, any case) leaves in the list.
bool LookupMatches(const LookupChoice& choice, std::string_view filter);

// Shows the list titled `title` and returns the key of the record taken, nothing on Esc.
std::optional<std::string> ChooseFromList(std::string_view title, const std::vector<LookupChoice>& choices);

}  // namespace entry
