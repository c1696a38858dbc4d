// The cash register screen (command 15).
#include <gtest/gtest.h>

#include "tests/screen/general_journal/book_fixture.h"

namespace book_test {
namespace {

class CashRegister : public BookTest {
 protected:
  void Type(std::initializer_list<std::string> bursts) {
    for (const auto& b : bursts) machine().Type(b);
  }
  void LastDay(float date) {
    CompanySetup c;
    c.last_cash_register_date = date;
    WriteCompany(c);
  }
};

TEST_F(CashRegister, TheDayAfterTheLastIsTakenAndTheLinesNameThePromptIndexes) {
  LastDay(841231);
  EXPECT_FALSE(Run(15));
  EXPECT_EQ(Row(0), "                          G/A - Cash Register: (B) ACMECO                  15");
  EXPECT_EQ(Row(2), "          Month:01              Day:01            Year:85");
  EXPECT_EQ(Row(4), "                    Daily Receipts");
  EXPECT_EQ(Row(5), "          1100      Deposit                          $           .00");
  EXPECT_EQ(Row(6), "          4000      Sales                            $           .00");
  EXPECT_EQ(Row(8), "                                               Total $           .00");
  // The cursor is on the first amount: its prompt is shown in inverse.
  EXPECT_NE(machine().Attribute(5, 20), machine().Attribute(6, 20));

  Type({"1250\r", "1250-\r", "Y\r"});
  EXPECT_FALSE(Run(15));
  // Caption, 1100, 4000: the amounts on the second and third prompts carry 1 and 2.
  EXPECT_EQ(Read("G-ACMECO.J1"), EntryBytes(5, 850101, "", {{1, 0, 1250}, {2, 0, -1250}}, ""));
  EXPECT_EQ(Read("G-ACMECO.J1").substr(5, 8), std::string(8, ' '));
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastCashRegisterDate], 850101);
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 57);
  // The next day follows at once, the amounts back at zero.
  EXPECT_EQ(Row(2), "          Month:01              Day:02            Year:85");
  EXPECT_EQ(Row(5).substr(53), "$           .00");
}

// The amount field is an amount field as every program has it: a blank is not a character it
// takes, so a lone blank never reaches the screen's rule for it (the result 6 sets the amount
// to 0; the control character 3 gives it, below). Enter after the refused blank keeps the
// amount.
TEST_F(CashRegister, TheAmountFieldRefusesABlank) {
  LastDay(841231);
  Type({"1250\r", kBack, " ", "\r"});
  EXPECT_FALSE(Run(15));
  EXPECT_EQ(machine().Beeps(), 1u);
  EXPECT_EQ(Row(5).substr(53), "$         12.50");
  EXPECT_EQ(Row(8).substr(47), "Total $         12.50");
  EXPECT_NE(machine().Attribute(6, 20), machine().Attribute(5, 20)) << "on to the sales";
}

TEST_F(CashRegister, WithoutALastDayTheDateIsTypedAndChecked) {
  CompanySetup c;
  c.cash_prompts = {{1100, "Deposit"}, {1000, "Cash"}, {4000, "Sales"}};
  WriteCompany(c);
  Type({"1\r20\r85\r", "700\r", "\r", "700-\r", "Y\r"});
  EXPECT_FALSE(Run(15));
  // Only the prompts with a nonzero amount become lines, each named by its place in the list.
  EXPECT_EQ(Read("G-ACMECO.J1"), EntryBytes(5, 850120, "", {{0, 0, 700}, {2, 0, -700}}, ""));
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastCashRegisterDate], 850120);

  WriteCompany(c);
  Type({"3\r1\r85\r"});
  EXPECT_FALSE(Run(15));
  EXPECT_NE(Row(24).find("Valid Dates Begin On 01/01/85 And End On 02/28/85"), std::string::npos) << ScreenText();
}

TEST_F(CashRegister, ATakenDateOutsideThePeriodsSendsTheOperatorToTheYear) {
  LastDay(850228);
  EXPECT_FALSE(Run(15));
  EXPECT_EQ(Row(2), "          Month:03              Day:01            Year:85");
  EXPECT_NE(Row(24).find("Valid Dates Begin On 01/01/85 And End On 02/28/85"), std::string::npos) << ScreenText();
  // The year is asked: Backspace from it reaches the day.
  Type({"\r", "84\r"});
  EXPECT_FALSE(Run(15));
  EXPECT_NE(Row(24).find("Valid Dates Begin On"), std::string::npos) << ScreenText();
}

