#pragma once
// The one field-input routine through which every typed value of every screen is entered.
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

// Runs the field loop at the cursor; returns InputResult.
int Input(int type, int width);
int InputWithDefault(int type, int width, int row, int column, std::string_view default_text);

// Called by Input on the diagnostics stop key; the frame ends the program.
void SetDiagnosticsStop(void (*stop)());

}  // namespace common
