/*
 * Each routine works on a copy and compares single bytes, so the locale plays no part.
 */
#include "common/plain_text.h"

namespace common {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && Blank(s[b])) ++b;
  while (e > b && Blank(s[e - 1])) --e;
  // For a text of blanks alone b has reached e, so the result is empty.
  return std::string(s.substr(b, e - b));
}

std::string Lower(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = Upper(c);
  return s;
}

}  // namespace common
