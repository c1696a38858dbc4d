// Cash disbursements with check printing: the screen one row lower, the payee's address, the
// invoice stubs and the distribution they preset, and the check total the lines must meet.
#include "till_fixture.h"

namespace till_test {
namespace {

const std::string kDate = Keys({"01", kEnter, "15", kEnter, "85", kEnter});
// The next entry's day, up to its name field, where the function keys work.
const std::string kToTheName = Keys({"15", kEnter});

class CheckInput : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    CompanySetup c;
    c.check_printing = true;
    c.purchase_discount = 4900;
    WriteCompany(c);
    // Reports go to the printer, so that no caution interrupts the entries.
    machine().area().SetAcct(common::acct::kPrintDestination, 2);
  }
};

TEST_F(CheckInput, TheScreenOfAPayeeWithAnAddress) {
  Type(kDate + Keys({"V1234", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(3), "          Month:01                Day:15              Year:85");
  EXPECT_EQ(Row(4), "          Payee: V1234-Paper Supply");
  EXPECT_EQ(Row(5), "          Addr : 12 Mill Road");
  EXPECT_EQ(Row(6), "                 Springfield");
  EXPECT_EQ(Row(7), "                 IL 62701");
  EXPECT_EQ(Row(10), "          Enter payee address, or enter '#' to");
  EXPECT_EQ(Row(11), "          suppress printing of this check.");
}

TEST_F(CheckInput, StubsPresetTheDistributionAndMustMeetIt) {
  // The address is kept; two invoices, the second with a discount of 2.00 taken.
  Type(kDate + Keys({"V1234", kEnter, kEnter, kEnter, kEnter}));
  Type(Keys({"A1", kEnter, "10000", kEnter, kEnter, "A2", kEnter, "5000", kEnter, "-200", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(9), "          Inv No.        Total Inv           Discount            Amt Due");
  EXPECT_EQ(Row(10), "          A1          $        100.00    $           .00   $        100.00");
  EXPECT_EQ(Row(11), "          A2          $         50.00    $          2.00-  $         48.00");
  EXPECT_EQ(Row(14), "            Total     $        150.00    $          2.00-  $        148.00");

  // Enter on the next number ends the stubs: A/P gets the invoices, the discount line the
  // discount; the check total is the amount due.
  Type(kDate + Keys({"V1234", kEnter, kEnter, kEnter, kEnter}));
  Type(Keys({"A1", kEnter, "10000", kEnter, kEnter, "A2", kEnter, "5000", kEnter, "-200", kEnter, kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(9), "          2100-Payables                                    $        150.00");
  EXPECT_EQ(Row(10), "          4900-Purchase Discounts                          $          2.00-");
  EXPECT_EQ(Row(12), "                                        Amount Distributed $        148.00");
  EXPECT_EQ(Row(13), "                                               Check Total $        148.00");

  // A distribution that does not add up to the check is refused.
  Type(kDate + Keys({"V1234", kEnter, kEnter, kEnter, kEnter}));
  Type(Keys({"A1", kEnter, "10000", kEnter, kEnter, kEnter, "9000", kEnter, kEnter, kEnter, "Y", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("Amount Distributed Does Not Equal Check Total"), std::string::npos) << ScreenText();
}

TEST_F(CheckInput, TheEleventhInvoiceIsTooMany) {
  std::string keys = kDate + Keys({"V1234", kEnter, kEnter, kEnter, kEnter});
  for (int i = 0; i < 10; ++i) keys += Keys({"I" + std::to_string(i), kEnter, "100", kEnter, kEnter});
  Type(keys + Keys({"I10", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("Too Many Invoices"), std::string::npos) << ScreenText();
}

TEST_F(CheckInput, DeleteRemovesAStub) {
  Type(kDate + Keys({"V1234", kEnter, kEnter, kEnter, kEnter}));
  Type(Keys({"A1", kEnter, "100", kEnter, kEnter, "A2", kEnter, "200", kEnter, kEnter, "A3", kEnter, "300", kEnter, kEnter}));
  // Back over the empty fourth number into the third stub, and to the second's number.
  Type(Keys({kBack, kBack, kBack, kBack, kBack, kBack, "Delete", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(10).substr(0, 12), "          A1");
  EXPECT_EQ(Row(11).substr(0, 12), "          A3");
  EXPECT_NE(Row(13).find("$          4.00"), std::string::npos) << ScreenText();
}

TEST_F(CheckInput, AHashSuppressesTheCheckAndItsStubs) {
  // A payee without an address is proposed "#": Enter keeps it, and the lines follow at once.
  Type(kDate + Keys({"Joe's Diner", kEnter, kEnter, kEnter, "6000", kEnter, "1000", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(5), "          Addr : #");
  EXPECT_EQ(Row(9).substr(0, 19), "          4900-Purc");
  EXPECT_EQ(Row(10).substr(0, 18), "          6000 Ren");
  EXPECT_EQ(ScreenText().find("Check Total"), std::string::npos) << "no check total without a check";
}

TEST_F(CheckInput, TheCautionComesOnceWhenReportsGoToTheScreen) {
  machine().area().SetAcct(common::acct::kPrintDestination, 0);
  Type(kDate + Keys({"Joe", kEnter, "1 Main St", kEnter, kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find(" CAUTION: Computer Prints on Screen"), std::string::npos) << ScreenText();
}

TEST_F(CheckInput, AnEmployeeGetsNoStubs) {
  Type(kDate + Keys({"E5", kEnter, kEnter, kEnter, kEnter}));
  EXPECT_FALSE(Run(11, 1));
  // The payroll control is line 0; no discount line for an employee, no stub table.
  EXPECT_EQ(Row(9), "          5100-Wages                                       $           .00");
  EXPECT_EQ(Row(10), "");
}

TEST_F(CheckInput, AKeyRefusedWhileAReviewedCheckIsChangedStaysInItsField) {
  // A stored check is recalled and taken back from its lines to the address; END is refused
  // there, and the field it was pressed in is asked again.
  const std::string stored = kDate + Keys({"V1234", kEnter, kEnter, kEnter, kEnter, "A1", kEnter, "100", kEnter, kEnter,
                                           kEnter, kEnter, kEnter, kEnter, "Y", kEnter});
  const std::string to_address = kToTheName + Keys({F(4), "1", kEnter, "N", kEnter, kBack, kBack, kBack});
  struct Case {
    const char* what;
    std::string keys;
    int row;
    const char* shown;
  };
  const Case cases[] = {
      {"address line 2", Keys({kEnter, kEsc, kEnter, "Other Town", kEnter}), 6, "                 Other Town"},
      {"the first stub's amount", Keys({kEnter, kEnter, kEnter, kBack, kBack, kEsc, kEnter, "300", kEnter}), 10,
       "          A1          $          3.00    $           .00   $          3.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type(stored + to_address + c.keys);
    EXPECT_FALSE(Run(11, 1));
    EXPECT_EQ(Row(4), "          Payee: V1234-Paper Supply");
    EXPECT_EQ(Row(c.row), c.shown) << ScreenText();
  }
}

TEST_F(CheckInput, AStubAmountOverTheLimitShowsTheAmountItIsAskedAgainWith) {
  Type(kDate + Keys({"V1234", kEnter, kEnter, kEnter, kEnter, "A1", kEnter, "100000000001", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("Invalid Amount"), std::string::npos) << ScreenText();
  EXPECT_EQ(Row(10).substr(0, 37), "          A1          $           .00") << ScreenText();
}

TEST_F(CheckInput, AClosingWithChecksWritesNothingBeforeTheChecksArePrinted) {
  Type(kDate + Keys({"V1234", kEnter, kEnter, kEnter, kEnter, "A1", kEnter, "100", kEnter, kEnter, kEnter, kEnter, kEnter,
                     kEnter, "Y", kEnter}) + kToTheName + F(3));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(ScreenText().find("Checks  to  be   printed :  1"), std::string::npos) << ScreenText();
  Type(kDate + Keys({"V1234", kEnter, kEnter, kEnter, kEnter, "A1", kEnter, "100", kEnter, kEnter, kEnter, kEnter, kEnter,
                     kEnter, "Y", kEnter}) + kToTheName + Keys({F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  // The checks are to be lined up in the printer: nothing is written while the dialogue waits.
  EXPECT_EQ(Row(5), "                      If you have  lined up  the  printer") << ScreenText();
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
  EXPECT_EQ(Status2OnDisk().LastCheck[1], 1234);
}

}  // namespace
}  // namespace till_test
