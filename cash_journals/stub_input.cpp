/*
 * Lets the operator key an entry's invoice stubs in a table and carries their totals into the
 * entry's lines. InputStubs loops over a row and one of three steps (number, amount, discount),
 * writes straight into the stubs of s.entry and redraws the row and totals as it goes. The loop
 * ends on Backspace at the first number, on an empty Enter in a new row or on an entry key, and
 * the table is then cleared. PresetFromStubs uses the same stub totals to fill the preset lines.
 */
#include "cash_journals/stub_input.h"

#include <algorithm>

#include "cash_journals/entry_screen.h"
#include "cash_journals/key_modes.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/text_format.h"

namespace cash_journals {
namespace {

constexpr int kHeadingRow = 9;
constexpr int kInvoiceColumn = 10;
constexpr int kStubAmountColumn = 22;
constexpr int kDiscountColumn = 41;
constexpr int kDueColumn = 59;

int StubRow(int i) { return kHeadingRow + 1 + i; }

void DrawStub(const TillState& s, int i) {
  // Cleared before the test, so a row past the last stub ends up blank.
  common::ClearToEndOfLine(StubRow(i), 0);
  if (i > s.entry.last_stub) return;
  const InvoiceStub& st = s.entry.stubs[static_cast<size_t>(i)];
  common::UseDataColour();
  common::PrintAt(StubRow(i), kInvoiceColumn, st.invoice);
  common::PrintAt(StubRow(i), kStubAmountColumn, common::FormatAmount(st.amount));
  common::PrintAt(StubRow(i), kDiscountColumn, common::FormatAmount(st.discount));
  // The stored amount is net of discount: 98.00 with a discount of 2.00 shows 100.00 due.
  common::PrintAt(StubRow(i), kDueColumn, common::FormatAmount(st.amount + st.discount));
}

// The total row two rows under the last stub (or under the stub being keyed).
void DrawStubTotals(const TillState& s, int keying) {
  // The row being keyed may lie one below the last stub. With last_stub 1 and keying 2, the totals
  // go to row 14, two under row 12.
  const int last = std::max(s.entry.last_stub, keying);
  const int row = StubRow(std::max(last, 0)) + 2;
  // Starts one row above the new total, where the old total stands when keying has just moved down
  // a row.
  common::ClearLines(row - 1, 0, std::max(0, kBatchTotalRow - row));
  const double due = StubDueTotal(s.entry);
  const double discount = StubDiscountTotal(s.entry);
  common::UseLabelColour();
  common::PrintAt(row, kInvoiceColumn, "  Total ");
  common::UseDataColour();
  common::PrintAt(row, kStubAmountColumn, common::FormatAmount(due - discount));
  common::PrintAt(row, kDiscountColumn, common::FormatAmount(discount));
  common::PrintAt(row, kDueColumn, common::FormatAmount(due));
}

void DrawTable(const TillState& s, int keying) {
  common::ClearLines(kHeadingRow, 0, kBatchTotalRow - 1 - kHeadingRow);
  common::UseLabelColour();
  common::PrintAt(kHeadingRow, kInvoiceColumn, "Inv No.");
  common::PrintAt(kHeadingRow, kStubAmountColumn, "   Total Inv");
  common::PrintAt(kHeadingRow, kDiscountColumn, "    Discount");
  common::PrintAt(kHeadingRow, 60, "     Amt Due");
  for (int i = 0; i <= s.entry.last_stub; ++i) DrawStub(s, i);
  DrawStubTotals(s, keying);
}

// An amount field of a stub: common::kValueEntered with a new value in `amount`, common::kEmptyEnter (kept),
// common::kEmptyBackspace, or an entry key.
int InputStubAmount(int row, int column, double& amount) {
  for (;;) {
    const common::FieldResult r =
        common::InputWithDefault(common::FieldType::kAmount, 12, row, column, common::FormatAmount(amount));
    if (r.code != common::kValueEntered) {
      if (r.code == common::kEmptyEnter) {
        common::MoveCursor(row, column);
        common::UseDataColour();
        common::Print(common::FormatAmount(amount));
      }
      return r.code;
    }
    const double v = r.number;
    // A refused amount never reaches `amount`, so the field is asked again with the earlier value.
    if (!common::AmountAllowed(v)) {
      // The amount it is asked again with, not the refused one.
      common::MoveCursor(row, column);
      common::UseDataColour();
      common::Print(common::FormatAmount(amount));
      common::ShowErrorLine("Invalid Amount");
      continue;
    }
    amount = v;
    return r.code;
  }
}

// Closes the gap by moving later stubs up one place and blanks the freed last one. Removing the
// only stub leaves last_stub at -1.
void RemoveStub(EntryInProgress& e, int i) {
  for (int k = i; k < e.last_stub; ++k) e.stubs[static_cast<size_t>(k)] = e.stubs[static_cast<size_t>(k + 1)];
  e.stubs[static_cast<size_t>(e.last_stub)] = InvoiceStub{};
  --e.last_stub;
}

}  // namespace

GroupPlace FirstNewStub(const TillState& s) { return {s.entry.last_stub + 1, kStubNumber}; }

FieldOutcome InputStubs(TillState& s, GroupPlace from) {
  EntryInProgress& e = s.entry;
  // The starting place is held to the first new row at most, so no row is skipped.
  int i = std::min(from.line, e.last_stub + 1);
  enum Step { kNumber = kStubNumber, kAmount = kStubAmount, kDiscount = kStubDiscount };
  // A new row has no stub yet, so it can start only at the number, whatever field was asked for.
  Step step = i <= e.last_stub ? static_cast<Step>(from.field) : kNumber;
  DrawTable(s, i);
  FieldOutcome outcome = FieldOutcome::Next();
  for (;;) {
    // Once the table is full, i equals kMaxStubs: that row can still take an empty Enter,
    // Backspace or an entry key, but a new number is refused.
    const int row = StubRow(std::min(i, kMaxStubs));
    if (step == kNumber) {
      const bool stored = i <= e.last_stub;
      const std::string shown = stored ? e.stubs[static_cast<size_t>(i)].invoice : std::string();
      const common::FieldResult r = common::InputWithDefault(common::FieldType::kText, 8, row, kInvoiceColumn, shown);
      if (r.code == common::kEmptyBackspace) {
        if (i == 0) {
          outcome = FieldOutcome::Back();
          break;
        }
        // Backspace runs the steps in reverse, from a number to the discount of the row above.
        --i;
        step = kDiscount;
        continue;
      }
      if (IsEntryKey(r.code)) {
        outcome = FieldOutcome::Key(r.code, {i, kNumber});
        break;
      }
      // An empty Enter on a new row finishes the stubs, with the outcome still Next as set before
      // the loop.
      if (r.code == common::kEmptyEnter && !stored) break;
      if (r.code == common::kEmptyEnter) {
        step = kAmount;
        continue;
      }
      const std::string typed = r.text;
      // Only this exact text removes a stub. The index stays, so it then points at the stub that
      // moved up, or at a new row if the last one went.
      if (stored && typed == "Delete") {
        RemoveStub(e, i);
        DrawTable(s, i);
        continue;
      }
      if (i >= kMaxStubs) {
        common::ShowErrorLine("Too Many Invoices");
        common::ClearToEndOfLine(row, 0);
        continue;
      }
      if (!stored) {
        // last_stub must be raised before DrawStub, which draws nothing for a row beyond it.
        e.last_stub = i;
        e.stubs[static_cast<size_t>(i)] = InvoiceStub{};
      }
      e.stubs[static_cast<size_t>(i)].invoice = typed;
      DrawStub(s, i);
      DrawStubTotals(s, i);
      step = kAmount;
    } else {
      InvoiceStub& st = e.stubs[static_cast<size_t>(i)];
      // A reference into the stub itself, so an accepted value is stored without a further step.
      double& field = step == kAmount ? st.amount : st.discount;
      const int r = InputStubAmount(row, step == kAmount ? kStubAmountColumn : kDiscountColumn, field);
      if (r == common::kEmptyBackspace) {
        step = step == kAmount ? kNumber : kAmount;
        continue;
      }
      if (IsEntryKey(r)) {
        // The place has the same form as `from`, so entry can be taken up again at this field.
        outcome = FieldOutcome::Key(r, {i, step});
        break;
      }
      DrawStub(s, i);
      DrawStubTotals(s, i);
      if (step == kAmount) {
        step = kDiscount;
      } else {
        ++i;
        step = kNumber;
        // Drawn again after i has moved on, to push the totals down and make room for the new row.
        DrawStubTotals(s, i);
      }
    }
  }
  common::ClearLines(kHeadingRow, 0, kBatchTotalRow - 1 - kHeadingRow);
  return outcome;
}

void PresetFromStubs(TillState& s) {
  EntryInProgress& e = s.entry;
  const double discount = StubDiscountTotal(e);
  const double invoices = StubDueTotal(e) - discount;
  auto set = [&](int i, double amount) {
    EntryLine& l = e.lines[static_cast<size_t>(i)];
    // Adds only the change, so repeated calls keep the distributed total right: a line going from
    // 98.00 to 150.00 raises it by 52.00.
    e.distributed += amount - l.amount;
    l.amount = amount;
  };
  if (s.setup.purchase_discount != 0 && e.last_preset >= 0) set(e.last_preset, discount);
  if (e.last_preset >= 1) set(0, invoices);
}

}  // namespace cash_journals
