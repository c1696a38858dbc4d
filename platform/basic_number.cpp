#include "platform/basic_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/error.h"

namespace platform {
namespace {

using U128 = unsigned __int128;

// Largest and smallest magnitudes of the runtime's floating formats: the exponent byte reaches
// 2^127 at most, and exponent byte 1 is the smallest non-zero value, 0.5 * 2^-127.
const double kRangeTop = std::ldexp(1.0, 127);
const double kRangeBottom = std::ldexp(1.0, -128);

struct Precision {
  int digits;         // significant digits written
  int mantissa_bits;  // bits of the stored mantissa, the implied bit included
  char exponent_letter;
};
constexpr Precision kSingle{7, 24, 'E'};
constexpr Precision kDouble{16, 56, 'D'};
constexpr int kRoundingBits = 8;  // the accumulator's rounding byte below the mantissa

int BitLength(U128 v) {
  int n = 0;
  while (v != 0) {
    v >>= 1;
    ++n;
  }
  return n;
}

U128 PowerOfTen(int p) {
  U128 r = 1;
  for (int i = 0; i < p; ++i) r *= 10;
  return r;
}

// A positive value m * 2^e in the runtime's floating accumulator; m always has exactly `bits`
// bits (its top bit set), so two accumulators compare by exponent first, then by mantissa.
struct Accumulator {
  U128 m;
  int e;
};

bool Less(const Accumulator& a, const Accumulator& b) { return a.e != b.e ? a.e < b.e : a.m < b.m; }

Accumulator FromValue(double v, int bits) {
  int ex = 0;
  const double f = std::frexp(v, &ex);  // v = f * 2^ex, 0.5 <= f < 1
  const U128 whole = static_cast<std::uint64_t>(std::ldexp(f, 53));
  // A single's value has at most 24 significant bits, so the shift down loses nothing.
  Accumulator a{bits >= 53 ? whole << (bits - 53) : whole >> (53 - bits), ex - bits};
  return a;
}

// The largest value of the stored format below 10^p: the bounds of the scaling loop.
Accumulator JustBelowPowerOfTen(int p, const Precision& prec, int bits) {
  const U128 t = PowerOfTen(p);
  const int length = BitLength(t);
  return {(t << (bits - length)) - (U128(1) << (bits - prec.mantissa_bits)), length - bits};
}

// x10 keeps the accumulator's width; bits shifted out leave a mark in the lowest bit.
void TimesTen(Accumulator& a, int bits) {
  const U128 p = a.m * 10;
  const int s = BitLength(p) - bits;
  const bool lost = (p & ((U128(1) << s) - 1)) != 0;
  a.m = (p >> s) | (lost ? 1 : 0);
  a.e += s;
}

// /10 keeps the accumulator's width; the quotient is cut, not rounded.
void DivideByTen(Accumulator& a, int bits) {
  const U128 q = (a.m << 8) / 10;
  const int s = BitLength(q) - bits;
  a.m = q >> s;
  a.e += s - 8;
}

// The value's digits as the runtime finds them: `digits` decimal digits n with v ~ n * 10^k.
void DecimalDigits(double v, const Precision& prec, std::uint64_t& n, int& k) {
  const int bits = prec.mantissa_bits + kRoundingBits;
  const Accumulator top = JustBelowPowerOfTen(prec.digits, prec, bits);
  const Accumulator bottom = JustBelowPowerOfTen(prec.digits - 1, prec, bits);
  Accumulator a = FromValue(v, bits);
  k = 0;
  while (Less(top, a)) {
    DivideByTen(a, bits);
    ++k;
  }
  while (Less(a, bottom)) {
    TimesTen(a, bits);
    --k;
  }
  // Round the rounding byte away (half up), then round to a whole number (half up).
  a.m = (a.m + (U128(1) << (kRoundingBits - 1))) & ~((U128(1) << kRoundingBits) - 1);
  if (BitLength(a.m) > bits) {
    a.m >>= 1;
    ++a.e;
  }
  U128 whole;
  if (a.e >= 0) {
    whole = a.m << a.e;
  } else {
    const int sh = -a.e;
    whole = a.m >> sh;
    if ((a.m >> (sh - 1)) & 1) ++whole;
  }
  if (whole >= PowerOfTen(prec.digits)) {
    whole /= 10;
    ++k;
  }
  n = static_cast<std::uint64_t>(whole);
}

std::string TwoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

std::string ListFloat(double v, const Precision& prec) {
  if (!std::isfinite(v) || std::fabs(v) >= kRangeTop) {
    throw Error(kOverflow, "number beyond the runtime's range: " + std::to_string(v));
  }
  if (std::fabs(v) < kRangeBottom) return " 0 ";
  std::uint64_t n = 0;
  int k = 0;
  DecimalDigits(std::fabs(v), prec, n, k);
  std::string digits = std::to_string(n);
  const int lead = k + static_cast<int>(digits.size()) - 1;  // power of ten of the first digit
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  std::string body;
  if (lead > prec.digits - 1 || count - lead > prec.digits + 1) {
    body = digits.substr(0, 1);
    if (count > 1) body += "." + digits.substr(1);
    body += prec.exponent_letter;
    body += lead < 0 ? '-' : '+';
    body += TwoDigits(lead < 0 ? -lead : lead);
  } else if (lead >= count - 1) {
    body = digits + std::string(static_cast<std::size_t>(lead - (count - 1)), '0');
  } else if (lead >= 0) {
    body = digits.substr(0, static_cast<std::size_t>(lead) + 1) + "." +
           digits.substr(static_cast<std::size_t>(lead) + 1);
  } else {
    body = "." + std::string(static_cast<std::size_t>(-lead - 1), '0') + digits;
  }
  return (v < 0 ? "-" : " ") + body + " ";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Malformed(std::string_view text) {
  throw Error(kTypeMismatch, "not a number item: \"" + std::string(text) + "\"");
}

}  // namespace

std::string ListSingle(float v) { return ListFloat(static_cast<double>(v), kSingle); }

std::string ListDouble(double v) { return ListFloat(v, kDouble); }

std::string ListInteger(long v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }

double ParseNumberItem(std::string_view text) {
  std::size_t i = 0;
  std::size_t end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;

  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // The significant digits (leading zeros dropped) and the power of ten of the place just
  // before the first of them: value = 0.<significant> * 10^position. The first 19 of them are
  // kept as a whole number too; the text of them is taken only when a conversion needs it.
  std::size_t significant = 0;
  std::uint64_t whole = 0;
  std::size_t first = 0;  // where the significant digits begin
  long long position = 0;
  bool any_digit = false;
  // The digits before the point, then those after it (each moves `position` its own way).
  for (const bool fraction : {false, true}) {
    if (fraction) {
      if (i >= end || text[i] != '.') break;
      ++i;
    }
    for (; i < end && IsDigit(text[i]); ++i) {
      const char c = text[i];
      any_digit = true;
      if (significant == 0 && c == '0') {
        if (fraction) --position;
        continue;
      }
      if (significant == 0) first = i;
      if (significant < 19) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
      ++significant;
      if (!fraction) ++position;
    }
  }
  const std::size_t digits_end = i;
  if (!any_digit) Malformed(text);

  if (i < end && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    bool exponent_negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    if (i >= end || !IsDigit(text[i])) Malformed(text);
    long long exponent = 0;
    for (; i < end && IsDigit(text[i]); ++i) {
      if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
    }
    position += exponent_negative ? -exponent : exponent;
  }
  if (i < end && (text[i] == '!' || text[i] == '#')) ++i;
  if (i != end) Malformed(text);

  if (significant == 0) return 0.0;
  // 0.1 * 10^40 is far beyond 2^127, 10^-45 far below 2^-128: decided without converting.
  if (position > 40) throw Error(kOverflow, "number beyond the runtime's range: " + std::string(text));
  if (position < -45) return 0.0;

  double value = 0.0;
  // Up to 15 digits are a whole number a double holds exactly, and so is a power of ten up to
  // 10^22: one multiplication or division of the two is then rounded once, to the nearest, as
  // the full conversion below rounds. The digits of the usual amount and count take this way.
  const long long scale = position - static_cast<long long>(significant);
  if (significant <= 15 && scale >= -22 && scale <= 22) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double digits = static_cast<double>(whole);
    value = scale >= 0 ? digits * kPowers[scale] : digits / kPowers[-scale];
  } else {
    std::string normal = "0.";
    for (std::size_t k = first; k < digits_end; ++k)
      if (text[k] != '.') normal += text[k];
    normal += "e" + std::to_string(position);
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec != std::errc()) Malformed(text);
  }
  if (value >= kRangeTop) throw Error(kOverflow, "number beyond the runtime's range: " + std::string(text));
  if (value < kRangeBottom) return 0.0;
  return negative ? -value : value;
}

long WholePart(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) {
    throw Error(kOverflow, "a number beyond the range of an integer: " + std::to_string(v));
  }
  return static_cast<long>(v);
}

}  // namespace platform
