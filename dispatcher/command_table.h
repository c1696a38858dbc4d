#pragma once
// The dispatcher's command table: the rows of the common command table it can run, searched
// from the first row as the table is written.
#include <span>
#include <string>
#include <string_view>

#include "common/commands.h"

namespace dispatcher {

using CommandRow = common::Command;

inline constexpr int kCommandRows = common::kDispatchedCommands;
inline const std::span<const CommandRow, kCommandRows> CommandTable = common::DispatchedCommands();

// The statement number the search reports when it runs off the end of the table.
inline constexpr int kCommandSearchLine = 5220;

// The row whose key equals `key`. Running off the end is the out-of-data error (4).
const CommandRow& FindCommand(std::string_view key);

// The text shown for a queue entry: the row's title, "G/A - " in front for the current command,
// and for 32 the income-statement suffixes built from the sub-number.
std::string CommandText(const CommandRow& row, int command, int sub_number, bool current);

}  // namespace dispatcher
