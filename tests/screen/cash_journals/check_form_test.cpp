// The 42-line check form against forms written out by hand from the form's layout: a check
// with stubs, a payroll check, a negative check and a void check with an address.
#include "cash_journals/check_form.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using cash_journals::CheckEntry;
using cash_journals::CheckForm;
using cash_journals::FormLine;

// The count is cast to size_t, so n must not be negative. Names and address lines on the form are
// padded with it to 28 characters, as in "Paper Supply" (12) plus B(16).
std::string B(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A form of 42 lines: the printed lines given by number, every other line blank.
CheckForm HandForm(const std::map<int, std::string>& printed) {
  CheckForm form(42);
  for (const auto& [line, text] : printed) form[static_cast<size_t>(line - 1)] = FormLine{false, text};
  return form;
}

// Line by line, and within a line the first column that differs.
void ExpectSameForm(const CheckForm& actual, const CheckForm& expected) {
  // A different size ends the helper here, which keeps the indexing into both forms below within
  // range.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const FormLine& a = actual[i];
    const FormLine& e = expected[i];
    if (a == e) continue;
    // The flag is checked before the text because a blank line and a printed empty one may hold
    // the same text, and a column search would then find no difference.
    if (a.blank != e.blank) {
      ADD_FAILURE() << "line " << i + 1 << (e.blank ? " should be blank" : " should be printed") << ": \"" << a.text << "\"";
      continue;
    }
    // The search stops at the end of the shorter text, so a missing trailing blank is reported
    // too: "AB" against "AB " differs from column 3.
    size_t column = 0;
    while (column < a.text.size() && column < e.text.size() && a.text[column] == e.text[column]) ++column;
    ADD_FAILURE() << "line " << i + 1 << " differs from column " << column + 1 << "\n  printed: \"" << a.text
                  << "\"\n  form:    \"" << e.text << "\"";
  }
}

// Amounts are in cents and the date is year, month, day. Stubs and lines both net 14800: 10000 +
// 5000 - 200 and 15000 - 200. Each caller gets its own copy to change.
CheckEntry VendorCheck() {
  CheckEntry e;
  e.reference = "1235    ";
  e.date = 850115;
  e.name_type = 2;
  e.name_text = "Paper Supply";
  e.address = {"12 Mill Road", "Springfield", "IL 62701"};
  e.stubs = {{"A1", 10000, 0}, {"A2", 5000, -200}};
  e.lines = {{2100, "Payables", 15000}, {4900, "Purchase Discounts", -200}};
  return e;
}

const std::string kStubHeading = "       Invoice No.         Amount        Discount         Net Amt";
const std::string kDashes = B(24) + "----------      ----------      ----------";

TEST(CheckForm, AVendorCheckWithStubs) {
  const CheckForm expected = HandForm({
      {2, "Paper Supply" + B(16) + B(25) + " DATE       CHECK NO."},
      {3, B(52) + "01/15/85" + B(5) + " 1235 "},
      {5, kStubHeading},
      {6, B(7) + "A1" + B(10) + "        100.00 " + " " + "           .00 " + " " + "        100.00 "},
      {7, B(7) + "A2" + B(10) + "         50.00 " + " " + "          2.00-" + " " + "         48.00 "},
      {8, kDashes},
      {9, "       Total =" + B(5) + "        150.00 " + " " + "          2.00-" + " " + "        148.00 "},
      {24, B(65) + " 1235 "},
      {26, "*** One Hundred Forty Eight Dollars and no Cents ***"},
      {27, ""},
      {30, B(46) + "01/15/85" + B(4) + "$********148.00 "},
      {32, "  Paper Supply" + B(16)},
      {33, "  12 Mill Road" + B(16)},
      {34, "  Springfield" + B(17)},
      {35, "  IL 62701" + B(20)},
  });
  ExpectSameForm(cash_journals::CheckFormOf(VendorCheck()), expected);
  EXPECT_EQ(cash_journals::CheckAmount(VendorCheck()), 14800);
}

