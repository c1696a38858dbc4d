/*
 * Keeps count of checks that were printed while their batch was not booked. RecordBatchChecks
 * stores the batch's check numbers for the company and adds them to printed_not_booked, and
 * ClearBatchChecks empties both. At the next start TellPrintedChecks shows a notice for each block
 * that DropBookedChecks returns and loads this checkbook's numbers back into the list.
 * LastCheckNumber reads that list, so the numbering goes on after the printed checks.
 */
#include "cash_journals/printed_checks_notice.h"

#include <algorithm>
#include <string>

#include "cash_journals/journals.h"
#include "cash_journals/references.h"
#include "common/frame.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "platform/faults.h"

namespace cash_journals {
namespace {

// Only a leading "#" stops the check; an entry with an empty first address line still gets one.
bool PrintsCheck(const StoredEntry& e) { return e.address[0].empty() || e.address[0][0] != '#'; }

long long Highest(const std::vector<long long>& numbers) {
  return numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
}

// One checkbook's checks: the numbers, the advice, the next number.
void ShowNotice(const common::PrintedChecks& p, double last_check) {
  const auto& s = common::Screen();
  common::ClearLines(1, 0, s.MessageRow - 1);
  common::UseHeadingColour();
  common::MoveCursor(2, 0);
  common::PrintCentred("Checks Printed - Batch Not Booked");
  common::UseLabelColour();
  const int column = s.HalfWidth - 30;
  common::PrintAt(5, column, "These checks of checkbook " + std::to_string(p.checkbook) +
                                 " were printed, but their batch was");
  common::PrintAt(6, column, "not booked:");
  int row = 8;
  std::string line;
  for (long long n : p.numbers) {
    const std::string number = std::to_string(n);
    // The 2 is the gap between numbers. Eight five-digit numbers take 54 characters and a ninth
    // would make 61, so it starts a new row.
    if (!line.empty() && line.size() + 2 + number.size() > 60) {
      common::PrintAt(row++, column, line);
      line.clear();
    }
    line += (line.empty() ? "" : "  ") + number;
    // The list has rows 8 to 13; further numbers are not shown, but the next number below still
    // takes them into account.
    if (row == 14) break;
  }
  if (!line.empty() && row < 14) common::PrintAt(row++, column, line);
  // With 105 and 106 printed and a last check of 104, the advice is to start at 107.
  const long long next = std::max(Highest(p.numbers), static_cast<long long>(last_check)) + 1;
  common::PrintAt(15, column, "Void these checks.  A batch keyed again with exactly these");
  common::PrintAt(16, column, "numbers asks before it prints them again; any other batch");
  common::PrintAt(17, column, "of this checkbook starts at check number " + std::to_string(next) + ".");
  common::MoveCursor(20, column);
  common::ShowPressToContinue(column);
  for (;;) {
    common::MoveCursor(20, column + 20 + static_cast<int>(s.EnterKeyLabel.size()));
    if (common::Input(common::FieldType::kText, 1).code == common::kEmptyEnter) break;
  }
  common::ClearLines(1, 0, s.MessageRow - 1);
}

}  // namespace

void TellPrintedChecks(TillState& s) {
  std::vector<double> last(s.status2.LastCheck.begin(), s.status2.LastCheck.end());
  const auto blocks = common::DropBookedChecks(common::Frame().company, last);
  for (const common::PrintedChecks& p : blocks) {
    const size_t k = static_cast<size_t>(p.checkbook);
    ShowNotice(p, k < last.size() ? last[k] : 0);
    // Other checkbooks get their notice too, but only the numbers of the checkbook in use affect
    // this run.
    if (p.checkbook == s.setup.checkbook) s.printed_not_booked = p.numbers;
  }
}

std::vector<long long> CheckNumbersOf(const TillState& s) {
  std::vector<long long> numbers;
  // batch.last is the index of the last entry, not a count, so the loop includes it.
  for (int i = 0; i <= s.batch.last; ++i) {
    const StoredEntry& e = s.batch.entries[static_cast<size_t>(i)];
    if (PrintsCheck(e)) numbers.push_back(static_cast<long long>(common::BasicVal(e.reference)));
  }
  return numbers;
}

void RecordBatchChecks(TillState& s) {
  common::PrintedChecks p;
  p.checkbook = s.setup.checkbook;
  p.before = s.status2.LastCheck[static_cast<size_t>(s.setup.checkbook)];
  // Needs a batch with at least one entry. A last reference of 99999 is recorded as 0, the form in
  // which a last number is kept.
  p.after = LastNumberOf(s.batch.entries[static_cast<size_t>(s.batch.last)].reference);
  p.numbers = CheckNumbersOf(s);
  common::RecordPrintedChecks(common::Frame().company, p);
  // A batch printed a second time has its numbers in the list already, so each is added only once.
  for (long long n : p.numbers)
    if (std::find(s.printed_not_booked.begin(), s.printed_not_booked.end(), n) == s.printed_not_booked.end())
      s.printed_not_booked.push_back(n);
  platform::CrashPoint("checks-recorded");
}

void ClearBatchChecks(TillState& s) {
  if (s.setup.command != kCashDisbursements) return;
  common::ClearPrintedChecks(common::Frame().company, s.setup.checkbook);
  s.printed_not_booked.clear();
}

// Takes the higher of the booked number and the printed ones, so a number already on paper is not
// offered again.
double LastCheckNumber(const TillState& s) {
  const double last = s.status2.LastCheck[static_cast<size_t>(s.setup.checkbook)];
  return std::max(last, static_cast<double>(Highest(s.printed_not_booked)));
}

}  // namespace cash_journals
