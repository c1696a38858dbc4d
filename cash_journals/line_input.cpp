/*
 * Keys an entry's distribution lines as a loop over one position: a line number and whether its
 * account or amount is next. SetPresetLines prepares the lines once the name code is set,
 * InputLines edits them in place, and ResumeLine gives a starting field for a later call. They
 * share last_line (-1 without lines), last_preset and distributed, which ChangeAmount keeps equal
 * to the sum of the lines.
 */
#include "cash_journals/line_input.h"

#include "cash_journals/entry_screen.h"
#include "cash_journals/key_modes.h"
#include "cash_journals/ledger_lookup.h"
#include "cash_journals/preset_lines.h"
#include "common/input.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "entry/ledger_choices.h"

namespace cash_journals {
namespace {

constexpr int kAccountWidth = 4;
constexpr int kAmountWidth = 12;
constexpr int kLowestAccount = 1000;

void ShowAccountHint(const TillState& s, int i, bool on) {
  const int row = QuestionRow(s, i);
  common::ClearToEndOfLine(row, 0);
  if (!on) return;
  common::UseInverse();
  common::PrintAt(row, kPromptColumn, " Enter Account ");
  common::RestoreColour();
}

// Adds only the difference, so distributed needs no recount: with 200 distributed, changing a line
// from 50 to 80 gives 230.
void ChangeAmount(TillState& s, int i, double amount) {
  EntryLine& l = s.entry.lines[static_cast<size_t>(i)];
  s.entry.distributed += amount - l.amount;
  l.amount = amount;
}

}  // namespace

GroupPlace ResumeLine(const TillState& s) {
  if (s.entry.last_line + 1 < MaxLinesOf(s)) return {s.entry.last_line + 1, kLineAccount};
  return {s.entry.last_line, kLineAmount};
}

void SetPresetLines(TillState& s, const common::LedgerRecord* record) {
  EntryInProgress& e = s.entry;
  e.lines = {};
  e.distributed = 0;
  const std::vector<int> accounts = PresetAccounts(s.setup, e.name_code, record);
  const int n = std::min(static_cast<int>(accounts.size()), MaxLinesOf(s));
  for (int i = 0; i < n; ++i) {
    e.lines[static_cast<size_t>(i)] = EntryLine{accounts[static_cast<size_t>(i)], 0, GeneralLedgerName(s, accounts[static_cast<size_t>(i)])};
  }
  e.last_line = n - 1;
  e.last_preset = n - 1;
}

FieldOutcome InputLines(TillState& s, GroupPlace from) {
  EntryInProgress& e = s.entry;
  const int max = MaxLinesOf(s);
  int i = from.line;
  // A pre-set line's account cannot be changed: it is always taken up at its amount.
  bool on_amount = i <= e.last_preset || (i <= e.last_line && from.field == kLineAmount);
  // Past the last possible line the lines are done.
  auto next = [&](int from) {
    i = from + 1;
    on_amount = i <= e.last_preset;
  };
  for (;;) {
    if (i >= max) return FieldOutcome::Next();
    const int row = LineRow(s, i);
    DrawTotals(s, i);
    if (!on_amount) {
      if (i > e.last_line) common::ClearToEndOfLine(row, 0);
      ShowAccountHint(s, i, true);
      const std::string shown = i <= e.last_line ? std::to_string(e.lines[static_cast<size_t>(i)].account) : "";
      const common::OfferedLookup lookup([&s] { return entry::LookUpGeneralAccount(s.status.SectionStart); });
      const common::FieldResult r =
          common::InputWithDefault(common::FieldType::kDigits, kAccountWidth, row, kAccountColumn, shown);
      ShowAccountHint(s, i, false);
      if (IsEntryKey(r.code)) return FieldOutcome::Key(r.code, {i, kLineAccount});
      if (r.code == common::kEmptyBackspace) {
        if (i > e.last_line) common::ClearToEndOfLine(row, 0);
        if (i == 0) return FieldOutcome::Back();
        --i;
        on_amount = true;
        continue;
      }
      if (r.code == common::kEmptyEnter) {
        if (i <= e.last_line) {
          on_amount = true;
          continue;
        }
        if (e.last_line < 0) {
          common::ShowErrorLine("Invalid Account Number");
          continue;
        }
        // No line is being keyed now, so the totals go back under the last line.
        DrawTotals(s, -1);
        return FieldOutcome::Next();
      }
      const double typed = r.number;
      const int account = static_cast<int>(typed);
      const auto record = typed >= kLowestAccount ? FindLedgerAccount(s, common::kGeneralLedger, account) : std::nullopt;
      if (!record) {
        common::ShowErrorLine("Invalid Account Number");
        continue;
      }
      if (const std::string m = ControlAccountMessage(s.setup, e.name_code, account); !m.empty()) {
        common::ShowErrorLine(m);
        continue;
      }
      // A line joins the entry only after its account has passed both checks; a refused number
      // leaves last_line unchanged.
      if (i > e.last_line) {
        e.last_line = i;
        e.lines[static_cast<size_t>(i)] = EntryLine{};
      }
      // Typing an account restarts the line at 0, even for the same number: replacing a line of 75
      // in a total of 200 leaves 125.
      ChangeAmount(s, i, 0);
      e.lines[static_cast<size_t>(i)].account = account;
      e.lines[static_cast<size_t>(i)].name = record->Name;
      DrawLine(s, i);
      DrawTotals(s, i);
      on_amount = true;
      continue;
    }

    // The amount.
    EntryLine& l = e.lines[static_cast<size_t>(i)];
    const bool preset = i <= e.last_preset;
    const common::FieldResult r = common::InputWithDefault(common::FieldType::kAmount, kAmountWidth, row, kAmountColumn,
                                                           common::FormatAmount(l.amount));
    if (IsEntryKey(r.code)) return FieldOutcome::Key(r.code, {i, kLineAmount});
    if (r.code == common::kEmptyBackspace) {
      // A pre-set line has no account step to return to, so Backspace goes straight to the
      // previous line's amount.
      if (!preset) {
        on_amount = false;
        continue;
      }
      if (i == 0) return FieldOutcome::Back();
      --i;
      on_amount = true;
      continue;
    }
    if (r.code == common::kEmptyEnter) {
      DrawLine(s, i);
      next(i);
      continue;
    }
    const double amount = r.number;
    if (!common::AmountAllowed(amount)) {
      DrawLine(s, i);  // the amount it is asked again with, not the refused one
      common::ShowErrorLine("Invalid Amount");
      continue;
    }
    ChangeAmount(s, i, amount);
    // Only the last line is dropped, which leaves no gap; a zero further up stays as a line.
    // ChangeAmount has already taken the old amount out of distributed. If last_line was 4 it
    // becomes 3, and i stays 4, now the free line whose account is asked next.
    if (amount == 0 && !preset && i == e.last_line) {
      // A line set to nothing at the end of the entry goes away.
      e.lines[static_cast<size_t>(i)] = EntryLine{};
      --e.last_line;
      common::ClearToEndOfLine(row, 0);
      DrawTotals(s, i);
      on_amount = false;
      continue;
    }
    DrawLine(s, i);
    next(i);
  }
}

}  // namespace cash_journals
