// A power cut at every instant of the general journal's writers: the save of an entry, the
// import of the external entries, the standard entries. Whatever reached the disk, the next
// program's opening leaves the books as they were before or as they are after, never a mix,
// and the company tool's check finds nothing wrong.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/company.h"
#include "common/conversion_commit.h"
#include "common/status_files.h"
#include "tests/harness/power_cut.h"
#include "tests/powercut/power_cut_report.h"
#include "tests/screen/general_journal/book_fixture.h"
#include "tools/check.h"

namespace book_test {
namespace {

using testing_support::CheckPowerCuts;
using testing_support::PowerCutCase;
using testing_support::ReadDirectoryImage;

class GeneralJournalPowerCut : public BookTest {
 protected:
  // The demonstration company ACME Hardware, under the code the machine has selected: made
  // by the company tool, so that its check is clean, and its index loaded as the menu driver
  // loads it.
  void WriteDefaultCompany() override { power_cut::WriteDemoCompany("acmehw.company"); }

  void Type(std::initializer_list<std::string> bursts) {
    for (const auto& b : bursts) machine().Type(b);
  }
  // Runs the command with the file layer's operations logged, then every power cut.
  void ExpectEveryPowerCutSound(const std::string& what, int command, int option = 0) {
    const common::Company company{'B', "ACMECO"};
    PowerCutCase c;
    c.directory = machine().DriveDirectory('B');
    c.before = ReadDirectoryImage(c.directory);
    platform::StartOperationLog();
    Run(command, option);
    ForgetOpenFiles();
    c.log = platform::TakeOperationLog();
    c.after = ReadDirectoryImage(c.directory);
    ASSERT_NE(c.after, c.before) << what << ": the command wrote nothing";
    c.recover = [company] { power_cut::Recover(company); };
    c.check = [company] { return tools::CheckCompany(company); };
    ASSERT_EQ(c.check(), std::vector<std::string>{}) << what << ": the books after are not clean";
    power_cut::ExpectSound(what, CheckPowerCuts(c));
  }
};

TEST_F(GeneralJournalPowerCut, TheSaveOfAnEntry) {
  Type({"1\r15\r85\r", "1000\r1250\r", "4000\r1250-\r", "\r", "Monthly sales\r", "\r", "Y\r"});
  ExpectEveryPowerCutSound("general journal save", 16);
}

// The company's external entries file booked in one commit, into the periods of their dates,
// and deleted with it.
TEST_F(GeneralJournalPowerCut, TheImportOfTheExternalEntries) {
  ASSERT_TRUE(Exists("G-ACMECO.EJ"));
  Type({"GO\r"});
  ExpectEveryPowerCutSound("import", 18);
  EXPECT_FALSE(Exists("G-ACMECO.EJ"));
}

// The standard entries booked into the period of the as-of date.
TEST_F(GeneralJournalPowerCut, TheStandardEntries) {
  ASSERT_TRUE(Exists("G-ACMECO.SJ"));
  Type({"GO\r"});
  ExpectEveryPowerCutSound("standard entries", 17);
}

}  // namespace
}  // namespace book_test
