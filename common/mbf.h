#pragma once
// Microsoft Binary Format numbers as the record files hold them.
//
// Single, 4 bytes:                       Double, 8 bytes:
//   offset 0  mantissa bits 7..0 (low)     offsets 0..5  mantissa bytes, low first
//   offset 1  mantissa bits 15..8          offset 6      bit 7: sign (1 = negative),
//   offset 2  bit 7: sign (1 = negative),                bits 6..0: the top mantissa bits
//             bits 6..0: mantissa bits 22..16  offset 7  exponent byte
//   offset 3  exponent byte
//
// value = 0.1mmm... (binary, the leading 1 implied) * 2^(exponent - 128); exponent byte 0 means
// the value 0 whatever the other bytes hold. A single has 24 significant bits, a double 56.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace common {

inline constexpr int kMbfSingleSize = 4;
inline constexpr int kMbfDoubleSize = 8;

namespace mbf_detail {
// The encoding of every value other than a normal double whose bits fit the format and whose
// exponent the format holds: rounding, zero, overflow (mbf.cpp).
std::array<std::uint8_t, kMbfSingleSize> EncodeSingleOtherwise(double v);
std::array<std::uint8_t, kMbfDoubleSize> EncodeDoubleOtherwise(double v);

// A normal double within the format's exponents whose 53 bits fit the format's (always so for
// the 8-byte one; for the 4-byte one when the bits it drops are zeros, as they are for every
// value that came from a single): the bytes are its own fields moved into place, nothing to
// round. Inline, as records are full of such numbers; false for any other value.
template <std::size_t N>
inline bool FieldsMoved(double v, std::array<std::uint8_t, N>& out) {
  constexpr int bits = (static_cast<int>(N) - 1) * 8;  // the sign bit stands in for the implied 1
  const auto ieee = std::bit_cast<std::uint64_t>(v);
  const int biased = static_cast<int>((ieee >> 52) & 0x7FF);
  const int exponent = biased - 1022 + 128;
  const std::uint64_t whole = (ieee & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  constexpr int drop = bits >= 53 ? 0 : 53 - bits;
  constexpr std::uint64_t dropped = (std::uint64_t{1} << drop) - 1;
  if (biased == 0 || biased == 0x7FF || exponent < 1 || exponent > 255 || (whole & dropped) != 0) return false;
  std::uint64_t m = whole >> drop;
  if constexpr (bits > 53) m = whole << (bits - 53);
  m = (m & ~(std::uint64_t{1} << (bits - 1))) | ((ieee >> 63) << (bits - 1));  // the sign for the implied bit
  if constexpr (N == 8 && std::endian::native == std::endian::little) {
    const std::uint64_t word = m | (static_cast<std::uint64_t>(exponent) << 56);  // the bytes in order
    std::memcpy(out.data(), &word, N);
  } else if constexpr (N == 4 && std::endian::native == std::endian::little) {
    const auto word = static_cast<std::uint32_t>(m | (static_cast<std::uint64_t>(exponent) << 24));
    std::memcpy(out.data(), &word, N);
  } else {
    for (std::size_t i = 0; i + 1 < N; ++i) out[i] = static_cast<std::uint8_t>(m >> (8 * i));
    out[N - 1] = static_cast<std::uint8_t>(exponent);
  }
  return true;
}
}  // namespace mbf_detail

// Rounds to 24 bits, to nearest, ties to even. Throws platform::Error(6 "Overflow") for a value
// at or beyond 2^127 after rounding, an infinity or not-a-number; a value below the smallest
// stored one (2^-128) is written as 0.
inline std::array<std::uint8_t, kMbfSingleSize> EncodeMbfSingle(double v) {
  std::array<std::uint8_t, kMbfSingleSize> out;
  return mbf_detail::FieldsMoved(v, out) ? out : mbf_detail::EncodeSingleOtherwise(v);
}
// The exact value of the single, as a double.
double DecodeMbfSingle(const std::uint8_t* bytes);

// A double's 53 bits fit the 56 of the format, so this rounds only to drop a value below 2^-128
// to 0; overflow as for the single.
inline std::array<std::uint8_t, kMbfDoubleSize> EncodeMbfDouble(double v) {
  std::array<std::uint8_t, kMbfDoubleSize> out;
  return mbf_detail::FieldsMoved(v, out) ? out : mbf_detail::EncodeDoubleOtherwise(v);
}
// Rounds the 56 stored bits to the 53 of a double (to nearest, ties to even); what
// EncodeMbfDouble wrote comes back unchanged.
double DecodeMbfDouble(const std::uint8_t* bytes);

// Amounts are doubles of whole cents; a sum of them is made on these, never on a double, so that
// no cent is lost to rounding whatever the size.
// The stored double as a whole number, exactly (all 56 bits); nullopt when it has a fraction or
// is 2^63 or more in size.
std::optional<std::int64_t> MbfDoubleWholeNumber(const std::uint8_t* bytes);
// A whole number below 2^56 in size, exactly; error 6 (overflow) beyond.
std::array<std::uint8_t, kMbfDoubleSize> EncodeMbfWholeNumber(std::int64_t n);

}  // namespace common
