// What every command shares: the start screen, the command label box, the open-period guard,
// the files the start needs, and the way the program ends.
#include <gtest/gtest.h>

#include "common/area.h"
#include "tests/screen/general_journal/book_fixture.h"

namespace book_test {
namespace {

class ProgramStart : public BookTest {};

TEST_F(ProgramStart, WithPeriodsInUseAndNoneOpenOnlyCreateStandardEntriesStarts) {
  CompanySetup c;
  c.open_periods = 0;
  WriteCompany(c);
  for (int command : {15, 16, 17, 18}) {
    EXPECT_FALSE(Run(command));
    EXPECT_NE(Row(24).find("You Must First Open a New Accounting Period"), std::string::npos)
        << command << "\n" << ScreenText();
    machine().Type("\r");
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(ending_, general_journal::Ending::kFlush) << command;
    const common::ProgramEnd end = Finish();
    EXPECT_EQ(end.code, "NXT");
    EXPECT_TRUE(end.cut_queue) << command;
  }
  EXPECT_FALSE(Run(72, 11));
  EXPECT_EQ(Row(2).substr(10, 6), "Month:");
  EXPECT_EQ(Row(24).find("You Must"), std::string::npos);
}

TEST_F(ProgramStart, WithoutPeriodsEveryDateIsInTheFirst) {
  CompanySetup c;
  c.multiple_periods = false;
  c.open_periods = 0;
  WriteCompany(c);
  machine().Type("7\r4\r91\r1000\r5\r4000\r5-\r\r\rY\r");
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Read("G-ACMECO.J1"), EntryBytes(6, 910704, "58", {{1000, 0, 5}, {4000, 0, -5}}, ""));
}

TEST_F(ProgramStart, TheStartScreenShowsTheCommandTitleAndLabel) {
  struct Case {
    int command;
    const char* title;
  };
  const Case cases[] = {
      {18, "G/A - Enter External Entries: (B) ACMECO"},
      {17, "G/A - Enter Standard Entries: (B) ACMECO"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Run(c.command));
    EXPECT_NE(Row(0).find(c.title), std::string::npos) << Row(0);
    const std::string label = " " + std::to_string(c.command) + " ";
    EXPECT_EQ(Row(0).substr(80 - label.size() - 2), label.substr(0, label.size() - 1));
    EXPECT_NE(machine().Attribute(0, 80 - static_cast<int>(label.size()) - 2), machine().Attribute(0, 0));
  }
}

TEST_F(ProgramStart, InDiagnosticsModeTheLabelBoxShowsTheFreeMemory) {
  machine().area().SetAcct(common::acct::kDiagnostics, 1);
  EXPECT_FALSE(Run(16));
  // 20000 paragraphs of 16 bytes.
  EXPECT_EQ(Row(0).substr(70), " 320000");
}

TEST_F(ProgramStart, TheStartReadsAndWritesBackThePrimaryStatusFile) {
  // A status file written by another program in another number style reads the same and is
  // written back in list style at once.
  const std::string before = Read("G-ACMECO.S");
  std::string plain = before;
  std::erase(plain, ' ');
  ASSERT_NE(plain, before);
  Write("G-ACMECO.S", plain);
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Read("G-ACMECO.S"), before);
}

// A damaged entry number beyond any integer ("1E+30" in the status file) is the runtime's
// Overflow, never an entry number made up from it.
TEST_F(ProgramStart, AnEntryNumberBeyondAnIntegerIsAnOverflow) {
  WriteCompany(CompanySetup{.last_entry_number = 1e30f});
  int number = 0;
  try {
    Run(16);
  } catch (const platform::Error& e) {
    number = e.number();
  }
  EXPECT_EQ(number, platform::kOverflow) << ScreenText();
}

TEST_F(ProgramStart, CompanyFilesTheCommandsCannotDoWithoutAreErrors) {
  // Without the secondary status file the journal counters are unknown: no entry may be
  // written over booked ones.
  std::remove((machine().DriveDirectory('B') + "/G-ACMECO.S2").c_str());
  int number = 0;
  try {
    Run(16);
  } catch (const platform::Error& e) {
    number = e.number();
  }
  EXPECT_EQ(number, 53);

  // Without the configuration the special accounts are unknown.
  WriteCompany(CompanySetup{});
  std::remove((machine().DriveDirectory('B') + "/G-ACMECO.CNF").c_str());
  number = 0;
  try {
    Run(18);
  } catch (const platform::Error& e) {
    number = e.number();
  }
  EXPECT_EQ(number, 101);
}

}  // namespace
}  // namespace book_test
