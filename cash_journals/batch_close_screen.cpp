/*
 * Takes a batch from confirmation to disk. CloseBatch loops over a summary and a yes/no question,
 * prints checks where the setup asks for them, and only then writes the batch. Flags in TillState
 * carry the outcome of an attempt into the next one, and they are reset only when a booked batch
 * gives way to an empty one.
 */
#include "cash_journals/batch_close_screen.h"

#include <algorithm>
#include <vector>

#include "cash_journals/batch_checks.h"
#include "cash_journals/batch_writer.h"
#include "cash_journals/entry_screen.h"
#include "cash_journals/key_modes.h"
#include "cash_journals/print_checks.h"
#include "cash_journals/batch_printed_checks.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/text_format.h"

namespace cash_journals {
namespace {

// Pads but never cuts: at width 3, 7 becomes two blanks and "7", while 1234 keeps its four digits.
std::string RightAligned(int value, size_t width) {
  std::string s = std::to_string(value);
  return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

void DrawCloseScreen(const TillState& s) {
  common::ClearLines(1, 0, kBatchTotalRow - 1);
  const int column = common::Screen().HalfWidth - 15;
  // The rows close up when there is no check line: the total lands on row 12 with check printing
  // and on row 11 without.
  int row = 10;
  common::UseLabelColour();
  common::PrintAt(row++, column, "Entries  in  the   batch :" + RightAligned(s.batch.Count(), 3));
  if (s.setup.check_printing) {
    common::PrintAt(row++, column, "Checks  to  be   printed :" + RightAligned(ChecksToPrint(s), 3));
  }
  common::PrintAt(row, column, "Batch Total = " + common::FormatAmount(BatchTotal(s.batch)));
}

// Sorts its own copies, so order is ignored but repeats count: 101, 102 matches 102, 101 but not
// 101, 102, 102.
bool SameNumbers(std::vector<long long> a, std::vector<long long> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

}  // namespace

void StartNewBatch(TillState& s) {
  ClearBatch(s.batch);
  s.entry = EntryInProgress{};
  s.unsaved_batch = false;
  s.checks_printed = false;
}

CloseResult CloseBatch(TillState& s) {
  if (s.batch.Empty()) {
    common::ShowErrorLine("Batch Is Empty");
    return CloseResult::kEmpty;
  }
  for (;;) {
    DrawCloseScreen(s);
    const int column = common::Screen().HalfWidth - 9;
    const std::string question = "Batch OK? (Y/N) ";
    common::UseLabelColour();
    common::PrintAt(14, column, question);
    const common::FieldResult r =
        common::InputWithDefault(common::FieldType::kYesNo, 1, 14, column + static_cast<int>(question.size()), "");
    const std::string answer = r.text;
    if (r.code == common::kEmptyBackspace || (r.code == common::kValueEntered && answer == "N")) return CloseResult::kBackToEntry;
    // Any other answer, including a bare Enter, redraws the summary and asks again.
    if (!(r.code == common::kValueEntered && answer == "Y")) continue;

    if (s.setup.check_printing && ChecksToPrint(s) > 0) {
      // Keyed again after its checks printed in a run that never booked it.
      if (!s.printed_not_booked.empty() && SameNumbers(CheckNumbersOf(s), s.printed_not_booked)) s.checks_printed = true;
      // Checks come before the write, and any result but kPrinted returns to the question with
      // nothing booked.
      if (PrintChecks(
              ChecksOf(s), s.checks_printed, [&s] { DrawTitle(s, true); }, [&s] { RecordBatchChecks(s); }) !=
          CheckPrinting::kPrinted)
        continue;
    }
    common::ShowWaitMessage(common::Screen().MessageRow);
    // On failure the batch and checks_printed stay as they are, so the next close passes the same
    // flag to PrintChecks.
    if (WriteBatch(s) == BatchWritten::kNotBooked) {
      s.unsaved_batch = true;
      return CloseResult::kNotBooked;
    }
    ClearBatchChecks(s);
    StartNewBatch(s);
    return CloseResult::kBooked;
  }
}

}  // namespace cash_journals
