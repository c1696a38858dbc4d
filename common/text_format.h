#pragma once
// Small text routines of the screens: trimming, upper-casing, the amount display, and the
// runtime's VAL.
#include <string>
#include <string_view>

namespace common {

// Removes trailing blanks ("281").
std::string TrimRight(std::string_view text);
// Turns a-z into A-Z ("591").
std::string UpperCaseText(std::string_view text);
// "$" and 15 characters: the amount in cents with thousands commas, a decimal point and a
// trailing sign, or "**** " from 1E11 cents on ("381").
std::string FormatAmount(double cents);
// The largest amount, either way, that an entry takes: 1E11 cents, from which on FormatAmount
// shows no digits. Beyond it the operator is told "Invalid Amount".
inline constexpr double kLargestAmount = 1E11;
inline bool AmountAllowed(double cents) { return cents <= kLargestAmount && cents >= -kLargestAmount; }
// The runtime's VAL: the number at the start of the text (blanks skipped), 0 when there is none.
double BasicVal(std::string_view text);
// The runtime's list-style text of a whole number: a blank or minus, the digits, a blank.
std::string ListNumber(long long value);
// The same appended to `text`, with no text of its own made (for figures shown thousands of times).
void AppendListNumber(std::string& text, long long value);
// The same written from `out` on (kListNumberRoom characters at most); returns its end.
inline constexpr size_t kListNumberRoom = 21;
char* WriteListNumber(char* out, long long value);
// The runtime's STR$ of a whole number: a blank or minus, then the digits.
std::string StrNumber(long long value);

}  // namespace common
