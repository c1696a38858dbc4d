#pragma once
// The distribution lines of an entry: an account and an amount each, the pre-set lines with
// their account fixed.
#include "cash_journals/field_outcome.h"
#include "cash_journals/till_state.h"
#include "common/ledger.h"

namespace cash_journals {

// The fields of a line, for GroupPlace::field.
inline constexpr int kLineAccount = 0;
inline constexpr int kLineAmount = 1;

// Asks the lines from the field `from` (a pre-set line always at its amount). Ends with kNext when the lines are finished (Enter on the
// empty account past the last line, or the last possible line done), kBack on Backspace before
// line 0, or kKey.
FieldOutcome InputLines(TillState& s, GroupPlace from);

// Where the lines are taken up again after the OK question: the account of the next free line,
// or the last line's amount when the entry is full.
GroupPlace ResumeLine(const TillState& s);

// Sets up the entry's lines for its name: the pre-set accounts with amount 0.
void SetPresetLines(TillState& s, const common::LedgerRecord* record);

}  // namespace cash_journals
