#pragma once
// How the conversion's screens take the operator's answers: one key mode, in which Escape (and
// F1) ends an empty field with result 4.
#include <string_view>

namespace conversion {

inline constexpr int kAnswerKeys = 1;
// Escape or F1 on an empty field.
inline constexpr int kEscapeResult = 4;

void RegisterKeyModes();

// Reads a field of two characters at the position in the data colour: "GO" in either case,
// Escape (or F1), or anything else.
enum class Answer { kGo, kEscape, kOther };
Answer ReadGo(int row, int column);

// Waits at the position until Enter is pressed on an empty field.
void WaitForEnter(int row, int column);

}  // namespace conversion
