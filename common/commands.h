#pragma once
// The commands of the system, one row each: what the menu shows for it, what the dispatcher
// titles it and starts for it, and what the menu driver checks before it queues or runs it.
// The menu driver's checks and the dispatcher's table read the same rows.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace common {

// What a command takes after its number and a ".".
enum class OptionRule : uint8_t {
  kNone,             // typed alone: 13, 72
  kCheckbook,        // 11, 12, 21, 22: a checkbook 1..9; the print commands also 99, all of them
  kIncomeStatement,  // 32: the department and the actual/budget variant
  kSchedule,         // 73: a schedule that has a row of its own, 73.1 .. 73.99
};

// What a command needs and does, as the menu driver's checks ask it.
enum CommandProperty : uint16_t {
  kNeedsCompany = 1 << 0,          // refused without a company; the company's files are checked
  kRunsAlone = 1 << 1,             // only into an empty queue, and the queue runs at once
  kWritesDataDisk = 1 << 2,        // the data disk write test runs before the queue
  kNeedsAsOfDate = 1 << 3,         // the queue does not run without an as-of date
  kPrints = 1 << 4,                // a print request: the printing warning
  kPrintsChecks = 1 << 5,          // a check request, when the company prints checks
  kAsksPeriod = 1 << 6,            // the accounting period question
  kOffersAllPeriods = 1 << 7,      // ... with "All Periods" among the choices
  kEndsPeriod = 1 << 8,            // the end-of-period warning; "GO" accepts it
  kMustBeLast = 1 << 9,            // nothing may be queued after it
  kMultiplePeriodsOnly = 1 << 10,  // only for companies with several open periods
  kNeedsConfiguration = 1 << 11,   // not run for a company whose configuration was never specified
  kKeysEntries = 1 << 12,          // data entry: cautioned when posting ran before the period's end
};

struct Command {
  const char* CommandKey;    // the number, or number "." sub-number: "11", "73.5"
  const char* CommandTitle;  // the dispatcher's title; "" for a command the menu driver carries out
  const char* ProgramCode;   // the program that carries it out; "" where there is none
  const char* menu_label;    // the menu's own text where it differs from the title, else nullptr
  OptionRule option;
  uint16_t properties;
  int journal;               // the journal whose control account it needs: 1..5, 0 none

  bool Has(CommandProperty p) const { return (properties & p) != 0; }
  // The Utilities: carried out in the menu driver, never queued, unknown to the dispatcher.
  bool RunsInDriver() const { return CommandTitle[0] == 0; }
  // The text the menus and option screens show for it.
  const char* MenuLabel() const { return menu_label != nullptr ? menu_label : CommandTitle; }
};

// The rows the dispatcher searches, in its order, come first; the commands the menu driver
// carries out itself (the Utilities) follow them.
inline constexpr int kDispatchedCommands = 56;
inline constexpr int kCommandRows = kDispatchedCommands + 6;
extern const std::array<Command, kCommandRows> CommandRows;
std::span<const Command, kDispatchedCommands> DispatchedCommands();

// The row keyed `number` (or `number`.`sub_number`), nullptr when there is none.
const Command* FindCommand(int number, int sub_number = 0);
// Whether the command numbered so has the property; false for a number without a row.
bool CommandHas(int number, CommandProperty p);
// The menu label of a command or sub-command; empty for a number without a row.
const char* MenuLabelOf(int number, int sub_number = 0);

// The key the dispatcher searches for a queue entry: the number alone where the option picks a
// checkbook or a report variant (11, 12, 21, 22, 32) or is 0; else number "." sub-number.
std::string CommandKeyOf(int command, int sub_number);

}  // namespace common
