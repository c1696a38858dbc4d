// Numbers in text files: list style as PRINT # writes it, number items as INPUT # reads them.
#include "platform/basic_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/error.h"

namespace {

using platform::ListDouble;
using platform::ListInteger;
using platform::ListSingle;
using platform::ParseNumberItem;

// Turns the outcome of a parse into one number: the number carried by the platform::Error thrown,
// or 0 if the text was accepted. A refusal test therefore also fails, by comparing with 0, when
// bad text gets through.
int ErrorOf(std::string_view text) {
  try {
    ParseNumberItem(text);
  } catch (const platform::Error& e) {
    return e.number();
  }
  return 0;
}

struct SingleCase {
  float value;
  const char* text;
};

TEST(ListSingle, WritesTheRuntimesText) {
  // The cases sit in pairs around the switch from fixed to exponent form. 9999999 still prints as
  // a whole number and 10000000 becomes 1E+07. Below 1 the digits needed decide, not the size:
  // 1e-7 takes seven places and stays fixed, while 0.008 comes out with the digits 8000001, would
  // need nine places, and so gets an exponent. Negative zero prints without a minus.
  const SingleCase cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {5.0f, " 5 "},
      {-5.0f, "-5 "},
      {850331.0f, " 850331 "},
      {9999999.0f, " 9999999 "},
      {10000000.0f, " 1E+07 "},
      {15000000.0f, " 1.5E+07 "},
      {12345678.0f, " 1.234568E+07 "},
      {-12345678.0f, "-1.234568E+07 "},
      {16777215.0f, " 1.677722E+07 "},
      {1.0f / 3.0f, " .3333334 "},  // the runtime's rounding byte, not the nearest 7 digits
      {2.0f / 3.0f, " .6666667 "},
      {-1.0f / 3.0f, "-.3333334 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {123.45f, " 123.45 "},
      {64018.79f, " 64018.79 "},
      {1234.5f, " 1234.5 "},
      {0.1f, " .1 "},
      {0.01f, " .01 "},
      {0.0001234f, " .0001234 "},   // seven places after the point still fixed
      {0.00001234f, " 1.234E-05 "},  // eight would be too many
      {1e-7f, " .0000001 "},
      {1e-8f, " 1E-08 "},
      {0.008f, " 8.000001E-03 "},  // the runtime's digits for this single
      {1e20f, " 1E+20 "},
      {-3.295621e-30f, "-3.295621E-30 "},
      {1.7014117e38f, " 1.701412E+38 "},
  };
  for (const auto& c : cases) EXPECT_EQ(ListSingle(c.value), c.text) << "value " << c.value;
}

TEST(ListSingle, RefusesValuesTheRuntimeCannotHold) {
  // 3e38 and -1.8e38 are ordinary finite floats, but they lie beyond the runtime's largest single,
  // about 1.7014E+38. A check for infinity and NaN alone would let them through.
  for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN(), 3e38f, -1.8e38f}) {
    try {
      ListSingle(v);
      // Reached only when ListSingle returned normally. ADD_FAILURE records the failure without
      // leaving the loop, so the remaining values are still tried.
      ADD_FAILURE() << "no error for " << v;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kOverflow) << v;
    }
  }
  // Below the smallest value of the stored format the runtime has 0.
  EXPECT_EQ(ListSingle(1e-39f), " 0 ");
}

struct DoubleCase {
  double value;
  const char* text;
};

TEST(ListDouble, WritesTheRuntimesText) {
  // Doubles follow the same pattern with sixteen digits and D as the exponent letter.
  // 999999999999999 stays fixed and 1e16 turns into 1D+16; 1e-17 would need seventeen places after
  // the point and turns into 1D-17.
  const DoubleCase cases[] = {
      {0.0, " 0 "},
      {-7.0, "-7 "},
      {1.5e17, " 1.5D+17 "},
      {1e16, " 1D+16 "},
      {9999999999999999.0, " 1D+16 "},  // not a double; the nearest one is 1E16
      {999999999999999.0, " 999999999999999 "},
      {1e11, " 100000000000 "},
      {-99999999999.0, "-99999999999 "},
      {12345678.0, " 12345678 "},
      {0.1, " .1 "},
      {1.0 / 3.0, " .3333333333333333 "},
      {2.0 / 3.0, " .6666666666666666 "},
      {123456.78, " 123456.78 "},
      {1e-17, " 1D-17 "},
      {1.25e-30, " 1.25D-30 "},
      {1.701411834604692e38, " 1.701411834604692D+38 "},
      {76588.11499445105, " 76588.11499445106 "},  // the runtime's digits, not the nearest
  };
  for (const auto& c : cases) EXPECT_EQ(ListDouble(c.value), c.text) << "value " << c.value;
}

TEST(ListInteger, BlankOrMinusThenDigitsThenBlank) {
  // The leading position holds a blank or the minus, and the blank after the digits is always
  // there, so a positive and a negative number with the same digits have the same length.
  EXPECT_EQ(ListInteger(0), " 0 ");
  EXPECT_EQ(ListInteger(95000), " 95000 ");
  EXPECT_EQ(ListInteger(-1), "-1 ");
  EXPECT_EQ(ListInteger(-32768), "-32768 ");
}

