/*
 * Turns passwords into their stored form and back with a per-position rotation over the 95
 * printable characters, encoding and decoding differing only in the sign of the shift.
 */
#include "common/password.h"

namespace common {
namespace {

constexpr int kFirst = 32;   // blank
constexpr int kRange = 95;   // blank .. tilde

char Shift(char c, int by) {
  const int code = static_cast<unsigned char>(c);
  if (code < kFirst || code >= kFirst + kRange) return c;
  // Adding kRange lifts a negative remainder back into range: a blank shifted by -1 gives -1, then
  // 94, a tilde.
  return static_cast<char>(kFirst + ((code - kFirst + by) % kRange + kRange) % kRange);
}

int ShiftOf(size_t position) { return position < 6 ? static_cast<int>(position) + 1 : 6; }

}  // namespace

std::string EncodePassword(std::string_view plain) {
  std::string s(plain);
  for (size_t i = 0; i < s.size(); ++i) s[i] = Shift(s[i], ShiftOf(i));
  return s;
}

std::string DecodePassword(std::string_view stored) {
  std::string s(stored);
  for (size_t i = 0; i < s.size(); ++i) s[i] = Shift(s[i], -ShiftOf(i));
  return s;
}

std::string StoredPassword(std::string_view plain) {
  std::string padded(plain.substr(0, 6));
  padded.resize(6, ' ');
  return EncodePassword(padded);
}

}  // namespace common
