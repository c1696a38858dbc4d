#include "cash_journals/check_words.h"

#include <cmath>
#include <string_view>

#include "common/text_format.h"

namespace cash_journals {
namespace {

constexpr std::string_view kOnes[10] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
constexpr std::string_view kTeens[10] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                         "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
constexpr std::string_view kTens[10] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

constexpr int kMostDigits = 11;      // 999,999,999.99
constexpr size_t kOneLineBelow = 67; // words of 67 characters or more take two lines
constexpr size_t kLongestPart = 66;

// The digits of the amount without a sign, as the runtime prints the number.
std::string DigitsOf(double cents) {
  const double whole = std::floor(std::fabs(cents) + 0.5);
  if (whole >= 1e15) return std::string(16, '9');  // far too large in any case
  return std::to_string(static_cast<long long>(whole));
}

}  // namespace

std::string ProtectedAmount(double cents) {
  std::string text = common::FormatAmount(cents);
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == ' ') text[i] = '*';
  return text;
}

std::string WordsOf(double cents) {
  const std::string digits = DigitsOf(cents);
  const int n = static_cast<int>(digits.size());
  // d(p): digit p counted from the right, 1 = units of cents; 0 past the left end.
  auto d = [&](int p) { return p >= 1 && p <= n ? digits[static_cast<size_t>(n - p)] - '0' : 0; };
  std::string text;
  int p = n + 1;
  int c = 0;  // words in the group in hand
  // Where the words start: at the hundreds, the tens or the units of the highest group.
  enum Step { kAtHundreds, kAtTens, kAtUnits };
  Step step = (n == 5 || n == 8 || n == 11)            ? kAtHundreds
              : (n == 2 || n == 4 || n == 7 || n == 10) ? kAtTens
                                                        : kAtUnits;
  for (;;) {
    if (step == kAtHundreds) {
      p = p - 1;
      c = 0;
      if (d(p) != 0) {
        text += std::string(kOnes[d(p)]) + " Hundred ";
        ++c;
      }
      step = kAtTens;
    }
    bool teen = false;
    if (step == kAtTens) {
      p = p - 1;
      if (d(p) == 1) {
        p = p - 1;
        text += std::string(kTeens[d(p)]) + " ";
        c += 2;
        teen = true;
      } else if (d(p) != 0) {
        text += std::string(kTens[d(p)]) + " ";
        ++c;
      }
    }
    if (!teen) {
      p = p - 1;
      if (d(p) != 0) {
        text += std::string(kOnes[d(p)]) + " ";
        ++c;
      }
    }
    // The end of a group.
    if (p == 1) break;
    if (p == 3) {
      text += text == "One " ? "Dollar and " : "Dollars and ";
      c = 0;
      step = kAtTens;  // the cents
      continue;
    }
    if (p == 6 && c != 0) text += "Thousand ";
    if (p == 9 && c != 0) text += "Million ";
    step = kAtHundreds;
  }
  if (c == 0) {
    text += "no Cents";
  } else {
    text += "Cent";
    if (d(2) * 10 + d(1) > 1) text += "s";
  }
  if (cents < 0) text = "Zero Dollars and no Cents";
  return text;
}

AmountInWords AmountToWords(double cents) {
  if (static_cast<int>(DigitsOf(cents).size()) > kMostDigits) return {"*** Amount Too Large !! ***", ""};
  const std::string text = WordsOf(cents);
  if (text.size() < kOneLineBelow) return {"*** " + text + " ***", ""};
  // Split at the first blank at or after the middle (counted from 1, as the runtime's INSTR).
  const size_t middle = static_cast<size_t>(std::floor(text.size() / 2.0 + 0.5));
  size_t blank = text.find(' ', middle > 0 ? middle - 1 : 0);
  if (blank == std::string::npos) blank = text.size();
  const std::string part1 = text.substr(0, blank);
  const std::string part2 = blank < text.size() ? text.substr(blank + 1) : "";
  if (part1.size() > kLongestPart || part2.size() > kLongestPart) return {part1, part2};
  const size_t stars = part1.size() - part2.size() + 3;
  return {"*** " + part1 + " ***", std::string(stars, '*') + " " + part2 + " ***"};
}

}  // namespace cash_journals
