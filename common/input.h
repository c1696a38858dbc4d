#pragma once
// The one field-input routine through which every typed value of every screen is entered.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// What a field takes.
enum class FieldType : int {
  kDigits = 1,           // digits only
  kAmount = 2,           // digits, one point with up to two decimals, a minus before or after
  kText = 3,             // any character the field allows
  kYesNo = 4,            // Y or N (typed in either case), one character
  kHidden = 5,           // six characters, each shown as X
  kNavigableAmount = 6,  // an amount that the cursor keys end while it is empty
};

// How a field ended (InputResult). These mean the same in every program and key mode.
enum InputResults : int {
  kValueEntered = 1,    // Enter or "+" after typing, or the negative-entry code
  kEmptyEnter = 2,      // Enter or "+" on an empty field: keep the value shown
  kEmptyBackspace = 3,  // Backspace on an empty field: back to the previous field
  kSingleBlank = 6,     // a lone blank entered (also function code 3, where a mode gives one)
  kCursorUp = 11,       // the six cursor keys on an empty navigable amount field
  kCursorDown = 12,
  kCursorLeft = 13,
  kCursorRight = 14,
  kCursorHome = 15,
  kCursorEnd = 16,
};

// Function code 1..6 of the key table on an empty field ends it with code + 3 (4..9). What a
// code means belongs to the program and its key mode (7 is BATCH in the cash journals and
// something else in the menu); each names its results with this, next to its key modes.
constexpr int FunctionResult(int code) { return code + 3; }
inline constexpr int kFirstFunctionCode = 1;
inline constexpr int kLastFunctionCode = 6;
// The key-table code that ends a typed amount as a negative one.
inline constexpr int kNegativeEntryCode = 7;

// How a field ended and what it holds.
struct FieldResult {
  int code = 0;         // one of InputResults, or FunctionResult(code)
  std::string text;     // as typed (InputWithDefault: the default on an empty Enter)
  double number = 0;    // the text's value: an amount typed with a point is in cents, an amount
                        // ended by a minus after its digits or the negative-entry code is negative
};

// Runs the field loop at the cursor. A field longer than the room left on its row is given a
// `window` of columns: it then shows the last window - 1 characters typed, so that it never
// runs past the end of the row (0: the field shows all its width).
FieldResult Input(FieldType type, int width, int window = 0);
// The same at (row, column), the default shown first and taken on an empty Enter.
FieldResult InputWithDefault(FieldType type, int width, int row, int column, std::string_view default_text,
                             int window = 0);

// A field's lookup: the key kLookupKey typed into the empty field runs it, and the text it
// gives is typed into the field (the operator then ends the field as usual, or edits it); when
// it gives nothing the field is as it was. Offered by an OfferedLookup to the fields entered
// while it lives; a field without one takes the key as it always has.
inline constexpr char kLookupKey = '?';
using FieldLookup = std::function<std::optional<std::string>()>;
class OfferedLookup {
 public:
  explicit OfferedLookup(FieldLookup lookup);
  ~OfferedLookup();
  OfferedLookup(const OfferedLookup&) = delete;
  OfferedLookup& operator=(const OfferedLookup&) = delete;

 private:
  FieldLookup lookup_;
  const FieldLookup* outer_;
};

// Called by Input on the diagnostics stop key; the frame ends the program.
void SetDiagnosticsStop(void (*stop)());
// Ctrl-K with diagnostics on outside a field (a report's stop wait): the same stop at once.
void StopForDiagnostics();

}  // namespace common
