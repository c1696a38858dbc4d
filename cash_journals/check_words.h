#pragma once
// The amount of a check in words, and in figures protected by stars, as the check form
// prints them.
#include <string>

namespace cash_journals {

struct AmountInWords {
  std::string line1;
  std::string line2;  // empty when the words fit on one line
};

// The words of an amount in cents, between "*** " and " ***"; a text of 67 characters or more
// is split in two lines of the same length, the second padded with stars in front. From
// 100,000,000,000 cents on: "*** Amount Too Large !! ***". A negative amount reads
// "Zero Dollars and no Cents".
AmountInWords AmountToWords(double cents);

// The words before the stars are put around them ("One Dollar and no Cents").
std::string WordsOf(double cents);

// FormatAmount's text with every blank before the last character made a star:
// "$******1,234.56 " for 123456 cents.
std::string ProtectedAmount(double cents);

}  // namespace cash_journals
