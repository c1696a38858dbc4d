#pragma once
// The one field-input routine through which every typed value of every screen is entered.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Field types.
enum FieldTypes : int {
  kDigits = 1,
  kAmount = 2,
  kText = 3,
  kYesNo = 4,
  kHidden = 5,
  kNavigableAmount = 6,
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

// The results of the last field, read by the caller after each call.
struct InputState {
  int FieldType = 3;
  int FieldWidth = 1;
  std::string FieldDefault;
  std::string TypedText;
  std::string TypedTextUpper;  // the cash journals' upper-cased copy for keyword checks
  double TypedNumber = 0;
  int SignState = 0;
  int DecimalState = 0;
  int InputResult = 0;
};
InputState& Typed();

// Runs the field loop at the cursor; returns InputResult. A field longer than the room left on
// its row is given a `window` of columns: it then shows the last window - 1 characters typed,
// so that it never runs past the end of the row (0: the field shows all its width).
int Input(int type, int width, int window = 0);
int InputWithDefault(int type, int width, int row, int column, std::string_view default_text, int window = 0);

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
