/*
 * Draws the entry screen from the state and works out the rows, columns and totals it shows. The
 * functions leave the state as it is, so they can be called again after any change. Positions
 * depend on the journal's texts, on whether checks are printed and on how many lines the entry
 * has: the totals and the OK question move down with the last line, while the batch total keeps
 * its row. DrawEntryScreen clears and draws everything; the others renew one part, and most of
 * them wipe what stood there before.
 */
#include "cash_journals/entry_screen.h"

#include <algorithm>

#include "cash_journals/journals.h"
#include "cash_journals/name_code.h"
#include "common/dates.h"
#include "common/frame.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "entry/command_label_box.h"

namespace cash_journals {
namespace {

const JournalTexts& Texts(const TillState& s) { return TextsOf(s.setup.command); }

void Label(int row, int column, std::string_view text) {
  common::UseLabelColour();
  common::PrintAt(row, column, text);
}
void Value(int row, int column, std::string_view text) {
  common::UseDataColour();
  common::PrintAt(row, column, text);
}

}  // namespace

// With check printing the header moves up: the name is in row 4, its three address lines fill rows
// 5 to 7, and the entry lines start at 9. Without it there is no address, and the rows are 4, 6
// and 8.
int DateRow(const TillState& s) { return s.setup.check_printing ? 3 : 4; }
int NameRow(const TillState& s) { return s.setup.check_printing ? 4 : 6; }
int FirstLineRow(const TillState& s) { return s.setup.check_printing ? 9 : 8; }
int ReferenceColumn(const TillState& s) {
  return kPromptColumn + static_cast<int>(Texts(s).reference_prompt.size()) + 1;
}
int NameColumn(const TillState& s) { return kPromptColumn + static_cast<int>(Texts(s).name_prompt.size()) + 1; }
int EntryNumberColumn(const TillState& s) { return common::Screen().HalfWidth + Texts(s).entry_number_offset; }

// The line being keyed may lie one past the last accepted one, so the larger counts. The 0 keeps
// room for one line when the entry has none.
int LastShownLine(const TillState& s, int keying) { return std::max({s.entry.last_line, keying, 0}); }
// One row below the distributed total, which is also the row of the check total.
int QuestionRow(const TillState& s, int keying) { return LineRow(s, LastShownLine(s, keying)) + 3; }

void DrawTitle(const TillState& s, bool entering) {
  const JournalTexts& t = Texts(s);
  common::ClearToEndOfLine(0, 0);
  common::UseHeadingColour();
  common::MoveCursor(0, 0);
  common::PrintCentred(std::string(entering ? t.entry_title : std::string(t.start_title) + ": ") + s.title_suffix);
  entry::DrawCommandLabelBox(common::Frame().CommandLabel);
}

void DrawEntryNumber(const TillState& s) {
  const int c = EntryNumberColumn(s);
  common::ClearToEndOfLine(1, 0);
  Label(1, c, "Entry No:");
  // A new entry counts itself. With three stored entries (last = 2) a new one reads 4 of 4, and
  // the second stored one reads 2 of 3 with the review mark.
  const bool stored = s.batch.current <= s.batch.last;
  const int count = stored ? s.batch.last + 1 : s.batch.last + 2;
  Value(1, c + 10, common::ListNumber(s.batch.current + 1));
  Label(1, c + 10 + static_cast<int>(common::ListNumber(s.batch.current + 1).size()), "of");
  Value(1, c + 12 + static_cast<int>(common::ListNumber(s.batch.current + 1).size()), common::ListNumber(count));
  if (stored) {
    common::UseInverse();
    common::Print(" Review ");
    common::RestoreColour();
  }
}

void DrawReference(const TillState& s) {
  const JournalTexts& t = Texts(s);
  if (t.reference_prompt.empty()) return;
  Label(kReferenceRow, kPromptColumn, t.reference_prompt);
  // Filled up to 8 characters so that a shorter reference covers the rest of a longer one; the min
  // keeps the count from wrapping round when the text is longer than 8.
  Value(kReferenceRow, ReferenceColumn(s), s.entry.reference + std::string(8 - std::min<size_t>(8, s.entry.reference.size()), ' '));
}

void DrawDueDate(const TillState& s) {
  if (s.setup.command != kMerchandisePurchased) return;
  Label(kReferenceRow, kDueDateColumn, "Due Date:");
  Value(kReferenceRow, kDueDateValueColumn, s.entry.due_date != 0 ? common::FormatDate(s.entry.due_date, 2) : std::string(8, ' '));
}

void DrawDate(const TillState& s) {
  const int row = DateRow(s);
  Label(row, 10, "Month:");
  // A part not yet entered is shown as two blanks, which also wipes the value of the entry before.
  const auto shown = [](const std::string& part) { return part == entry::kNotEntered ? std::string("  ") : part; };
  const entry::DateParts& d = s.entry.date;
  Value(row, kMonthValueColumn, shown(d.month));
  Label(row, 34, "Day:");
  Value(row, kDayValueColumn, shown(d.day));
  Label(row, 54, "Year:");
  Value(row, kYearValueColumn, shown(d.year));
}

std::string ShownName(const EntryInProgress& e) { return e.named ? e.name_prefix + e.name_text : std::string(); }

void DrawName(const TillState& s) {
  const int row = NameRow(s);
  common::ClearToEndOfLine(row, 0);
  Label(row, kPromptColumn, Texts(s).name_prompt);
  Value(row, NameColumn(s), ShownName(s.entry));
}

void DrawAddress(const TillState& s) {
  if (!s.setup.check_printing) return;
  const int row = NameRow(s);
  for (int k = 1; k <= 3; ++k) {
    common::ClearToEndOfLine(row + k, 0);
    Value(row + k, NameColumn(s), s.entry.address[static_cast<size_t>(k - 1)]);
  }
  Label(row + 1, kPromptColumn, "Addr :");
}

void DrawLine(const TillState& s, int i) {
  const int row = LineRow(s, i);
  // Cleared before the test below, so that a line past the end loses what an earlier entry left in
  // its row.
  common::ClearToEndOfLine(row, 0);
  if (i > s.entry.last_line) return;
  const EntryLine& l = s.entry.lines[static_cast<size_t>(i)];
  Value(row, kAccountColumn, std::to_string(l.account));
  // The dash after the account marks a preset line.
  Label(row, kAccountColumn + 4, i <= s.entry.last_preset ? "-" : " ");
  common::PrintAt(row, kAccountNameColumn, l.name);
  Value(row, kAmountColumn, common::FormatAmount(l.amount));
}

void DrawLines(const TillState& s) {
  // Runs over every line the form has room for, not just those in use, to blank the unused rows.
  for (int i = 0; i < MaxLinesOf(s); ++i) DrawLine(s, i);
}

double StubDueTotal(const EntryInProgress& e) {
  double sum = 0;
  // The discount is added, so it lowers the sum only when it is negative: 10000 and -200 give
  // 9800.
  for (int i = 0; i <= e.last_stub; ++i) sum += e.stubs[static_cast<size_t>(i)].amount + e.stubs[static_cast<size_t>(i)].discount;
  return sum;
}

double StubDiscountTotal(const EntryInProgress& e) {
  double sum = 0;
  for (int i = 0; i <= e.last_stub; ++i) sum += e.stubs[static_cast<size_t>(i)].discount;
  return sum;
}

// A "#" as the first character of the address means that no check is printed; an empty address
// still prints one. Whether the journal prints checks at all is not looked at here, so callers
// test that themselves where it matters.
bool EntryPrintsCheck(const EntryInProgress& e) { return e.address[0].empty() || e.address[0][0] != '#'; }

bool ShowsCheckTotal(const TillState& s) {
  return s.setup.check_printing && s.entry.named && EntryPrintsCheck(s.entry) && NameTypeOf(s.entry.name_code) != kEmployee;
}

double ShownBatchTotal(const TillState& s) {
  double total = BatchTotal(s.batch) + s.entry.distributed;
  // A reviewed entry is already in the batch total, so its stored amount is taken off. With 20000
  // in the batch, an entry stored at 5000 and now at 6000 gives 20000 + 6000 - 5000 = 21000.
  if (s.entry.reviewing) total -= DistributedOf(s.batch, s.batch.current);
  return total;
}

void DrawTotals(const TillState& s, int keying) {
  const int total_row = LineRow(s, LastShownLine(s, keying)) + 2;
  // The totals move with the number of lines, so the space down to the batch total is cleared of
  // older ones first. The max keeps the count from going negative when the lines reach far down.
  common::ClearLines(total_row - 1, 0, std::max(0, kBatchTotalRow - 1 - (total_row - 1)));
  const JournalTexts& t = Texts(s);
  Label(total_row, t.total_column, t.total_label);
  Value(total_row, kAmountColumn, common::FormatAmount(s.entry.distributed));
  if (ShowsCheckTotal(s)) {
    Label(total_row + 1, 47, "Check Total ");
    Value(total_row + 1, kAmountColumn, common::FormatAmount(StubDueTotal(s.entry)));
  }
  DrawBatchTotal(ShownBatchTotal(s));
}

void DrawBatchTotal(double total) {
  common::ClearToEndOfLine(kBatchTotalRow, 0);
  Label(kBatchTotalRow, 47, "Batch Total ");
  Value(kBatchTotalRow, kAmountColumn, common::FormatAmount(total));
}

void DrawEntryScreen(const TillState& s) {
  DrawTitle(s, true);
  // The clearing has to come before the parts are drawn, as the reference, the due date and the
  // date do not clear their own rows.
  common::ClearLines(1, 0, kBatchTotalRow - 1);
  DrawEntryNumber(s);
  DrawReference(s);
  DrawDueDate(s);
  if (IsCashJournal(s.setup.command)) {
    const int offset = s.setup.command == kCashDisbursements ? -11 : -9;
    Label(kReferenceRow, common::Screen().HalfWidth + offset, s.checkbook_name);
  }
  DrawDate(s);
  DrawName(s);
  DrawAddress(s);
  DrawLines(s);
  DrawTotals(s, -1);
}

}  // namespace cash_journals
