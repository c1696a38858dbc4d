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
#include <cstdint>
#include <optional>

namespace common {

inline constexpr int kMbfSingleSize = 4;
inline constexpr int kMbfDoubleSize = 8;

// Rounds to 24 bits, to nearest, ties to even. Throws platform::Error(6 "Overflow") for a value
// at or beyond 2^127 after rounding, an infinity or not-a-number; a value below the smallest
// stored one (2^-128) is written as 0.
std::array<std::uint8_t, kMbfSingleSize> EncodeMbfSingle(double v);
// The exact value of the single, as a double.
double DecodeMbfSingle(const std::uint8_t* bytes);

// A double's 53 bits fit the 56 of the format, so this rounds only to drop a value below 2^-128
// to 0; overflow as for the single.
std::array<std::uint8_t, kMbfDoubleSize> EncodeMbfDouble(double v);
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