TEST(CheckForm, APayrollCheckListsTheDistribution) {
  CheckEntry e;
  e.reference = "1236";
  e.date = 850131;
  e.name_type = cash_journals::kEmployeeNameType;
  e.name_text = "Jane Doe";
  e.address = {"4 Elm Court", "", ""};
  e.lines = {{5100, "Wages", 50000}, {2200, "Taxes Withheld", 0}, {2300, "FICA", -3500}};
  // Without stubs the total comes from the distribution: 50000 + 0 - 3500 = 46500 cents. Empty
  // address lines are still printed, as 30 blanks.
  const CheckForm expected = HandForm({
      {2, "Jane Doe" + B(20) + B(25) + " DATE       CHECK NO."},
      {3, B(52) + "01/31/85" + B(5) + " 1236 "},
      {5, B(6) + " 5100 " + "Wages" + B(34) + "        500.00 "},
      {6, B(6) + " 2300 " + "FICA" + B(35) + "         35.00-"},  // the line without an amount is left out
      {7, B(55) + "----------"},
      {8, "       Total =" + B(37) + "        465.00 "},
      {24, B(65) + " 1236 "},
      {26, "*** Four Hundred Sixty Five Dollars and no Cents ***"},
      {27, ""},
      {30, B(46) + "01/31/85" + B(4) + "$********465.00 "},
      {32, "  Jane Doe" + B(20)},
      {33, "  4 Elm Court" + B(17)},
      {34, "  " + B(28)},
      {35, "  " + B(28)},
  });
  ExpectSameForm(cash_journals::CheckFormOf(e), expected);
}

TEST(CheckForm, ANegativeCheckShowsAZeroTotalAndNoCheck) {
  CheckEntry e = VendorCheck();
  // The lines still net 14800, so the negative total shows that the stubs decide here whether a
  // check is made out.
  e.stubs = {{"CM9", -5000, 0}};
  const CheckForm expected = HandForm({
      {2, "Paper Supply" + B(16) + B(25) + " DATE       CHECK NO."},
      {3, B(52) + "01/15/85" + B(5) + " 1235 "},
      {5, kStubHeading},
      {6, B(7) + "CM9" + B(9) + "         50.00-" + " " + "           .00 " + " " + "         50.00-"},
      {7, kDashes},
      {8, "       Total =" + B(5) + "         50.00-" + " " + "           .00 " + " " + "         50.00-"},
      {24, B(7) + "Check Total: $0.00"},
  });
  ExpectSameForm(cash_journals::CheckFormOf(e), expected);
}

TEST(CheckForm, AVoidCheckWithAnAddressIsAFormForNoCents) {
  CheckEntry e;
  e.reference = "1237";
  e.date = 850201;
  e.name_text = "VOID";
  e.address = {"Spoiled in the printer", "", ""};
  // Zero still yields a full check; only the negative total above suppresses it. With no stubs,
  // the dashes come right under the heading.
  const CheckForm expected = HandForm({
      {2, "VOID" + B(24) + B(25) + " DATE       CHECK NO."},
      {3, B(52) + "02/01/85" + B(5) + " 1237 "},
      {5, kStubHeading},
      {6, kDashes},
      {7, "       Total =" + B(5) + "           .00 " + " " + "           .00 " + " " + "           .00 "},
      {24, B(65) + " 1237 "},
      {26, "*** no Cents ***"},
      {27, ""},
      {30, B(46) + "02/01/85" + B(4) + "$***********.00 "},
      {32, "  VOID" + B(24)},
      {33, "  Spoiled in the printer" + B(6)},
      {34, "  " + B(28)},
      {35, "  " + B(28)},
  });
  ExpectSameForm(cash_journals::CheckFormOf(e), expected);
}

TEST(CheckForm, TheSampleCheckShowsWhereDateAndAmountFall) {
  // The sample's date starts in column 47 and its amount ends in column 73, the same places as on
  // the real checks above.
  ExpectSameForm(cash_journals::SampleCheckForm(), HandForm({{30, B(46) + "MM/DD/YY" + B(9) + "$*****0.00"}}));
}

TEST(CheckForm, AnAddressStartingWithAHashGetsNoCheck) {
  CheckEntry e = VendorCheck();
  for (const std::string line1 : {"#", "#no check", "# "}) {
    e.address[0] = line1;
    EXPECT_FALSE(cash_journals::PrintsCheck(e)) << line1;
  }
  // Only the very first character counts: a blank before the hash, or an empty first line, still
  // lets the check print.
  for (const std::string line1 : {"", " #", "12 Mill Road"}) {
    e.address[0] = line1;
    EXPECT_TRUE(cash_journals::PrintsCheck(e)) << line1;
  }
}

}  // namespace
