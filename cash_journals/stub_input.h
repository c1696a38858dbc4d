#pragma once
// The invoice stubs of a check: up to ten invoices paid by it, each with its amount and the
// discount taken, keyed in a table over the lines' rows.
//
// Row 9 (the first line row): "Inv No." at 10, "   Total Inv" at 22, "    Discount" at 41,
// "     Amt Due" at 60. Stub i on row 10 + i: the invoice number at 10, the amount at 22, the
// discount at 41, the amount due (amount + discount) at 59. Two rows under the last stub
// "  Total " and the totals of the three columns.
#include "cash_journals/field_outcome.h"
#include "cash_journals/till_state.h"

namespace cash_journals {

// The fields of a stub, for GroupPlace::field.
inline constexpr int kStubNumber = 0;
inline constexpr int kStubAmount = 1;
inline constexpr int kStubDiscount = 2;

// Where the stubs are taken up: the invoice number of the stub after the last stored.
GroupPlace FirstNewStub(const TillState& s);

// Asks stubs from the field `from` (see FirstNewStub). Enter on the empty number of a new stub ends
// the table; "Delete" on a stored stub removes it; a number typed for an eleventh stub is
// refused with "Too Many Invoices". Backspace on the first stub's empty number goes back to the
// address (kBack). The table is cleared when it ends.
FieldOutcome InputStubs(TillState& s, GroupPlace from);

// For a new entry, once the stubs are keyed: the discount line (the last pre-set line, when a
// purchase-discount account is configured) takes the discount total, and with two pre-set
// lines or more line 0 takes the invoices' total (amount due total - discount total).
void PresetFromStubs(TillState& s);

}  // namespace cash_journals
