// Cash disbursements without check printing: the screen, the fields in their order, the name
// table at work, the lines, and a batch from the first key to the journal batch file.
#include "cash_journals/payee_addresses.h"
#include "till_fixture.h"

namespace till_test {
namespace {

// The first entry of a batch: the date, then the name.
std::string DateAndName(const std::string& name) {
  return Keys({"01", kEnter, "15", kEnter, "85", kEnter, name, kEnter});
}
// The function keys work from the name field on: a later entry of the batch asks its day
// first, the first entry of a batch the whole date.
const std::string kToTheName = Keys({"15", kEnter});
const std::string kFirstToTheName = Keys({"01", kEnter, "15", kEnter, "85", kEnter});

TEST_F(TillTest, TheEntryScreenOfADisbursement) {
  Type(DateAndName("V1234") + Keys({"50000", kEnter, "5000", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(0), "                      G/A - Cash Disbursements: (B) ACMECO               11.1");
  EXPECT_EQ(Row(1), "                             Entry No:  1 of 1");
  EXPECT_EQ(Row(2), "          Check No: 1235     First National Bank");
  EXPECT_EQ(Row(4), "          Month:01                Day:15              Year:85");
  EXPECT_EQ(Row(6), "          Payee: V1234-Paper Supply");
  EXPECT_EQ(Row(8), "          2100-Payables                                    $        500.00");
  // The account of line 1 was typed; its amount is being asked, and the totals follow it.
  EXPECT_EQ(Row(9), "          5000 Supplies                                    $           .00");
  EXPECT_EQ(Row(11), "                                        Amount Distributed $        500.00");
  EXPECT_EQ(Row(23), "                                               Batch Total $        500.00");
  // The names are entered: no function keys while the lines of a new entry are keyed.
  EXPECT_EQ(Row(24), "");
}

TEST_F(TillTest, TheHintLineOfTheEntryMode) {
  machine().area().SetByte(common::header::kFunctionKeyPrefixLength, 1);
  machine().area().SetByte(common::header::kFunctionKeyPrefix, 'F');
  Type(Keys({"01", kEnter, "15", kEnter, "85", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(24), "   ESC: END           F2: FLUSH            F3: BATCH             F4: REVIEW");
}

// The entry keys come on at the name field of a new entry and go off with its name: at the
// date of the first entry, and at the day of the next, F3 only beeps.
TEST_F(TillTest, TheEntryKeysComeOnAtTheNameField) {
  machine().area().SetByte(common::header::kFunctionKeyPrefixLength, 1);
  machine().area().SetByte(common::header::kFunctionKeyPrefix, 'F');
  const uint64_t beeps = machine().Beeps();
  Type(Keys({F(3), "01", kEnter, F(3)}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(24), "") << "no hints and no \"Batch Is Empty\" at the month and the day";
  EXPECT_EQ(machine().Beeps(), beeps + 2);
  EXPECT_EQ(Row(4), "          Month:01                Day:                Year:");

  Type(DateAndName("Jones") + Keys({"5000", kEnter, "100", kEnter, kEnter, "Y", kEnter, F(3)}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(24), "") << "the next entry's day";
  EXPECT_EQ(Row(1), "                             Entry No:  2 of 2");

  Type(DateAndName("Jones") + Keys({"5000", kEnter, "100", kEnter, kEnter, "Y", kEnter}) + kToTheName + F(3));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(14).find("Batch OK? (Y/N)"), std::string::npos) << "F3 at the name closes the batch\n" << ScreenText();
}

TEST_F(TillTest, AFirstCheckFromTheFirstKeyToTheJournalBatchFile) {
  Type(DateAndName("V1234") + Keys({"50000", kEnter, "5000", kEnter, "5000", kEnter, kEnter, "Y", kEnter}));
  Type(kToTheName + Keys({F(3), "Y", kEnter}));
  Type(kFirstToTheName + kEsc);
  EXPECT_TRUE(Run(11, 1)) << ScreenText();
  EXPECT_EQ(ending_, cash_journals::Ending::kEnd);
  Finish();
  EXPECT_FALSE(platform::IsOpen(cash_journals::kAddressFileNumber));

  HandRecords want;
  want.Header(1 * 16 + 1, -850115, "1235    ", 1, 2);
  want.Line(0, -2100, 1234, 50000);
  want.Line(1, 5000, 0, 5000);
  want.Text("Paper Supply    ");
  want.Text("            ");
  EXPECT_EQ(Read("G-ACMECO.J1"), want.bytes);
  const common::SecondaryStatus s2 = Status2OnDisk();
  EXPECT_EQ(s2.JournalRecords[1], 5);
  EXPECT_EQ(s2.JournalLines[1], 2);
  EXPECT_EQ(s2.JournalEntries[1], 1);
  EXPECT_EQ(s2.JournalUsed[1], 1);
  EXPECT_EQ(s2.LastCheck[1], 1235);
  EXPECT_EQ(s2.LastCheck[2], 700) << "another checkbook's number stays";
  EXPECT_FALSE(Exists("G-ACMECO.S$"));
}

TEST_F(TillTest, TheNextCheckNumberIsProposedAndReachedByBackspace) {
  // Entry 1 takes 1235 as proposed; entry 2 goes back from the day over the month (which it
  // opens) to the reference and types 2000; the new batch after the close proposes 2001.
  Type(DateAndName("Jones") + Keys({"5000", kEnter, "100", kEnter, kEnter, "Y", kEnter}));
  Type(Keys({kBack, kBack, "2000", kEnter, "01", kEnter, "20", kEnter, "Smith", kEnter, "5000", kEnter, "200", kEnter,
             kEnter, "Y", kEnter}));
  Type(kToTheName + Keys({F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  const auto entries = Journal();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Reference, "1235    ");
  EXPECT_EQ(entries[1].Reference, "2000    ");
  EXPECT_EQ(Status2OnDisk().LastCheck[1], 2000);
  EXPECT_EQ(Row(2).substr(10, 15), "Check No: 2001 ");
}

TEST_F(TillTest, CheckNumbersThatAreRefused) {
  Type(Keys({kBack, "00", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("Invalid Check Number"), std::string::npos) << ScreenText();
}

TEST_F(TillTest, AVoidCheckHasOneLineAndNoAmount) {
  HandRecords want;
  want.Header(17, -850115, "1235    ", 0, 2);
  want.Line(0, -1, 0, 0);
  want.Text("VOID            ");
  want.Text("            ");
  // Recalled, the void shows "Void"; accepted again, it is written as keyed.
  Type(DateAndName("void") + Keys({"Y", kEnter}) + kToTheName + Keys({F(4), "1", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(6), "          Payee: Void");
  for (const std::string& review : {kToTheName, kToTheName + Keys({F(4), "1", kEnter, kEnter})}) {
    SCOPED_TRACE(review == kToTheName ? "keyed" : "reviewed");
    TearDown();
    SetUp();
    Type(DateAndName("void") + Keys({"Y", kEnter}) + review + Keys({F(3), "Y", kEnter}));
    EXPECT_FALSE(Run(11, 1));
    EXPECT_EQ(Read("G-ACMECO.J1"), want.bytes);
  }
}

TEST_F(TillTest, AFreeTextPayeeGetsTheDiscountLineAndKeepsItsCase) {
  CompanySetup c;
  c.purchase_discount = 4900;
  WriteCompany(c);
  Type(DateAndName("v1234x") + Keys({"-150", kEnter, "5000", kEnter, "10000", kEnter, kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(6), "          Payee: v1234x");
  EXPECT_EQ(Row(8).substr(10, 20), "4900-Purchase Discou");
  EXPECT_EQ(Row(9).substr(10, 13), "5000 Supplies");
  EXPECT_NE(Row(11).find("$         98.50"), std::string::npos) << ScreenText();
}

TEST_F(TillTest, TheControlAccountsAreKeptForTheirLedgers) {
  // A customer's check may not go to the payables control; an employee's not to receivables.
  Type(DateAndName("C12") + Keys({"0", kEnter, "2100", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("Account Used as A/P Control"), std::string::npos) << ScreenText();
}

TEST_F(TillTest, NamesThatAreRefused) {
  struct Case {
    int command;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {11, "1234", "Invalid Payee"},
      {11, "V99", "Invalid Payee"},
      {12, "VOID", ""},  // a payor named VOID is free text
      {13, "V1234", "Invalid Customer"},
      {13, "CASH", ""},
      {14, "C12", "Invalid Vendor"},
      {14, "DELETE", "Invalid Vendor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ForgetOpenFiles();
    Type(Keys({kEnter, "01", kEnter, "15", kEnter, "85", kEnter, c.typed, kEnter}));
    EXPECT_FALSE(Run(c.command, c.command <= 12 ? 1 : 0));
    if (*c.message) {
      EXPECT_NE(Row(24).find(c.message), std::string::npos) << ScreenText();
    } else {
      EXPECT_EQ(Row(24), "") << ScreenText();
    }
    Type(kEnter);  // the message's key
  }
}

TEST_F(TillTest, AmountsWithAndWithoutADecimalPoint) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"5", "$           .05"}, {"5.", "$          5.00"}, {"12.345", "$         12.34"},
                        {"-12.5", "$         12.50-"}, {"1250", "$         12.50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(DateAndName("Jones") + Keys({"5000", kEnter, c.typed, kEnter}));
    EXPECT_FALSE(Run(11, 1));
    EXPECT_EQ(Row(8).substr(59), c.shown);
  }
}

TEST_F(TillTest, AnAmountOverTheLimitIsRefused) {
  Type(DateAndName("Jones") + Keys({"5000", kEnter, "100000000001", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("Invalid Amount"), std::string::npos) << ScreenText();
  // While the message is shown the field shows the amount it is asked again with.
  EXPECT_EQ(Row(8).substr(59), "$           .00") << ScreenText();
}

TEST_F(TillTest, AnEntryWithoutALineCannotBeFinished) {
  // The only line is removed by entering 0: finishing the lines is refused.
  Type(DateAndName("Jones") + Keys({"5000", kEnter, "0", kEnter, kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("Invalid Account Number"), std::string::npos) << ScreenText();
  EXPECT_EQ(Row(8), "") << "the line is gone";
}

TEST_F(TillTest, AFullEntryIsTakenUpAgainAtItsLastAmount) {
  std::string keys = DateAndName("Jones");
  for (int i = 0; i < 12; ++i) keys += Keys({"5000", kEnter, "100", kEnter});
  // Twelve lines: the OK question follows at once; "N" goes back to the last line's amount.
  Type(keys + Keys({"N", kEnter, "700", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_EQ(Row(19).substr(59), "$          7.00");
  EXPECT_EQ(Row(22), "          OK? (Y/N)");
  EXPECT_NE(Row(21).find("$         18.00"), std::string::npos) << ScreenText();
}

TEST_F(TillTest, AllAmountsZeroIsRefusedAtTheOkQuestion) {
  Type(DateAndName("V1234") + Keys({kEnter, kEnter, "Y", kEnter}));
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("All Amounts Are Zero"), std::string::npos) << ScreenText();
}

TEST_F(TillTest, EndAndFlushOnlyOnAnEmptyBatch) {
  Type(DateAndName("Jones") + Keys({"5000", kEnter, "100", kEnter, kEnter, "Y", kEnter}) + kToTheName + kEsc);
  EXPECT_FALSE(Run(11, 1));
  EXPECT_NE(Row(24).find("Batch Not Empty"), std::string::npos) << ScreenText();

  Type(kFirstToTheName + F(2));
  EXPECT_TRUE(Run(11, 1));
  EXPECT_EQ(ending_, cash_journals::Ending::kFlush);
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
}

TEST_F(TillTest, WithoutAnOpenPeriodTheProgramLeavesAsByFlush) {
  CompanySetup c;
  c.open_periods = 0;
  WriteCompany(c);
  Type(kEnter);
  EXPECT_TRUE(Run(11, 1));
  EXPECT_EQ(ending_, cash_journals::Ending::kFlush);
}

}  // namespace
}  // namespace till_test
