// The amount of a check in words, and the amount in figures protected by stars.
#include "cash_journals/check_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cash_journals::AmountToWords;

TEST(AmountInWords, EveryRuleAndExample) {
  struct Case {
    double cents;
    std::string line1;
    std::string line2;
  };
  const std::vector<Case> cases = {
      {100, "*** One Dollar and no Cents ***", ""},  // singular only for exactly one dollar
      {1000000, "*** Ten Thousand Dollars and no Cents ***", ""},
      {100000000, "*** One Million Dollars and no Cents ***", ""},  // no "Thousand"
      {10, "*** Ten Cents ***", ""},
      {1, "*** One Cent ***", ""},
      {2101, "*** Twenty One Dollars and One Cent ***", ""},
      {100100, "*** One Thousand One Dollars and no Cents ***", ""},  // not just "One ": plural
      {0, "*** no Cents ***", ""},
      {1100, "*** Eleven Dollars and no Cents ***", ""},
      {100000001, "*** One Million Dollars and One Cent ***", ""},
      {-500, "*** Zero Dollars and no Cents ***", ""},
      // 66 characters still fit on one line; 67 are split at the first blank from the middle
      // on, the second line padded with stars to the length of the first.
      {313813, "*** Three Thousand One Hundred Thirty Eight Dollars and Thirteen Cents ***", ""},
      {115838, "*** One Thousand One Hundred Fifty Eight ***", "********* Dollars and Thirty Eight Cents ***"},
      {1234567, "*** Twelve Thousand Three Hundred Forty ***", "**** Five Dollars and Sixty Seven Cents ***"},
      {99999999999, "*** Nine Hundred Ninety Nine Million Nine Hundred Ninety Nine Thousand ***",
       "*************** Nine Hundred Ninety Nine Dollars and Ninety Nine Cents ***"},
      {100000000000, "*** Amount Too Large !! ***", ""},  // twelve digits
      {-100000000000, "*** Amount Too Large !! ***", ""},
  };
  for (const Case& c : cases) {
    const auto words = AmountToWords(c.cents);
    EXPECT_EQ(words.line1, c.line1) << c.cents;
    EXPECT_EQ(words.line2, c.line2) << c.cents;
    if (!c.line2.empty()) EXPECT_EQ(words.line1.size(), words.line2.size()) << c.cents;
  }
}

TEST(AmountInWords, TheFiguresAreProtectedByStars) {
  EXPECT_EQ(cash_journals::ProtectedAmount(123456), "$******1,234.56 ");
  EXPECT_EQ(cash_journals::ProtectedAmount(0), "$***********.00 ");
  EXPECT_EQ(cash_journals::ProtectedAmount(12345678901), "$123,456,789.01 ");  // no blank left to fill
}

}  // namespace
