#pragma once
// The top-level account an exported account goes under, chosen by the first digit of its
// account number as the usual chart of accounts has it: 1 assets, 2 liabilities, 3 equity,
// 4 revenue, 5 to 9 expenses (0, for accounts below 1, "other"). hledger's balance sheet and
// income statement find their accounts by these names. A mapping file may name others; the
// ledger's class code is not interpreted by this system and is not used.
//
// Mapping file: one rule a line, "#" starts a comment line, blank lines are ignored.
//
//   1     assets
//   2     liabilities
//   4     income
//   5-9   expenses
//
// A rule is a digit or a range of digits, blanks, and the name; the name may name a deeper
// account ("assets:current"), may hold single blanks, and no semicolon. Digits no rule names
// keep their usual name.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

using TopLevels = std::array<std::string, 10>;  // by first digit

TopLevels UsualTopLevels();

class ChartError : public std::runtime_error {
 public:
  ChartError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// The usual names with the rules of a mapping file's text applied; a line that is no rule
// throws ChartError with its number.
TopLevels ParseTopLevels(std::string_view text);

// The account number as the system shows it: "1200", "101.5".
std::string AccountNumberText(double number);
// The top-level name of an account number.
const std::string& TopLevelOf(const TopLevels& top, double number);

}  // namespace tools