// The day after 12/31/99 is 01/01/00, a day of the next period when the periods run on into
// 2000; the day after 12/31/26 is 01/01/27.
TEST_F(CashRegister, TheNextDayRunsOnIntoTheNextCentury) {
  CompanySetup c;
  c.last_cash_register_date = 991231;
  c.periods[0][0] = 991201;
  c.periods[0][1] = 991231;
  c.periods[1][0] = 101;
  c.periods[1][1] = 131;
  WriteCompany(c);
  Type({"1250\r", "1250-\r", "Y\r"});
  EXPECT_FALSE(Run(15));
  EXPECT_EQ(Read("G-ACMECO.J2"), EntryBytes(5, 101, "", {{1, 0, 1250}, {2, 0, -1250}}, ""));
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastCashRegisterDate], 101);
  EXPECT_EQ(Row(2), "          Month:01              Day:02            Year:00");

  c.last_cash_register_date = 261231;
  c.periods[0][0] = 261201;
  c.periods[0][1] = 261231;
  c.periods[1][0] = 270101;
  c.periods[1][1] = 270131;
  WriteCompany(c);
  EXPECT_FALSE(Run(15));
  EXPECT_EQ(Row(2), "          Month:01              Day:01            Year:27");
  EXPECT_EQ(Row(24).find("Valid Dates"), std::string::npos) << ScreenText();
}

TEST_F(CashRegister, EndIsOnlyAllowedWithEveryAmountZero) {
  LastDay(850110);
  machine().Type("100\r");
  machine().Type(kEsc);
  EXPECT_FALSE(Run(15));
  EXPECT_NE(Row(24).find("END Invalid Unless All Zeroes"), std::string::npos) << ScreenText();

  machine().Type(kEsc);
  EXPECT_TRUE(Run(15));
  EXPECT_EQ(ending_, general_journal::Ending::kEnd);
  EXPECT_FALSE(Exists("G-ACMECO.J1"));
}

TEST_F(CashRegister, AnUnbalancedOrEmptyDayIsRefused) {
  LastDay(850110);
  Type({"100\r", "\r"});
  EXPECT_FALSE(Run(15));
  EXPECT_NE(Row(24).find("Total Not Zero"), std::string::npos) << ScreenText();

  Type({"\r", "\r"});
  EXPECT_FALSE(Run(15));
  EXPECT_NE(Row(24).find("All Amounts are Zero"), std::string::npos) << ScreenText();
}

TEST_F(CashRegister, ALoneBlankSetsTheAmountToZeroAndTheLimitIsNineHundredNinetyNineMillion) {
  LastDay(850110);
  // Ctrl-C ends an empty field as a lone blank does (result 6): the deposit goes back to 0,
  // so the day holds no amount at all.
  Type({"500\r", kBack, "\x03", "\r"});
  EXPECT_FALSE(Run(15));
  EXPECT_NE(Row(24).find("All Amounts are Zero"), std::string::npos) << ScreenText();
  EXPECT_EQ(Row(5).substr(53), "$           .00");

  Type({"1000000000\r"});
  EXPECT_FALSE(Run(15));
  EXPECT_NE(Row(24).find("Invalid Amount"), std::string::npos) << ScreenText();
  EXPECT_EQ(Row(5).substr(53), "$           .00") << "the amount it is asked again with\n" << ScreenText();
}

TEST_F(CashRegister, NoPromptsEndTheProgram) {
  CompanySetup c;
  c.cash_prompts.clear();
  WriteCompany(c);
  EXPECT_FALSE(Run(15));
  EXPECT_NE(Row(24).find("No Cash Register Prompts Exist"), std::string::npos) << ScreenText();
  machine().Type("\r");
  EXPECT_TRUE(Run(15));
  EXPECT_EQ(ending_, general_journal::Ending::kEnd);
  EXPECT_EQ(Finish().code, "NXT");
}

TEST_F(CashRegister, DiskFullStartsTheScreenAgainWithNothingCounted) {
  LastDay(850110);
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull);
  Type({"100\r", "100-\r", "Y\r"});
  EXPECT_FALSE(Run(15));
  EXPECT_NE(Row(24).find("Disk Capacity Exceeded"), std::string::npos) << ScreenText();
  EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastCashRegisterDate], 850110);
  EXPECT_EQ(Status2OnDisk().JournalRecords[1], 0);
}

}  // namespace
}  // namespace book_test
