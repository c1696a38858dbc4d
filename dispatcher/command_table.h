#pragma once
// The command table: for every command the menu can queue, its title and the code of the
// program that carries it out. Searched from the first row, as the table is written.
#include <array>
#include <string>
#include <string_view>

namespace dispatcher {

struct CommandRow {
  const char* CommandKey;    // "11", "73.5": the command number, or number "." sub-number
  const char* CommandTitle;
  const char* ProgramCode;   // "" for a row that only groups sub-commands
};

inline constexpr int kCommandRows = 56;
extern const std::array<CommandRow, kCommandRows> CommandTable;

// The statement number the search reports when it runs off the end of the table.
inline constexpr int kCommandSearchLine = 5220;

// The key of a queue entry: the number alone for 32, 11, 12, 21 and 22 (their sub-number picks
// a checkbook or a report variant) and for a sub-number of 0; else number "." sub-number.
std::string CommandKeyOf(int command, int sub_number);

// The row whose key equals `key`. Running off the end is the out-of-data error (4).
const CommandRow& FindCommand(std::string_view key);

// The text shown for a queue entry: the row's title, "G/A - " in front for the current command,
// and for 32 the income-statement suffixes built from the sub-number.
std::string CommandText(const CommandRow& row, int command, int sub_number, bool current);

}  // namespace dispatcher
