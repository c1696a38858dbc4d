/*
 * Sets up the key mode for the operator's answers and sorts what a short input field returns into
 * the few cases the screens act on.
 */
#include "conversion/answers.h"

#include "common/input.h"
#include "common/screen.h"
#include "common/text_format.h"

namespace conversion {

void RegisterKeyModes() {
  common::SetKeyModeTable([](int mode) {
    common::KeyModeDefinition d;
    if (mode == kAnswerKeys) d.codes[1] = 1;  // Escape and F1
    return d;
  });
}

Answer ReadGo(int row, int column) {
  common::MoveCursor(row, column);
  common::UseDataColour();
  const int result = common::Input(common::kText, 2);
  // Set back before the result is judged, so every return leaves the label colour in use.
  common::UseLabelColour();
  if (result == kEscapeResult) return Answer::kEscape;
  if (result == common::kValueEntered && common::UpperCaseText(common::Typed().TypedText) == "GO") return Answer::kGo;
  return Answer::kOther;
}

void WaitForEnter(int row, int column) {
  for (;;) {
    common::MoveCursor(row, column);
    // A typed character or Escape does not end the wait; the field is simply read again.
    if (common::Input(common::kText, 1) == common::kEmptyEnter) return;
  }
}

}  // namespace conversion
