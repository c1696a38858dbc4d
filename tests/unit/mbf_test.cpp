// Microsoft Binary Format singles and doubles in record files.
#include "common/mbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/error.h"

namespace {

using common::DecodeMbfDouble;
using common::DecodeMbfSingle;
using common::EncodeMbfDouble;
using common::EncodeMbfSingle;
using Bytes4 = std::array<std::uint8_t, 4>;
using Bytes8 = std::array<std::uint8_t, 8>;

// The four bytes run from the lowest mantissa byte to the exponent byte, and the sign takes the
// top bit of the third. A value is 1.f * 2^(e - 129). So 10.0 = 1.25 * 2^3 has exponent byte 129 +
// 3 = 0x84 and fraction 0.25 * 128 = 0x20, and -2.5 = -1.25 * 2^1 has 0x82 and 0x20 | 0x80 = 0xA0.
TEST(MbfSingle, KnownBytes) {
  const struct {
    double value;
    Bytes4 bytes;
  } cases[] = {
      {0.0, {0, 0, 0, 0}},
      {-0.0, {0, 0, 0, 0}},
      {1.0, {0x00, 0x00, 0x00, 0x81}},
      {-1.0, {0x00, 0x00, 0x80, 0x81}},
      {0.5, {0x00, 0x00, 0x00, 0x80}},
      {10.0, {0x00, 0x00, 0x20, 0x84}},
      {-2.5, {0x00, 0x00, 0xA0, 0x82}},
      {1.0 / 3.0, {0xAB, 0xAA, 0x2A, 0x7F}},
      {0.008, {111, 18, 3, 122}},  // as the interpreter writes MKS$(.008)
      {850331.0, {0xB0, 0x99, 0x4F, 0x94}},
      {(1.0 - std::ldexp(1.0, -24)) * std::ldexp(1.0, 127), {0xFF, 0xFF, 0x7F, 0xFF}},
      {std::ldexp(1.0, -128), {0x00, 0x00, 0x00, 0x01}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeMbfSingle(c.value), c.bytes) << c.value;
    // False for -0.0 as well, so both zeros are checked for encoding only; both must give four
    // zero bytes.
    if (c.value != 0) {
      EXPECT_EQ(DecodeMbfSingle(c.bytes.data()), static_cast<float>(c.value)) << c.value;
    }
  }
}

// A single's value is laid out from its own bits; a double a hair above it goes the rounding
// way and must come to the same bytes.
TEST(MbfSingle, ValueOfASingleMatchesTheRoundedWay) {
  std::mt19937 gen(26);
  std::uniform_int_distribution<int> exponent(-125, 127);  // the normal singles
  std::uniform_int_distribution<std::uint32_t> fraction(0, (1u << 24) - 1);
  for (int k = 0; k < 20000; ++k) {
    const double magnitude = std::ldexp(static_cast<double>(fraction(gen) | (1u << 23)), exponent(gen) - 24);
    const double v = k % 2 == 0 ? magnitude : -magnitude;
    const float f = static_cast<float>(v);
    ASSERT_EQ(static_cast<double>(f), v);
    const Bytes4 bytes = EncodeMbfSingle(v);
    ASSERT_EQ(bytes, EncodeMbfSingle(std::nextafter(v, v > 0 ? 1e300 : -1e300))) << v;
    ASSERT_EQ(DecodeMbfSingle(bytes.data()), f) << v;
  }
}

TEST(MbfSingle, RoundsToNearestTiesToEven) {
  const double one = 1.0;
  const double ulp = std::ldexp(1.0, -23);  // spacing of singles in [1, 2)
  EXPECT_EQ(DecodeMbfSingle(EncodeMbfSingle(one + ulp / 2).data()), one);            // tie, even below
  EXPECT_EQ(DecodeMbfSingle(EncodeMbfSingle(one + 3 * ulp / 2).data()), one + 2 * ulp);  // tie, even above
  EXPECT_EQ(DecodeMbfSingle(EncodeMbfSingle(one + ulp * 0.51).data()), one + ulp);
  EXPECT_EQ(DecodeMbfSingle(EncodeMbfSingle(one + ulp * 0.49).data()), one);
  EXPECT_EQ(DecodeMbfSingle(EncodeMbfSingle(-(one + ulp * 0.51)).data()), -(one + ulp));
  // Rounding up carries into the exponent.
  EXPECT_EQ(EncodeMbfSingle(2.0 - std::ldexp(1.0, -30)), (Bytes4{0x00, 0x00, 0x00, 0x82}));
  // An amount in cents that a single cannot hold is rounded, not cut.
  EXPECT_EQ(DecodeMbfSingle(EncodeMbfSingle(16777217.0).data()), 16777216.0);
  // From 2^24 on singles are 2 apart, so 16777219 is a tie between 16777218 and 16777220 and goes
  // to the one with the even mantissa.
  EXPECT_EQ(DecodeMbfSingle(EncodeMbfSingle(16777219.0).data()), 16777220.0);
}

TEST(MbfSingle, OverflowAndTheSmallestValues) {
  const double top = std::ldexp(1.0, 127);
  // 2^127 would need exponent byte 256. The third value lies below it, but only a quarter step
  // under, so rounding lifts it to 2^127 and the range has to be judged after rounding. -3e38
  // would fit an IEEE float but not this format, and NaN must report overflow too.
  for (double v : {top, -top, top * (1 - std::ldexp(1.0, -26)), 1e39, -3e38,
                   std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    try {
      EncodeMbfSingle(v);
      ADD_FAILURE() << "no error for " << v;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kOverflow) << v;
    }
  }
  EXPECT_EQ(EncodeMbfSingle(std::ldexp(1.0, -129)), (Bytes4{0, 0, 0, 0}));
  EXPECT_EQ(EncodeMbfSingle(-1e-300), (Bytes4{0, 0, 0, 0}));
  // Just under the smallest value 2^-128, yet not flushed to 0: rounding to 24 bits gives 2^-128
  // first, and that has exponent byte 1.
  EXPECT_EQ(EncodeMbfSingle(std::ldexp(1.0, -128) * (1 - std::ldexp(1.0, -30))), (Bytes4{0, 0, 0, 1}));
  // Exponent 0 is the value 0, whatever the mantissa bytes hold.
  const Bytes4 junk{0x12, 0x34, 0xD6, 0x00};
  EXPECT_EQ(DecodeMbfSingle(junk.data()), 0.0);
}

TEST(MbfSingle, EverySingleOfTheFormatReadsBackUnchanged) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<std::uint32_t> any;
  for (int i = 0; i < 200000; ++i) {
    Bytes4 b;
    const std::uint32_t r = any(gen);
    std::memcpy(b.data(), &r, 4);
    // Every pattern with exponent byte 0 decodes to 0, which encodes as four zero bytes, so
    // leftover mantissa or sign bits could not come back.
    if (b[3] == 0) b = {0, 0, 0, 0};
    const double v = DecodeMbfSingle(b.data());
    ASSERT_EQ(EncodeMbfSingle(v), b) << v;
    // Above the smallest exponents (where IEEE singles run out of bits) a float holds it exactly.
    if (b[3] > 2) {
      ASSERT_EQ(static_cast<double>(static_cast<float>(v)), v);
    }
  }
}

