/*
 * Converts between text and numbers in fixed layouts. The list-style functions share one worker:
 * ListNumber calls AppendListNumber, which has WriteListNumber fill a local buffer.
 */
#include "common/text_format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/routine.h"

namespace common {

// Only blanks go: a tab at the end stays, and a text of nothing but blanks comes back empty.
std::string TrimRight(std::string_view text) {
  SetRoutine("281");
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

std::string UpperCaseText(std::string_view text) {
  SetRoutine("591");
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string FormatAmount(double cents) {
  SetRoutine("381");
  std::string text;
  if (std::fabs(cents) >= kLargestAmount) {
    text = "**** ";
  } else {
    if (cents == 0) cents = 0;
    const bool negative = cents < 0;
    // The signed amount is rounded, then its digits taken without the sign.
    const long long whole = std::llabs(static_cast<long long>(std::floor(cents + 0.5)));
    std::string d = std::to_string(whole);
    std::string s = d + (negative ? "-" : " ");
    const size_t n = d.size();
    // Padding on the left to a fixed width lets the commas below go in at fixed places, however
    // many digits there are.
    auto pad = [&](size_t width) {
      if (s.size() < width) s.insert(0, width - s.size(), ' ');
    };
    if (n == 1) {
      s = ".0" + s;
    } else if (n == 2) {
      s = "." + s;
    } else if (n <= 5) {
      pad(6);
      s.insert(s.size() - 3, ".");
    } else if (n <= 8) {
      // 1234567 cents: "1234567 " is padded to 9 characters, the point makes it " 12345.67 ", and
      // the comma at 3 gives " 12,345.67 ".
      pad(9);
      s.insert(s.size() - 3, ".");
      s.insert(3, ",");
    } else {
      pad(12);
      s.insert(s.size() - 3, ".");
      // The right-hand comma goes in first, so that it does not move the place of the one at 3.
      s.insert(6, ",");
      s.insert(3, ",");
    }
    text = s;
  }
  if (text.size() > 15) text = text.substr(text.size() - 15);
  return "$" + std::string(15 - text.size(), ' ') + text;
}

double BasicVal(std::string_view text) {
  std::string digits;
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skip_blanks();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits.push_back(text[i++]);
  bool any = false, point = false;
  for (; i < text.size(); ++i) {
    // Blanks are skipped between digits too, so "1 234" reads as 1234.
    skip_blanks();
    if (i >= text.size()) break;
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits.push_back(c);
      any = true;
    } else if (c == '.' && !point) {
      digits.push_back(c);
      point = true;
    } else {
      break;
    }
  }
  // A sign or a point without a digit is no number.
  if (!any) return 0;
  // A D exponent is passed on as "e", which strtod understands: "1D3" gives 1000. A mark without
  // digits after it is dropped, so "5E" gives 5.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent.push_back(text[j++]);
    bool exp_digits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      exponent.push_back(text[j++]);
      exp_digits = true;
    }
    if (exp_digits) digits += exponent;
  }
  double v = std::strtod(digits.c_str(), nullptr);
  // A number too large for a double, such as 1E999, counts as 0.
  if (!std::isfinite(v)) return 0;
  // Minus zero is returned as plain zero.
  return v == 0 ? 0 : v;
}

std::string StrNumber(long long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string ListNumber(long long value) {
  std::string text;
  AppendListNumber(text, value);
  return text;
}

char* WriteListNumber(char* out, long long value) {
  *out = ' ';  // for the sign; a minus takes its place
  // The lowest long long takes 20 characters with its minus, so the last of the 21 places stays
  // free for the closing blank. No terminating null is written; callers must use the returned end.
  char* const end = std::to_chars(value >= 0 ? out + 1 : out, out + kListNumberRoom - 1, value).ptr;
  *end = ' ';
  return end + 1;
}

void AppendListNumber(std::string& text, long long value) {
  char number[kListNumberRoom];
  text.append(number, WriteListNumber(number, value));
}

}  // namespace common
