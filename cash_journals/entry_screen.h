#pragma once
// The entry screen of a journal: where everything stands, and the drawing of each part.
//
// Rows and columns from 0. Row 0: the title, centred, and the command label at the right end.
// Row 1: "Entry No:" at half the width -11 (disbursements), -9 (receipts, invoice register) or
// -10 (merchandise purchased), the number 10 columns further, "of" and the count, " Review " for
// a stored entry. Row 2: the reference prompt at 10 with the value after it, "Due Date:" at 50
// with the value at 59 (merchandise purchased), the checkbook's name at half the width -11
// (disbursements) or -9 (receipts).
//
// |                    | check printing off | check printing on              |
// |--------------------|--------------------|--------------------------------|
// | date row           | 4                  | 3                              |
// | name row           | 6                  | 4, "Addr :" and lines on 5..7  |
// | first line row     | 8                  | 9                              |
//
// Date: "Month:" 10 (value 16), "Day:" 34 (value 38), "Year:" 54 (value 59). Line k on the
// first line row + k: account at 10, "-" (pre-set) or a blank at 14, the account name at 15,
// the amount at 59. Two rows under the last line the total label (at 40 or 45) and the
// distributed amount at 59; with a check to print for a name that is not an employee the next
// row "Check Total " at 47 and the stubs' total. Row 23: "Batch Total " at 47, the batch total
// at 59. The OK question and the " Enter Account " hint three rows under the last line, at 10.
#include <string>

#include "cash_journals/till_state.h"

namespace cash_journals {

inline constexpr int kReferenceRow = 2;
inline constexpr int kPromptColumn = 10;
inline constexpr int kDueDateColumn = 50;
inline constexpr int kDueDateValueColumn = 59;
inline constexpr int kMonthValueColumn = 16;
inline constexpr int kDayValueColumn = 38;
inline constexpr int kYearValueColumn = 59;
inline constexpr int kAccountColumn = 10;
inline constexpr int kAccountNameColumn = 15;
inline constexpr int kAmountColumn = 59;
inline constexpr int kBatchTotalRow = 23;
inline constexpr int kNameWidth = 27;
inline constexpr int kInvoiceNameWidth = 6;  // a new entry's name in the invoice journals

int DateRow(const TillState& s);
int NameRow(const TillState& s);
int FirstLineRow(const TillState& s);
int ReferenceColumn(const TillState& s);  // the value, right after the prompt
int NameColumn(const TillState& s);       // the value, right after the prompt
int EntryNumberColumn(const TillState& s);

// The row of distribution line i.
inline int LineRow(const TillState& s, int i) { return FirstLineRow(s) + i; }
// The last line row in use: the last line, or the line being keyed when that is further down.
int LastShownLine(const TillState& s, int keying);
// Where the OK question and the " Enter Account " hint stand.
int QuestionRow(const TillState& s, int keying);

// Row 0: the title (entering: the entry title) and the command label.
void DrawTitle(const TillState& s, bool entering);
// The whole entry screen below the title, from the entry and the batch.
void DrawEntryScreen(const TillState& s);
void DrawEntryNumber(const TillState& s);
void DrawReference(const TillState& s);
void DrawDueDate(const TillState& s);
void DrawDate(const TillState& s);
void DrawName(const TillState& s);
void DrawAddress(const TillState& s);
void DrawLine(const TillState& s, int i);
void DrawLines(const TillState& s);
// The entry's total (and check total) under line `keying` or the last line, the rows below
// cleared down to row 22, and the batch total on row 23.
void DrawTotals(const TillState& s, int keying);
// Row 23 alone: "Batch Total " and `total`.
void DrawBatchTotal(double total);

// The name as the name field shows it: the prefix and the text.
std::string ShownName(const EntryInProgress& e);
// The batch total as row 23 shows it: the stored entries, less the stored amounts of an entry
// under review, plus the entry on screen.
double ShownBatchTotal(const TillState& s);
// Stub totals: the amount due (amount + discount) and the discount.
double StubDueTotal(const EntryInProgress& e);
double StubDiscountTotal(const EntryInProgress& e);
// With check printing: the entry prints a check (address line 1 does not start with "#").
bool EntryPrintsCheck(const EntryInProgress& e);
// The "Check Total " row is shown: check printing, a check to print, a name not an employee.
bool ShowsCheckTotal(const TillState& s);

}  // namespace cash_journals