// Same layout as the single with four more mantissa bytes in front: 100 = 1.5625 * 2^6 gives 129 +
// 6 = 0x87 and 0.5625 * 128 = 0x48. A double fills only 53 of the 56 mantissa bits, so the lowest
// three stay 0, as in the 0xD0 of 0.1.
TEST(MbfDouble, KnownBytes) {
  const struct {
    double value;
    Bytes8 bytes;
  } cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {1.0, {0, 0, 0, 0, 0, 0, 0x00, 0x81}},
      {-1.0, {0, 0, 0, 0, 0, 0, 0x80, 0x81}},
      {100.0, {0, 0, 0, 0, 0, 0, 0x48, 0x87}},
      {1e11, {0, 0, 0, 0x40, 0xB7, 0x43, 0x3A, 0xA5}},
      {-1e11, {0, 0, 0, 0x40, 0xB7, 0x43, 0xBA, 0xA5}},
      {0.1, {0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x4C, 0x7D}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeMbfDouble(c.value), c.bytes) << c.value;
    EXPECT_EQ(DecodeMbfDouble(c.bytes.data()), c.value) << c.value;
  }
}

TEST(MbfDouble, WritesAndReadsBackEveryDoubleInRange) {
  std::mt19937_64 gen(11);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  // With a mantissa in [1, 2) these exponents span the format, from 2^-128 (exponent byte 1) up to
  // just below 2^127 (byte 255).
  std::uniform_int_distribution<int> exponent(-128, 126);
  for (int i = 0; i < 200000; ++i) {
    double v = std::ldexp(mantissa(gen), exponent(gen));
    if (i & 1) v = -v;
    // Scaling brings even the largest values down to about 1.7e8. Many small ones round to 0 or
    // -0, which compare equal after the trip.
    if (i % 7 == 0) v = std::round(v * 1e-30);  // whole amounts in cents as well
    ASSERT_EQ(DecodeMbfDouble(EncodeMbfDouble(v).data()), v) << v;
  }
  for (double v : {std::ldexp(1.0, 127), 1e39, std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(EncodeMbfDouble(v), platform::Error) << v;
  }
  // Less than half of 2^-128 (about 2.9e-39), so it becomes 0 without an error, unlike values that
  // are too large.
  EXPECT_EQ(EncodeMbfDouble(1e-39), (Bytes8{0, 0, 0, 0, 0, 0, 0, 0}));
}

// Near 1 the lowest stored bit is worth 2^-55 and a double's last bit 2^-52, so a remainder of 4
// in the low three bits is the tie. 0x0C is 12 * 2^-55, halfway between 1 + 2^-52 and 1 + 2^-51,
// and goes up to the even neighbour.
TEST(MbfDouble, ExtraStoredBitsRoundToNearestEven) {
  // The three lowest of the 56 stored bits do not fit a double.
  const Bytes8 tie{0x04, 0, 0, 0, 0, 0, 0, 0x81};       // 1 + 4 * 2^-55 = 1 + 2^-53
  const Bytes8 above{0x05, 0, 0, 0, 0, 0, 0, 0x81};     // just above the tie
  const Bytes8 odd_tie{0x0C, 0, 0, 0, 0, 0, 0, 0x81};   // 1 + 3 * 2^-53: a tie above an odd value
  EXPECT_EQ(DecodeMbfDouble(tie.data()), 1.0);
  EXPECT_EQ(DecodeMbfDouble(above.data()), 1.0 + std::ldexp(1.0, -52));
  EXPECT_EQ(DecodeMbfDouble(odd_tie.data()), 1.0 + std::ldexp(1.0, -51));
  const Bytes8 all{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x80};  // just below 1: rounds to 1
  EXPECT_EQ(DecodeMbfDouble(all.data()), 1.0);
}

// Whole cents are read and written exactly, all 56 bits, where a double would round: a sum on
// them loses nothing. A fraction, or a number too large, is no whole number.
TEST(MbfDouble, WholeNumbersExactlyBeyondADouble) {
  const std::int64_t big = (std::int64_t{1} << 55) + 1;  // needs 56 bits
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{123456789},
                         std::int64_t{-99999999999}, big, -big, (std::int64_t{1} << 56) - 1}) {
    const Bytes8 b = common::EncodeMbfWholeNumber(n);
    ASSERT_EQ(common::MbfDoubleWholeNumber(b.data()), n) << n;
    if (n != big && n != -big && std::llabs(n) < (std::int64_t{1} << 53)) {
      EXPECT_EQ(b, EncodeMbfDouble(static_cast<double>(n))) << n;  // the same bytes as a double's
    }
  }
  // 2^55 + 1 through a double would lose its last cent.
  const Bytes8 b = common::EncodeMbfWholeNumber(big);
  EXPECT_NE(static_cast<std::int64_t>(DecodeMbfDouble(b.data())), big);
  EXPECT_EQ(*common::MbfDoubleWholeNumber(b.data()) + 1 - big, 1);
  // A large whole number stored with a shift beyond 56 bits (2^60).
  EXPECT_EQ(common::MbfDoubleWholeNumber(EncodeMbfDouble(std::ldexp(1.0, 60)).data()), std::int64_t{1} << 60);
  for (double v : {0.5, 1234.25, -0.01, std::ldexp(1.0, 63), 1e30}) {
    EXPECT_EQ(common::MbfDoubleWholeNumber(EncodeMbfDouble(v).data()), std::nullopt) << v;
  }
  EXPECT_THROW(common::EncodeMbfWholeNumber(std::int64_t{1} << 56), platform::Error);
}

}  // namespace
