/*
 * Pins the exact text that the formatting routines produce and the numbers they read back. Amounts
 * are checked from a table of cents and expected text; trimming, upper case and number conversion
 * are checked by single calls. Blanks count in every comparison, since the results are laid out by
 * column.
 */
#include "common/text_format.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase {
  double cents;
  const char* shown;
};

TEST(FormatAmount, ShowsCentsWithCommasPointAndTrailingSign) {
  // The width is fixed at 16: the dollar sign, 14 columns and the sign. 99999999999 cents just
  // fills it; one cent more gives asterisks, without a minus even for a negative amount. -0.4
  // rounds to 0 but keeps its minus.
  const AmountCase cases[] = {
      {0, "$           .00 "},
      {-0.0, "$           .00 "},
      {5, "$           .05 "},
      {-5, "$           .05-"},
      {12, "$           .12 "},
      {100, "$          1.00 "},
      {1250, "$         12.50 "},
      {12345, "$        123.45 "},
      {-99999, "$        999.99-"},
      {123456, "$      1,234.56 "},
      {12345678, "$    123,456.78 "},
      {123456789, "$  1,234,567.89 "},
      {-123456789, "$  1,234,567.89-"},
      {99999999999.0, "$999,999,999.99 "},
      {1e11, "$          **** "},
      {-1e11, "$          **** "},
      {12.4, "$           .12 "},
      {12.5, "$           .13 "},
      // The signed amount is rounded (INT(cents + 0.5)), so a half cent below zero goes up.
      {-12.5, "$           .12-"},
      {-12.6, "$           .13-"},
      {-0.4, "$           .00-"},
  };
  for (const auto& c : cases) {
    const std::string text = common::FormatAmount(c.cents);
    EXPECT_EQ(text, c.shown) << "cents " << c.cents;
    EXPECT_EQ(text.size(), 16u);
  }
}

TEST(TextRoutines, TrimAndUpperCase) {
  EXPECT_EQ(common::TrimRight("ab  "), "ab");
  EXPECT_EQ(common::TrimRight("   "), "");
  EXPECT_EQ(common::TrimRight(" a b"), " a b");
  // The brace comes directly after z in ASCII, so it tests the upper end of the letter range.
  EXPECT_EQ(common::UpperCaseText("go Go 12-z{"), "GO GO 12-Z{");
}

TEST(TextRoutines, ValReadsTheLeadingNumberLikeTheRuntime) {
  EXPECT_EQ(common::BasicVal("12-"), 12);
  EXPECT_EQ(common::BasicVal("-12.5"), -12.5);
  // Blanks inside the number are skipped.
  EXPECT_EQ(common::BasicVal("  1 2"), 12);
  EXPECT_EQ(common::BasicVal("abc"), 0);
  EXPECT_EQ(common::BasicVal("1.5E2x"), 150);
  EXPECT_EQ(common::BasicVal("."), 0);
  EXPECT_EQ(common::BasicVal(""), 0);
}

TEST(TextRoutines, ListStyleWholeNumbers) {
  EXPECT_EQ(common::ListNumber(53), " 53 ");
  EXPECT_EQ(common::ListNumber(-4), "-4 ");
  EXPECT_EQ(common::StrNumber(30), " 30");
  std::string text = "Status";
  // The smallest value is written as a subtraction because its digits alone do not fit a long
  // long.
  for (const long long value : {0LL, 7999LL, -1LL, -9223372036854775807LL - 1}) common::AppendListNumber(text, value);
  EXPECT_EQ(text, "Status 0  7999 -1 -9223372036854775808 ");
}

}  // namespace
