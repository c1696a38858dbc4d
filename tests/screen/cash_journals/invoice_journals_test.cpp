// The invoice register and merchandise purchased: the pre-set accounts of the prompts file,
// the invoice numbering options, CASH, the due date, and what their batches write.
#include "till_fixture.h"

namespace till_test {
namespace {

const std::string kDate = Keys({"01", kEnter, "15", kEnter, "85", kEnter});
// The function keys work from the name field on: the next entry asks its day first (after its
// reference and due date where those are asked).
const std::string kToTheName = Keys({"15", kEnter});

// Each test here sets its own company where the default will not do. The tests key whole entries
// through Type and let Run stop where the keys run out.
class InvoiceJournals : public TillTest {
 protected:
  // Just the numbering option differs from CompanySetup's defaults, so a second call in the same
  // test replaces the first choice.
  void Numbering(int option) {
    CompanySetup c;
    c.invoice_numbering = option;
    WriteCompany(c);
  }
};

// The first run stops at the OK question with nothing accepted, which is why the second keys the
// entry again from its date.
TEST_F(InvoiceJournals, TheRegisterNumbersLikeChecksAndPresetsItsPromptAccounts) {
  // Customer 12 by its number alone; the pre-set lines 1200 and 4100, then a keyed 4000.
  Type(kDate + Keys({"12", kEnter, "10500", kEnter, "500", kEnter, "4000", kEnter, "10000", kEnter, kEnter}));
  EXPECT_FALSE(Run(13));
  EXPECT_EQ(Row(0), "                       G/A - Invoice Register: (B) ACMECO                  13");
  EXPECT_EQ(Row(1), "                               Entry No:  1 of 1");
  EXPECT_EQ(Row(2), "          Invoice No: 501");
  EXPECT_EQ(Row(6), "          Customer: C12-Best Customer Inc");
  EXPECT_EQ(Row(8), "          1200-Receivables                                 $        105.00");
  EXPECT_EQ(Row(9), "          4100-Sales Tax                                   $          5.00");
  EXPECT_EQ(Row(10), "          4000 Sales                                       $        100.00");
  // Amounts are keyed in cents, and the total takes in the pre-set lines: 105.00 + 5.00 + 100.00 =
  // 210.00.
  EXPECT_EQ(Row(12), "                                             Invoice Total $        210.00");
  EXPECT_EQ(Row(13), "          OK? (Y/N)");

  // The keyed line now balances the pre-set ones: 10500 + 500 - 11000 = 0.
  Type(kDate + Keys({"12", kEnter, "10500", kEnter, "500", kEnter, "4000", kEnter, "-11000", kEnter, kEnter, "Y", kEnter}) +
       kToTheName + Keys({F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(13));
  HandRecords want;
  // The 2 is the index of the last of three lines, and the 0 says that no text records follow
  // them.
  want.Header(3, -850115, "501     ", 2, 0);
  // The register writes amounts with their sign turned, so 10500 keyed becomes -10500. A pre-set
  // line has its account negated, while the keyed 4000 below stays positive.
  want.Line(0, -1200, 12, -10500);
  want.Line(1, -4100, 12, -500);
  want.Line(2, 4000, 12, 11000);
  EXPECT_EQ(Read("G-ACMECO.J1"), want.bytes);
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastInvoiceNumber], 501);
}

TEST_F(InvoiceJournals, NumberingTwoAndThreeAreFreeText) {
  Numbering(2);
  Type(Keys({kEnter}));
  EXPECT_FALSE(Run(13));
  EXPECT_NE(Row(24).find("Invalid Invoice Number"), std::string::npos) << "option 2 may not be blank";

  Numbering(3);
  // The Enter after "Y" answers the second entry's reference with a blank. Without it the "15" of
  // kToTheName would land in the reference and F3 would not be at the name.
  Type(Keys({kEnter}) + kDate + Keys({"cash", kEnter, "100", kEnter, kEnter, kEnter, "Y", kEnter, kEnter}) + kToTheName +
       Keys({F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(13));
  const auto entries = Journal();
  ASSERT_EQ(entries.size(), 1u) << ScreenText();
  EXPECT_EQ(entries[0].Reference, "        ") << "option 3 may be blank";
  EXPECT_EQ(entries[0].lines[0].Link, 0) << "CASH";
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastInvoiceNumber], 500) << "only option 1 counts invoice numbers";
}

TEST_F(InvoiceJournals, CashWithoutACashSalesAccount) {
  CompanySetup c;
  // With no account set, CASH is refused at the name field with a message of its own, before a
  // line is asked.
  c.cash_sales = 0;
  WriteCompany(c);
  Type(kDate + Keys({"CASH", kEnter}));
  EXPECT_FALSE(Run(13));
  EXPECT_NE(Row(24).find("CASH Account Lacking in Company Configuration"), std::string::npos) << ScreenText();
}

TEST_F(InvoiceJournals, MerchandisePurchasedWithADueDate) {
  Type(Keys({"A-77", kEnter, "021585", kEnter}) + kDate +
       Keys({"1234", kEnter, "-2500", kEnter, "5000", kEnter, "2500", kEnter, kEnter}));
  EXPECT_FALSE(Run(14));
  EXPECT_EQ(Row(2), "          Invoice No: A-77                        Due Date:02/15/85");
  EXPECT_EQ(Row(6), "          Vendor: V1234-Paper Supply");
  // The two Enters after the one that ends "Y" pass the next entry's invoice number and due date,
  // so that kToTheName meets the day.
  Type(Keys({"A-77", kEnter, "021585", kEnter}) + kDate +
       Keys({"1234", kEnter, "-2500", kEnter, "5000", kEnter, "2500", kEnter, kEnter, "Y", kEnter, kEnter, kEnter}) +
       kToTheName + Keys({F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(14));
  HandRecords want;
  want.Header(4, -850115, "A-77    ", 1, 1);
  // Two lines give last index 1, and the one text record is the due date. Unlike the register,
  // this journal keeps the signs as keyed.
  want.Line(0, -2100, 1234, -2500);
  want.Line(1, 5000, 1234, 2500);
  // The date keyed as 021585 is stored in the form the screen shows, with its slashes.
  want.Text("02/15/85");
  EXPECT_EQ(Read("G-ACMECO.J1"), want.bytes);
}

TEST_F(InvoiceJournals, DueDatesThatAreRefused) {
  Type(Keys({"A-77", kEnter, "13/15/85", kEnter}));
  EXPECT_FALSE(Run(14));
  EXPECT_NE(Row(24).find("Invalid Due Date"), std::string::npos) << ScreenText();
}

TEST_F(InvoiceJournals, TheNameOfANewInvoiceIsSixCharactersLong) {
  // No Enter follows the name, so the row shows what the field itself holds after nine typed
  // characters.
  Type(Keys({kEnter, kEnter}) + kDate + "V12345678");
  EXPECT_FALSE(Run(14));
  EXPECT_EQ(Row(6), "          Vendor: V12345");
}

}  // namespace
}  // namespace till_test
