// Q01HUB with the real dispatcher under Q99HOME in a pseudo-terminal: selecting a company,
// queueing and running commands through the dispatcher, and leaving to the top menu and
// coming back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;


// The real programs, the demo's configuration files and the plain demo company on drive C.
void Install(PtySession& s, bool with_top_menu_file, const char* company = "bakery") {
  std::vector<std::string> programs = {"Q01NXT", "Q01HUB"};
  if (with_top_menu_file) programs.push_back("Q99HOME");
  ASSERT_EQ(testing_support::InstallDemo(s, programs, company), "");
}

std::string Trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}


TEST(MenuDriverEndToEnd, QueueTwoCommandsRunThemAndComeBackFromTheDiskPrompt) {
  PtySession s;
  Install(s, false);
  s.Start();
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  EXPECT_EQ(Trimmed(s.Row(0)), "G/A        Utilities     Enter     Post/Print     Maintain");
  EXPECT_NE(s.Row(23).find("Today:03/15/91"), std::string::npos) << s.ScreenText();

  ASSERT_EQ(testing_support::SelectBakery(s), "");
  EXPECT_NE(s.Row(23).find("As-of:03/31/85"), std::string::npos) << s.ScreenText();

  s.Type("33\r");
  ASSERT_TRUE(s.WaitForText("Command Queue: 33")) << s.ScreenText();
  s.Type("26\r");
  ASSERT_TRUE(s.WaitForText("Command Queue: 33,26")) << s.ScreenText();

  // Run: the printing warning, then the dispatcher with the titles and the disk prompt for the
  // sibling program that is not on the drive.
  s.Type("1\r");
  ASSERT_TRUE(s.WaitForText("A printing command has been requested.")) << s.ScreenText();
  EXPECT_NE(s.ScreenText().find("==>  Screen  <=="), std::string::npos);
  s.Type("\r");
  ASSERT_TRUE(s.WaitForText("Post/Print disk is in drive C.")) << s.ScreenText();
  EXPECT_NE(s.Row(0).find("G/A - Print Trial Balance"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(0).find(" 33 "), std::string::npos) << s.ScreenText();

  // Escape: back in the menu driver, the company and dates as they were, the queue empty.
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  EXPECT_NE(s.Row(23).find("Company:BAKERY"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(23).find("As-of:03/31/85"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(21).find("Command Queue: Empty"), std::string::npos) << s.ScreenText();
}

TEST(MenuDriverEndToEnd, TheRichDemoCompanyWithPasswordPeriodsAndCheckbooks) {
  PtySession s;
  Install(s, false, "acmehw");
  s.Start();
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  s.Type("4\r");
  ASSERT_TRUE(s.WaitForText("Company Code : ")) << s.ScreenText();
  s.Type("ACMEHW\r");
  s.Type("WRONG\r");
  ASSERT_TRUE(s.WaitForText("Invalid Password")) << s.ScreenText();
  s.Type("x");  // keys typed ahead of the message's own are dropped: wait for it to go
  ASSERT_TRUE(s.WaitForTextGone("Invalid Password")) << s.ScreenText();
  s.Type("acme\r");
  s.Type("022885\r\r");
  ASSERT_TRUE(s.WaitForText("Company:ACMEHW")) << s.ScreenText();
  EXPECT_EQ(s.ScreenText().find("acme"), std::string::npos) << "the password is never shown";

  // 21: the period list (three open periods), then the checkbooks.
  s.Type("21\r");
  ASSERT_TRUE(s.WaitForText("Period Ending")) << s.ScreenText();
  EXPECT_NE(s.ScreenText().find(" 3 03/31/85"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.ScreenText().find("99 All Periods"), std::string::npos) << s.ScreenText();
  s.Type("2\r");
  ASSERT_TRUE(s.WaitForText("1001 Operating Checking")) << s.ScreenText();
  EXPECT_NE(s.Row(0).find("G/A - Print Cash Disbursements: (C) ACMEHW"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.ScreenText().find(" 3 1003 Money Market Savings"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.ScreenText().find("99 All Checkbooks"), std::string::npos) << s.ScreenText();
  s.Type("1\r");
  ASSERT_TRUE(s.WaitForText("Option Queue: 1")) << s.ScreenText();
  s.Type("99\r");
  ASSERT_TRUE(s.WaitForText("Option Queue: 1,99")) << s.ScreenText();
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Command Queue: 21.1,21.99")) << s.ScreenText();

  s.Type("1\r");
  ASSERT_TRUE(s.WaitForText("A printing command has been requested.")) << s.ScreenText();
  s.Type("\r");
  ASSERT_TRUE(s.WaitForText("Post/Print disk is in drive C.")) << s.ScreenText();
  EXPECT_NE(s.Row(0).find("G/A - Print Cash Disbursements"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(0).find(" 21.1 "), std::string::npos) << s.ScreenText();
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
}

TEST(MenuDriverEndToEnd, LeavingToTheTopMenuAndEnteringAgainKeepsCompanyAndDates) {
  PtySession s;
  Install(s, true);
  s.Start();
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  ASSERT_EQ(testing_support::SelectBakery(s), "");

  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Exit G/A?")) << s.ScreenText();
  s.Type("Y\r");
  ASSERT_TRUE(s.WaitForText(" Top Menu ")) << s.ScreenText();

  s.Type("1");
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  EXPECT_NE(s.Row(23).find("Company:BAKERY"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(23).find("As-of:03/31/85"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(0).find(" Utilities "), std::string::npos) << s.ScreenText();
}

TEST(MenuDriverEndToEnd, WithoutTheTopMenuFileTheStartupDiskIsAskedFor) {
  PtySession s;
  Install(s, false);
  s.Start();
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Exit G/A?")) << s.ScreenText();
  s.Type("Y\r");
  ASSERT_TRUE(s.WaitForText("with the Startup disk.")) << s.ScreenText();
  EXPECT_NE(s.ScreenText().find("replace  the  program  disk in drive C"), std::string::npos);
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();

  // With the file in place the same answer leaves.
  s.PlaceProgram("Q99HOME.EXE", PtySession::BuiltProgram("Q99HOME"));
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Exit G/A?")) << s.ScreenText();
  s.Type("Y\r");
  ASSERT_TRUE(s.WaitForText(" Top Menu ")) << s.ScreenText();
}

}  // namespace
