/*
 * Reads the operator's short replies. ReadGo reads once and leaves any repeat to its caller, while
 * WaitForEnter repeats by itself.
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
  const common::FieldResult result = common::Input(common::FieldType::kText, 2);
  // Set back before the result is examined, so every return leaves the label colour in use.
  common::UseLabelColour();
  if (result.code == kEscapeResult) return Answer::kEscape;
  // "go" counts as GO; "G" alone falls through to kOther.
  if (result.code == common::kValueEntered && common::UpperCaseText(result.text) == "GO") return Answer::kGo;
  return Answer::kOther;
}

void WaitForEnter(int row, int column) {
  for (;;) {
    common::MoveCursor(row, column);
    if (common::Input(common::FieldType::kText, 1).code == common::kEmptyEnter) return;
  }
}

}  // namespace conversion