TEST(ParseNumberItem, ReadsDecimalTexts) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {" 5 ", 5},
      {"5", 5},
      {"-5 ", -5},
      {"+7", 7},
      {"\t850331\t", 850331},
      {" .3333334 ", 0.3333334},
      {"-.25", -0.25},
      {"0.5", 0.5},
      {"5.", 5},
      {"007", 7},
      {" 1.5E+07 ", 1.5e7},
      {"1.234568E+07", 12345680},
      {" 1E-08 ", 1e-8},
      {"1.5D+17", 1.5e17},
      {"2.5d-3", 0.0025},
      {"1e2", 100},
      {"1E2!", 100},
      {"2.5#", 2.5},
      {"100000000000", 1e11},
      {"-0", 0},
      {"0E+99999999999999", 0},
      {"0.00000000000000000000000000000000000000000000000000001", 0},  // below the range
      {"1E-40", 0},
      {"12345678901234567890123456789", 1.2345678901234568e28},
  };
  // EXPECT_EQ compares the doubles exactly, with no tolerance, so the parser must arrive at the
  // very double the C++ literal gives.
  for (const auto& c : cases) EXPECT_EQ(ParseNumberItem(c.text), c.value) << '"' << c.text << '"';
  // -0.0 == 0.0 is true, so the table above cannot tell the two apart; only the sign bit shows
  // that a negative zero was dropped.
  EXPECT_FALSE(std::signbit(ParseNumberItem("-0")));
}

// Every decimal text reads as the nearest double, whichever way the parser takes: the short
// texts of amounts and counts as the long ones, with a point anywhere and an exponent or none.
TEST(ParseNumberItem, ReadsTheNearestDoubleOfEveryDecimalText) {
  std::mt19937_64 gen(26);
  for (int k = 0; k < 50000; ++k) {
    std::string digits;
    const int n = 1 + static_cast<int>(gen() % 19);
    for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + gen() % 10);
    const size_t point = gen() % (digits.size() + 1);
    std::string text = (gen() % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
    if (gen() % 3 == 0) text += "E" + std::to_string(static_cast<int>(gen() % 41) - 20);
    double want = 0;
    std::from_chars(text.data() + (text[0] == '-'), text.data() + text.size(), want);
    if (text[0] == '-') want = -want;
    if (std::fabs(want) < 1e-30 || std::fabs(want) > 1e37) continue;  // near either end of the range
    ASSERT_EQ(ParseNumberItem(text), want) << text;
  }
}

TEST(ParseNumberItem, RefusesMalformedItemsAsTypeMismatch) {
  // Near misses of accepted texts: blanks are allowed around a number but not inside it ("1 2", "-
  // 5"), one trailing ! or # is allowed but not % or a second !, and an exponent needs digits both
  // before and after its letter. The empty item is refused too and does not read as 0.
  for (const char* text : {"", "   ", "-", "+", ".", "-.", "E5", "ABC", "12X", "1 2", "- 5", "1.2.3",
                           "1E", "1E+", "1E5.5", "&H10", "5%", "5!!", "--5", "1,5", "\x1a"}) {
    EXPECT_EQ(ErrorOf(text), platform::kTypeMismatch) << '"' << text << '"';
  }
}

TEST(ParseNumberItem, OverflowBeyondTheRuntimesRange) {
  // The last text is 2 to the 127th power written out, the first value too large for the runtime,
  // so the limit itself is refused. The exponent of twenty nines does not fit a 64-bit integer
  // either and must still end as an overflow, not wrap round to a small exponent.
  for (const char* text : {"1E39", "-1.8E+38", "1D+300", "1E99999999999999999999", "170141183460469231731687303715884105728"}) {
    EXPECT_EQ(ErrorOf(text), platform::kOverflow) << text;
  }
  EXPECT_EQ(ParseNumberItem("1.7E+38"), 1.7e38);
}

TEST(ListAndParse, SinglesReadBackFromTheirText) {
  // Seven digits do not hold every single, but every value our files keep (counters, dates,
  // account numbers, whole amounts up to 7 digits) comes back unchanged.
  for (float v : {0.0f, 1.0f, -1.0f, 850331.0f, 991231.0f, 9999999.0f, -9999999.0f, 4012.0f, 0.5f,
                  123.25f, 1.5e7f, 1e-8f}) {
    // The parser returns a double, which for a text such as .1 is not the double value of the
    // float. Only after narrowing back to float can the two be compared.
    EXPECT_EQ(static_cast<float>(ParseNumberItem(ListSingle(v))), v) << v;
  }
  for (double v : {0.0, 1e11, -1e11, 12345678901.0, 0.1, -123456.78}) {
    // No cast here: a double's text has to lead straight back to the same double.
    EXPECT_EQ(ParseNumberItem(ListDouble(v)), v) << v;
  }
}

}  // namespace
