#include "common/mbf.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/error.h"

namespace common {
namespace {

constexpr int kExponentBias = 128;

struct Parts {
  bool negative = false;
  std::uint64_t mantissa = 0;  // `bits` bits, the top one being the implied bit
  int exponent = 0;            // the exponent byte, possibly out of 1..255
};

// v (finite, non-zero) rounded to `bits` significant bits, ties to even.
Parts Split(double v, int bits) {
  Parts p;
  p.negative = std::signbit(v);
  // |v| = whole * 2^(ex - 53), whole of 53 bits with its top one set: the fields of the double
  // itself, or frexp's for a number too small for them (which the formats cannot hold anyway).
  int ex = 0;
  std::uint64_t whole = 0;
  const auto ieee = std::bit_cast<std::uint64_t>(v);
  if (const int biased = static_cast<int>((ieee >> 52) & 0x7FF); biased != 0) {
    whole = (ieee & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    ex = biased - 1022;
  } else {
    const double f = std::frexp(std::fabs(v), &ex);  // 0.5 <= f < 1
    whole = static_cast<std::uint64_t>(std::ldexp(f, 53));
  }
  if (bits >= 53) {
    p.mantissa = whole << (bits - 53);
  } else {
    const int drop = 53 - bits;
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    const std::uint64_t rest = whole & ((std::uint64_t{1} << drop) - 1);
    p.mantissa = whole >> drop;
    if (rest > half || (rest == half && (p.mantissa & 1))) ++p.mantissa;
    if (p.mantissa >> bits) {  // rounded up to the next power of two
      p.mantissa >>= 1;
      ++ex;
    }
  }
  p.exponent = ex + kExponentBias;
  return p;
}

template <std::size_t N>
std::array<std::uint8_t, N> Encode(double v) {
  constexpr int bits = (static_cast<int>(N) - 1) * 8;  // the sign bit stands in for the implied 1
  std::array<std::uint8_t, N> out{};
  if (!std::isfinite(v)) throw platform::Error(platform::kOverflow, "not a finite number");
  if (v == 0) return out;
  const Parts p = Split(v, bits);
  if (p.exponent > 255) {
    throw platform::Error(platform::kOverflow, "number beyond the record format: " + std::to_string(v));
  }
  if (p.exponent < 1) return out;  // below the smallest value the format holds
  for (std::size_t i = 0; i + 1 < N; ++i) out[i] = static_cast<std::uint8_t>(p.mantissa >> (8 * i));
  out[N - 2] = static_cast<std::uint8_t>((out[N - 2] & 0x7F) | (p.negative ? 0x80 : 0));
  out[N - 1] = static_cast<std::uint8_t>(p.exponent);
  return out;
}

template <std::size_t N>
double Decode(const std::uint8_t* b) {
  constexpr int bits = (static_cast<int>(N) - 1) * 8;
  const int exponent = b[N - 1];
  if (exponent == 0) return 0.0;
  std::uint64_t m = 0;
  for (std::size_t i = 0; i + 1 < N; ++i) m |= std::uint64_t{b[i]} << (8 * i);
  m |= std::uint64_t{1} << (bits - 1);  // the implied bit, where the sign is stored
  const bool negative = (b[N - 2] & 0x80) != 0;
  int scale = exponent - kExponentBias - bits;
  if (bits > 53) {
    const int drop = bits - 53;
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    const std::uint64_t rest = m & ((std::uint64_t{1} << drop) - 1);
    m >>= drop;
    if (rest > half || (rest == half && (m & 1))) ++m;  // may reach 2^53: still exact
    scale += drop;
  }
  const double v = std::ldexp(static_cast<double>(m), scale);
  return negative ? -v : v;
}

}  // namespace

namespace mbf_detail {
std::array<std::uint8_t, kMbfSingleSize> EncodeSingleOtherwise(double v) { return Encode<kMbfSingleSize>(v); }
std::array<std::uint8_t, kMbfDoubleSize> EncodeDoubleOtherwise(double v) { return Encode<kMbfDoubleSize>(v); }
}  // namespace mbf_detail
double DecodeMbfSingle(const std::uint8_t* bytes) { return Decode<kMbfSingleSize>(bytes); }
double DecodeMbfDouble(const std::uint8_t* bytes) { return Decode<kMbfDoubleSize>(bytes); }

namespace {
constexpr int kDoubleBits = (kMbfDoubleSize - 1) * 8;  // 56
}

std::optional<std::int64_t> MbfDoubleWholeNumber(const std::uint8_t* b) {
  const int exponent = b[kMbfDoubleSize - 1];
  if (exponent == 0) return 0;
  std::uint64_t m = 0;
  for (int i = 0; i + 1 < kMbfDoubleSize; ++i) m |= std::uint64_t{b[i]} << (8 * i);
  m |= std::uint64_t{1} << (kDoubleBits - 1);
  const bool negative = (b[kMbfDoubleSize - 2] & 0x80) != 0;
  const int shift = exponent - kExponentBias - kDoubleBits;  // value = m * 2^shift
  if (shift > 63 - kDoubleBits) return std::nullopt;
  std::uint64_t whole = 0;
  if (shift >= 0) {
    whole = m << shift;
  } else {
    if (-shift >= kDoubleBits) return std::nullopt;  // below 1
    if ((m & ((std::uint64_t{1} << -shift) - 1)) != 0) return std::nullopt;
    whole = m >> -shift;
  }
  const auto value = static_cast<std::int64_t>(whole);
  return negative ? -value : value;
}

std::array<std::uint8_t, kMbfDoubleSize> EncodeMbfWholeNumber(std::int64_t n) {
  std::array<std::uint8_t, kMbfDoubleSize> out{};
  if (n == 0) return out;
  const bool negative = n < 0;
  const std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  if (a >> kDoubleBits) throw platform::Error(platform::kOverflow, "whole number beyond 56 bits: " + std::to_string(n));
  int length = 0;
  while (length < kDoubleBits && (a >> length) != 0) ++length;
  const std::uint64_t m = a << (kDoubleBits - length);
  for (int i = 0; i + 1 < kMbfDoubleSize; ++i) out[i] = static_cast<std::uint8_t>(m >> (8 * i));
  out[kMbfDoubleSize - 2] = static_cast<std::uint8_t>((out[kMbfDoubleSize - 2] & 0x7F) | (negative ? 0x80 : 0));
  out[kMbfDoubleSize - 1] = static_cast<std::uint8_t>(kExponentBias + length);
  return out;
}

}  // namespace common
