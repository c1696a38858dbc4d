// The conversion reached from the menu with the real programs under Q99HOME in a
// pseudo-terminal: the demo's old-format company selected, GO twice, Enter on the last screen,
// and back at the menu with a company in the current format that the general journal books on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/journal_file.h"
#include "common/status_files.h"
#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;
using testing_support::ReadWholeFile;

// `zaltool check` of the company in the program drive's directory: its report and exit status.
std::pair<std::string, int> Check(const PtySession& s, const std::string& company) {
  const std::string command = std::string(ZAL_BINARY_DIR) + "/bin/zaltool check " + s.DriveDirectory('C') + " " + company;
  FILE* p = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[512];
  while (p != nullptr && std::fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
  const int status = p == nullptr ? -1 : ::pclose(p);
  return {out, status};
}

TEST(ConversionEndToEnd, TheOldFormatDemoCompanyIsConvertedAndThenBookedOn) {
  PtySession s;
  ASSERT_EQ(testing_support::InstallDemo(s, {"Q01NXT", "Q01HUB", "Q01BOOK", "Q01TILL", "Q01XFORM"}, "millrd"), "");
  const std::string data = s.DriveDirectory('C');
  ASSERT_NE(Check(s, "MILLRD").second, 0) << "the company starts in the old format";

  s.Start();
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  s.Type("4\r");
  ASSERT_TRUE(s.WaitForText("Company Code : ")) << s.ScreenText();
  s.Type("MILLRD\r");
  s.Type("\r");
  s.Type("033185\r");
  ASSERT_TRUE(s.WaitForText("As-of   Date : 03/31/85")) << s.ScreenText();
  s.Type("\r");

  // The menu driver finds the old format and hands the company to the conversion.
  ASSERT_TRUE(s.WaitForText("The data in drive C is an old data format.")) << s.ScreenText();
  s.Type("GO\r");
  ASSERT_TRUE(s.WaitForText("W A R N I N G  !")) << s.ScreenText();
  EXPECT_NE(s.ScreenText().find("The data for company MILLRD is about to be permanently changed."), std::string::npos)
      << s.ScreenText();
  s.Type("GO\r");
  ASSERT_TRUE(s.WaitForText("The data for company MILLRD has been successfully converted.", 20000)) << s.ScreenText();
  EXPECT_NE(s.ScreenText().find("===>   The new data resides on drive C.   <==="), std::string::npos) << s.ScreenText();
  s.Type("\r");
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText("Company:MILLRD")) << s.ScreenText();

  const auto [report, status] = Check(s, "MILLRD");
  EXPECT_EQ(status, 0) << report;
  EXPECT_NE(report.find("company MILLRD: no problems found"), std::string::npos) << report;

  // A general journal entry on the converted company: rent paid from the checking account.
  const float last_entry = common::ParseStatusText(ReadWholeFile(data + "/G-MILLRD.S")).StatusValue[common::kLastEntryNumber];
  s.Type("16\r");
  ASSERT_TRUE(s.WaitForText("Command Queue: 16")) << s.ScreenText();
  s.Type("1\r");
  ASSERT_TRUE(s.WaitForText("G/A - General Journal: (C) MILLRD")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ")) << s.ScreenText();
  s.Type("3\r15\r85\r");
  ASSERT_TRUE(s.WaitForText(" Enter Account ")) << s.ScreenText();
  s.Type("6200\r");
  ASSERT_TRUE(s.WaitForText("Rent")) << s.ScreenText();
  s.Type("80000\r");
  ASSERT_TRUE(s.WaitForText("Total $        800.00")) << s.ScreenText();
  s.Type("1001\r");
  ASSERT_TRUE(s.WaitForText("Farmers Bank Checking")) << s.ScreenText();
  s.Type("800.00-\r");
  ASSERT_TRUE(s.WaitForText("Total $           .00")) << s.ScreenText();
  s.Type("\r");
  ASSERT_TRUE(s.WaitForText("Enter Explanation Below:")) << s.ScreenText();
  s.Type("March rent\r\r");
  ASSERT_TRUE(s.WaitForText("OK? (Y/N)")) << s.ScreenText();
  s.Type("Y\r");
  const std::string next = "JE#:" + std::to_string(static_cast<long>(last_entry) + 2);
  ASSERT_TRUE(s.WaitForText(next)) << s.ScreenText();
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Command Queue: Empty")) << s.ScreenText();

  common::SecondaryStatus s2;
  common::ParseStatus2Text(ReadWholeFile(data + "/G-MILLRD.S2"), s2);
  EXPECT_EQ(s2.JournalEntries[1], 1);
  EXPECT_EQ(ReadWholeFile(data + "/G-MILLRD.J1").size(), static_cast<size_t>(s2.JournalRecords[1]) * 17);
  EXPECT_EQ(common::ParseStatusText(ReadWholeFile(data + "/G-MILLRD.S")).StatusValue[common::kLastEntryNumber],
            last_entry + 1);
  EXPECT_EQ(Check(s, "MILLRD").second, 0) << Check(s, "MILLRD").first;

  // Its cash journals are not configured: the conversion clears the checkbook base. The company
  // tool configures them once the session has let go of the company.
  s.Type("12\r");
  ASSERT_TRUE(s.WaitForText("System Not Configured For This Command")) << s.ScreenText();
  s.Type(" ");
  ASSERT_TRUE(s.WaitForTextGone("System Not Configured For This Command")) << s.ScreenText();
  s.Type("4\r");
  ASSERT_TRUE(s.WaitForText("Company Code : ")) << s.ScreenText();
  s.Type("NOSUCH\r");
  ASSERT_TRUE(s.WaitForText("Unable To Find Company NOSUCH")) << s.ScreenText();
  s.Type(" ");
  ASSERT_TRUE(s.WaitForTextGone("Unable To Find Company NOSUCH")) << s.ScreenText();
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  const std::string configure = std::string(ZAL_BINARY_DIR) + "/bin/zaltool configure " + data +
                                " MILLRD checkbook-base=1000 cash-receipts-control=1200 >/dev/null";
  ASSERT_EQ(std::system(configure.c_str()), 0);
  EXPECT_EQ(Check(s, "MILLRD").second, 0) << Check(s, "MILLRD").first;

  // A receipt from a customer into its one checkbook.
  s.Type("4\r");
  ASSERT_TRUE(s.WaitForText("Company Code : ")) << s.ScreenText();
  s.Type("MILLRD\r\r033185\r");
  ASSERT_TRUE(s.WaitForText("As-of   Date : 03/31/85")) << s.ScreenText();
  s.Type("\r");
  ASSERT_TRUE(s.WaitForText("Company:MILLRD")) << s.ScreenText();
  s.Type("12\r");
  ASSERT_TRUE(s.WaitForText("Command Queue: 12")) << s.ScreenText();
  s.Type("1\r");
  ASSERT_TRUE(s.WaitForText("G/A - Cash Receipts: (C) MILLRD")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText("Entry No:")) << s.ScreenText();
  s.Type("3\r19\r85\rC101\r");
  s.Type("300.00\r");
  ASSERT_TRUE(s.WaitForText("Receipt Total $        300.00")) << s.ScreenText();
  s.Type("\r");
  ASSERT_TRUE(s.WaitForText("OK? (Y/N)")) << s.ScreenText();
  s.Type("Y\r");
  s.Type(PtySession::F(3));
  ASSERT_TRUE(s.WaitForText("Batch OK? (Y/N)")) << s.ScreenText();
  s.Type("Y\r");
  ASSERT_TRUE(s.WaitForText("Batch Total $           .00")) << s.ScreenText();
  s.Type("3\r19\r85\r");  // the new batch's date: the entry keys work from the name field on
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Command Queue: Empty")) << s.ScreenText();
  common::ParseStatus2Text(ReadWholeFile(data + "/G-MILLRD.S2"), s2);
  EXPECT_EQ(s2.JournalEntries[1], 2);
  EXPECT_EQ(Check(s, "MILLRD").second, 0) << Check(s, "MILLRD").first;
}

}  // namespace
