// Fixed-length record fields: integers, MBF numbers and blank-padded text at offsets.
#include "common/record_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/error.h"

namespace {

using namespace common;

// Gives the number of the platform error that f raises, or 0 when it raises none, so a call that
// wrongly succeeds shows up as 0 against the expected number. Exceptions of other types pass
// through and fail the test.
template <typename F>
int ErrorOf(F f) {
  try {
    f();
  } catch (const platform::Error& e) {
    return e.number();
  }
  return 0;
}

TEST(RecordFields, Int16LittleEndianTwosComplement) {
  // The low byte comes first: 258 is 0x0102 and is stored as 02 01, and -2 is 0xFFFE and is stored
  // as FE FF.
  const struct {
    long value;
    std::uint8_t lo, hi;
  } cases[] = {{0, 0x00, 0x00},       {1, 0x01, 0x00},      {-1, 0xFF, 0xFF}, {258, 0x02, 0x01},
               {32767, 0xFF, 0x7F},   {-32768, 0x00, 0x80}, {-2, 0xFE, 0xFF}, {8000, 0x40, 0x1F}};
  for (const auto& c : cases) {
    // The 9s around offsets 2 and 3 show a write that strays outside the field.
    std::array<std::uint8_t, 5> rec{9, 9, 9, 9, 9};
    PutInt16(rec, 2, c.value);
    EXPECT_EQ(rec, (std::array<std::uint8_t, 5>{9, 9, c.lo, c.hi, 9})) << c.value;
    EXPECT_EQ(GetInt16(rec, 2), c.value);
  }
}

TEST(RecordFields, Int16OutOfRangeIsOverflowAndWritesNothing) {
  // 32768 and -32769 are the first values outside the range on either side. The 7s must survive,
  // so the range has to be checked before the first byte is stored.
  std::array<std::uint8_t, 2> rec{7, 7};
  EXPECT_EQ(ErrorOf([&] { PutInt16(rec, 0, 32768); }), platform::kOverflow);
  EXPECT_EQ(ErrorOf([&] { PutInt16(rec, 0, -32769); }), platform::kOverflow);
  EXPECT_EQ(rec, (std::array<std::uint8_t, 2>{7, 7}));
}

TEST(RecordFields, TextIsBlankPaddedAndCut) {
  // The field covers offsets 1 to 5, so the marks at 0, 6 and 7 must stay through each write.
  std::array<std::uint8_t, 8> rec;
  rec.fill('#');
  PutText(rec, 1, 5, "AB");
  EXPECT_EQ(GetText(rec, 0, 8), "#AB   ##");
  PutText(rec, 1, 5, "ABCDEFGH");
  EXPECT_EQ(GetText(rec, 0, 8), "#ABCDE##");
  PutText(rec, 1, 5, "");
  EXPECT_EQ(GetText(rec, 1, 5), "     ");
  PutText(rec, 0, 0, "X");  // a field of width 0 holds nothing
  EXPECT_EQ(GetText(rec, 0, 8), "#     ##");
}

// Every text length against every width up to past the short-field path (16): the field holds
// the text cut and padded, the bytes around it stay.
TEST(RecordFields, TextOfEveryLengthFillsExactlyItsField) {
  const std::string source = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (std::size_t width = 0; width <= 20; ++width) {
    for (std::size_t length = 0; length <= width + 2; ++length) {
      // Two marks stand before the field and two after it. Lengths run to width + 2, so cutting is
      // tried as well as padding.
      std::vector<std::uint8_t> rec(width + 4, '#');
      PutText(rec, 2, width, std::string_view(source).substr(0, length));
      std::string field = source.substr(0, std::min(length, width));
      field.resize(width, ' ');
      EXPECT_EQ(GetText(rec, 0, rec.size()), "##" + field + "##") << "width " << width << ", length " << length;
    }
  }
}

TEST(RecordFields, TrimTrailingBlanksOnly) {
  EXPECT_EQ(TrimTrailingBlanks("CASH IN BANK   "), "CASH IN BANK");
  EXPECT_EQ(TrimTrailingBlanks("  A B  "), "  A B");
  EXPECT_EQ(TrimTrailingBlanks("     "), "");
  EXPECT_EQ(TrimTrailingBlanks(""), "");
  // A zero byte is not a blank and stops the trimming. The explicit lengths keep it in the
  // strings, since a plain literal would end there.
  EXPECT_EQ(TrimTrailingBlanks(std::string("A\0 ", 3)), std::string("A\0", 2));
}

TEST(RecordFields, NumbersAtOffsets) {
  std::vector<std::uint8_t> rec(12, 0xEE);
  PutSingle(rec, 0, 850331);
  PutDouble(rec, 4, -12345678901.0);
  EXPECT_EQ(GetSingle(rec, 0), 850331.0);
  EXPECT_EQ(GetDouble(rec, 4), -12345678901.0);
  // 850331 lies between 2^19 and 2^20, and the exponent is stored with 128 added: 128 + 20 = 0x94.
  EXPECT_EQ(rec[3], 0x94);   // the single's exponent byte
  EXPECT_EQ(rec[11], 0xA2);  // the double's exponent byte: 2^34 > 1.2E10 >= 2^33
}

TEST(RecordFields, FieldBeyondTheRecordIsFieldOverflow) {
  // Apart from the Int16 write at 10 and the huge offset, these fields end one byte too far: a
  // single at 7 needs offsets 7 to 10, and the last is 9.
  std::vector<std::uint8_t> rec(10, 0);
  EXPECT_EQ(ErrorOf([&] { GetInt16(rec, 9); }), kFieldOverflow);
  EXPECT_EQ(ErrorOf([&] { PutInt16(rec, 10, 1); }), kFieldOverflow);
  EXPECT_EQ(ErrorOf([&] { GetSingle(rec, 7); }), kFieldOverflow);
  EXPECT_EQ(ErrorOf([&] { PutDouble(rec, 3, 1.0); }), kFieldOverflow);
  EXPECT_EQ(ErrorOf([&] { PutText(rec, 5, 6, "X"); }), kFieldOverflow);
  // The largest offset plus 2 wraps round to 1, so a check that simply adds offset and width would
  // let it pass.
  EXPECT_EQ(ErrorOf([&] { GetText(rec, static_cast<std::size_t>(-1), 2); }), kFieldOverflow);
  EXPECT_EQ(rec, std::vector<std::uint8_t>(10, 0));
  // A field of width 0 may start right at the end of the record, and a double at 2 just fits,
  // ending at offset 9.
  EXPECT_EQ(GetText(rec, 10, 0), "");
  EXPECT_EQ(GetDouble(rec, 2), 0.0);
}

}  // namespace
