/*
 * Tells the operator, one screen per checkbook, which printed checks still lack a booking. The
 * record is first pruned against the status file's last check numbers, so only blocks not shown as
 * booked reach a screen. Those blocks are also returned, letting the caller compare a later batch
 * with them.
 */
#include "common/printed_checks_notice.h"

#include <algorithm>
#include <string>

#include "common/input.h"
#include "common/screen.h"

namespace common {
namespace {

long long Highest(const std::vector<long long>& numbers) {
  return numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
}

// One checkbook's checks: the numbers, the advice, the next number.
void ShowNotice(const PrintedChecks& p, double last_check) {
  const auto& s = Screen();
  ClearLines(1, 0, s.MessageRow - 1);
  UseHeadingColour();
  MoveCursor(2, 0);
  PrintCentred("Checks Printed - Batch Not Booked");
  UseLabelColour();
  // Lines of 38 characters at most: a 40-column screen shows them too.
  const int column = s.HalfWidth - 19;
  PrintAt(5, column, "These checks of checkbook " + std::to_string(p.checkbook) + " were");
  PrintAt(6, column, "printed, but their batch was not");
  PrintAt(7, column, "booked:");
  constexpr int kFirstRow = 9, kLastRow = 13;
  int row = kFirstRow;
  std::string line;
  // Packs numbers two blanks apart into rows of 38 characters: six four-digit numbers take 34, a
  // seventh would need 40 and starts the next row. Numbers beyond the fifth row are not shown but
  // still count towards the next check number below.
  for (size_t i = 0; i < p.numbers.size() && row <= kLastRow; ++i) {
    const std::string number = std::to_string(p.numbers[i]);
    if (!line.empty() && line.size() + 2 + number.size() > 38) {
      PrintAt(row++, column, line);
      line.clear();
      if (row > kLastRow) break;
    }
    line += (line.empty() ? "" : "  ") + number;
  }
  // The last row is still pending when the numbers run out; after a break it is empty.
  if (!line.empty() && row <= kLastRow) PrintAt(row, column, line);
  // With checks 1001 to 1003 printed and 1000 booked last, this gives 1004.
  const long long next = std::max(Highest(p.numbers), static_cast<long long>(last_check)) + 1;
  PrintAt(15, column, "Void these checks.  A batch keyed");
  PrintAt(16, column, "again with exactly these numbers");
  PrintAt(17, column, "asks before it prints them again;");
  PrintAt(18, column, "any other batch of this checkbook");
  PrintAt(19, column, "starts at check number " + std::to_string(next) + ".");
  MoveCursor(21, column);
  ShowPressToContinue(column);
  // Only an empty Enter leaves; after other input the cursor returns to the same place.
  for (;;) {
    MoveCursor(21, column + 20 + static_cast<int>(s.EnterKeyLabel.size()));
    if (Input(FieldType::kText, 1).code == kEmptyEnter) break;
  }
  ClearLines(1, 0, s.MessageRow - 1);
}

}  // namespace

std::vector<PrintedChecks> TellPrintedChecks(const Company& company, const std::array<float, 10>& last_check) {
  const std::vector<double> last(last_check.begin(), last_check.end());
  const std::vector<PrintedChecks> blocks = DropBookedChecks(company, last);
  for (const PrintedChecks& p : blocks) {
    const size_t k = static_cast<size_t>(p.checkbook);
    // A checkbook number outside the table counts as having no last check.
    ShowNotice(p, k < last.size() ? last[k] : 0);
  }
  return blocks;
}

}  // namespace common
