/*
 * Decides which top-level account a ledger account falls under, by the first digit of its number.
 * The table has one name per digit; ParseTopLevels lays a text of rules over the usual names, and
 * TopLevelOf looks a number up in the result.
 */
#include "tools/export_chart.h"

#include <cmath>
#include <cstdio>

namespace tools {
namespace {

// Carriage returns count as blanks, so lines ending in CR LF parse like the others.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What makes a name unusable as an account in the journal, empty when it is good.
std::string NameFault(std::string_view name) {
  // The name must not be empty, since front() is read below; ParseTopLevels throws for an empty
  // one first.
  if (name.find(';') != std::string_view::npos) return "a semicolon would start a comment";
  if (name.find("  ") != std::string_view::npos || name.find('\t') != std::string_view::npos)
    return "two blanks or a tab would end the account name";
  if (name.front() == '(' || name.front() == '[') return "a name starting with a parenthesis or bracket is a virtual posting";
  size_t start = 0;
  for (;;) {
    const size_t colon = name.find(':', start);
    const std::string_view part = name.substr(start, colon == std::string_view::npos ? colon : colon - start);
    // Refuses "assets::cash" for its empty middle part and "assets: cash" for the blank before the
    // second.
    if (Trim(part).empty() || Trim(part).size() != part.size()) return "every part between colons needs a name without blanks at its ends";
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return "control characters are not allowed";
  return "";
}

}  // namespace

TopLevels UsualTopLevels() {
  // The position is the first digit: 0 is "other", 1 "assets", and 5 to 9 are all "expenses".
  return {"other", "assets", "liabilities", "equity", "revenue", "expenses", "expenses", "expenses", "expenses", "expenses"};
}

TopLevels ParseTopLevels(std::string_view text) {
  // Digits that no rule names keep their usual name, and a later rule replaces an earlier one for
  // the same digit.
  TopLevels top = UsualTopLevels();
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so an error gives the line's place in
    // the text.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    size_t i = 0;
    if (!IsDigit(line[0])) throw ChartError(number, "a rule starts with a first digit (0-9) or a range of them (5-9)");
    // For "5-7 costs", first is 5, last becomes 7 and i ends at 3, just past the range; "costs"
    // then goes to entries 5, 6 and 7.
    const int first = line[0] - '0';
    int last = first;
    i = 1;
    if (i < line.size() && line[i] == '-') {
      if (i + 1 >= line.size() || !IsDigit(line[i + 1])) throw ChartError(number, "a range of digits is written 5-9");
      last = line[i + 1] - '0';
      i += 2;
      if (last < first) throw ChartError(number, "the range " + std::string(line.substr(0, i)) + " runs backwards");
    }
    // Turns down a second digit, as in "12 assets" or "5-99 costs".
    if (i < line.size() && line[i] != ' ' && line[i] != '\t')
      throw ChartError(number, "one digit or a range of digits, then blanks and the name");
    const std::string_view name = Trim(line.substr(i));
    if (name.empty()) throw ChartError(number, "the name of the top-level account is missing");
    const std::string fault = NameFault(name);
    if (!fault.empty()) throw ChartError(number, "\"" + std::string(name) + "\" cannot be an account name: " + fault);
    for (int d = first; d <= last; ++d) top[static_cast<size_t>(d)] = std::string(name);
  }
  return top;
}

std::string AccountNumberText(double number) {
  char buffer[32];
  // Whole numbers are written without a decimal and others with one: "1200" and "1200.5".
  if (number == std::floor(number)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", number);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f", number);
  }
  return buffer;
}

const std::string& TopLevelOf(const TopLevels& top, double number) {
  // The sign is dropped so that the first character is a digit: -1200 is looked up under 1. Text
  // that starts with no digit, as for an infinite number, falls to entry 0.
  const std::string text = AccountNumberText(std::fabs(number));
  const char first = text.empty() ? '0' : text[0];
  return top[static_cast<size_t>(IsDigit(first) ? first - '0' : 0)];
}

}  // namespace tools
