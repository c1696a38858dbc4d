// A bookkeeper's day in the books of this year: the demonstration installation as
// tools/make-demo.sh lays it out, its company HARBOR made for 2026 and the machine's clock on
// 30 December 2026. The operator selects HARBOR with today's date from the clock and books a
// general journal entry, a cash receipt and a check dated that day with the real programs under
// Q99HOME; the entries are in the journal batch file of the fourth quarter with the stored
// dates 261230, `zaltool show` lists them with that date, and `zaltool export` read by hledger
// has them on 2026-12-30.
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/journal_file.h"
#include "common/status_files.h"
#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;
using testing_support::ReadWholeFile;

constexpr int kWait = 8000;

testing_support::PlainRun Shell(const std::string& command) {
  return testing_support::RunWithoutTerminal({"/bin/sh", "-c", "LANG=C.UTF-8 LC_ALL=C.UTF-8 " + command}, 30000);
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ThisYear : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string make = "ZAL_DEMO_YEAR=2026 " + std::string(ZAL_SOURCE_DIR) + "/tools/make-demo.sh " + demo_ + " " +
                             ZAL_BINARY_DIR + " >/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    std::ofstream(demo_ + "/machine.cfg", std::ios::app) << "image = " << s.ImagePath()
                                                         << "\ntest clock = 2026-12-30 09:15:00\n";
    s.Start({"--config", demo_ + "/machine.cfg"}, false);
    ASSERT_TRUE(s.WaitForText("Enter Command Number or", kWait)) << s.ScreenText() << "\noutput:\n" << s.Output();
  }

  void See(const std::string& keys, const std::string& text) {
    s.Type(keys);
    ASSERT_TRUE(s.WaitForText(text, kWait)) << "after " << testing::PrintToString(keys) << ", waiting for \"" << text
                                            << "\":\n"
                                            << s.ScreenText();
  }
  // Command `command` (with checkbook `option`) queued and run until its first field waits.
  void Start(const std::string& command, const std::string& option, const std::string& title) {
    See(command + "\r", option.empty() ? "Command Queue: " + command : "Option");
    if (!option.empty()) {
      See(option + "\r", "Option Queue: " + option);
      See(PtySession::Escape(), "Command Queue: " + command + "." + option);
    }
    See("1\r", title);
    ASSERT_TRUE(s.WaitForText("Month:", kWait)) << s.ScreenText();
  }
  void BackInTheMenu() {
    ASSERT_TRUE(s.WaitForText("Command Queue: Empty", kWait)) << s.ScreenText();
    EXPECT_NE(s.Row(23).find("Company:HARBOR"), std::string::npos) << s.ScreenText();
  }
  std::string Data() const { return demo_ + "/C"; }
  std::string Tool(const std::string& arguments) {
    const auto r = Shell(std::string(ZAL_BINARY_DIR) + "/bin/zaltool " + arguments);
    EXPECT_EQ(r.status, 0) << arguments << "\n" << r.output;
    return r.output;
  }

  PtySession s;
  const std::string demo_ = s.Directory() + "/demo";
};

TEST_F(ThisYear, AnEntryOfEachKindDatedTodayIsBookedShownAndExported) {
  // The company form: HARBOR, no password, the as-of date typed, today's date as the clock has it.
  See("4\r", "Company Code : ");
  s.Type("HARBOR\r");
  s.Type("\r");
  See("123026\r", "As-of   Date : 12/30/26");
  ASSERT_TRUE(s.WaitForText("Today's Date : 12/30/26", kWait)) << s.ScreenText();
  See("\r", "Company:HARBOR");
  EXPECT_NE(s.Row(23).find("As-of:12/30/26  Today:12/30/26"), std::string::npos) << s.ScreenText();

  // A general journal entry: office supplies paid from the checking account.
  Start("16", "", "G/A - General Journal: (C) HARBOR");
  See("12\r30\r26\r", " Enter Account ");
  See("6200\r", "Office Supplies");
  See("84.50\r", "Total $         84.50");
  See("1051\r", "Checking Account");
  See("84.50-\r", "Total $           .00");
  See("\r", "Enter Explanation Below:");
  s.Type("Paper and toner\r");
  See("\r", "OK? (Y/N)");
  See("Y\r", "JE#:102");
  See(PtySession::Escape(), "Command Queue: Empty");
  BackInTheMenu();

  // A cash receipt into checkbook 1 from customer 101, on the receivables control account.
  Start("12", "1", "G/A - Cash Receipts: (C) HARBOR");
  See("12\r30\r26\r", "Payor:");
  See("C101\r", "1200-Accounts Receivable");
  See("1500.00\r", " Enter Account ");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  2 of 2");
  See(PtySession::F(3), "Batch OK? (Y/N)");
  See("Y\r", "Batch Total $           .00");
  See("12\r30\r26\r", "Payor:");  // the new batch's date: the entry keys work from the name on
  See(PtySession::Escape(), "Command Queue: Empty");
  BackInTheMenu();

  // Check 501 to vendor 201 on the payables control account.
  Start("11", "1", "G/A - Cash Disbursements: (C) HARBOR");
  EXPECT_NE(s.Row(2).find("Check No: 501"), std::string::npos) << s.ScreenText();
  See("12\r30\r26\r", "Payee:");
  See("V201\r", "2000-Accounts Payable");
  See("2100.00\r", " Enter Account ");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  2 of 2");
  See("30\r", "Payee:");
  See(PtySession::F(3), "Batch OK? (Y/N)");
  See("Y\r", "Entry No:  1 of 1");
  See("12\r30\r26\r", "Payee:");
  See(PtySession::Escape(), "Command Queue: Empty");
  BackInTheMenu();

  // The three entries are in the fourth quarter's journal batch file, dated 261230 (a cash
  // journal's entry that begins its batch carries the date negative).
  common::SecondaryStatus s2;
  common::ParseStatus2Text(ReadWholeFile(Data() + "/G-HARBOR.S2"), s2);
  const std::string j4 = ReadWholeFile(Data() + "/G-HARBOR.J4");
  const auto entries = common::DecodeJournal(std::span(reinterpret_cast<const uint8_t*>(j4.data()), j4.size()),
                                             static_cast<long>(s2.JournalRecords[4]));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].TypeCode, common::kJournalGeneral);
  EXPECT_EQ(entries[0].Date, 261230);
  EXPECT_EQ(entries[0].Reference, "101     ");
  EXPECT_EQ(entries[1].Date, -261230);
  EXPECT_EQ(entries[2].Date, -261230);
  EXPECT_EQ(entries[2].Reference, "501     ");
  for (int slot : {1, 2, 3}) EXPECT_FALSE(std::ifstream(Data() + "/G-HARBOR.J" + std::to_string(slot)).good()) << slot;

  const std::string shown = Tool("show " + Data() + " HARBOR J4");
  EXPECT_EQ(Count(shown, "12/30/26"), 3u) << shown;
  EXPECT_NE(shown.find("Paper and toner"), std::string::npos) << shown;

  // The export, read by hledger: the opening on the day before the first quarter, the three
  // entries on 2026-12-30.
  const std::string journal = s.Directory() + "/HARBOR.journal";
  const auto exported = Shell(std::string(ZAL_BINARY_DIR) + "/bin/zaltool export " + Data() + " HARBOR > " + journal);
  ASSERT_EQ(exported.status, 0) << exported.output;
  if (Shell("command -v hledger").status != 0) GTEST_SKIP() << "hledger is not installed (tools/install-deps.sh installs it)";
  const auto check = Shell("hledger -f " + journal + " check --strict");
  EXPECT_EQ(check.status, 0) << check.output << "\n" << ReadWholeFile(journal);
  const auto print = Shell("hledger -f " + journal + " print");
  ASSERT_EQ(print.status, 0) << print.output;
  EXPECT_NE(print.output.find("2025-12-31 Opening balances"), std::string::npos) << print.output;
  EXPECT_EQ(Count(print.output, "\n2026-12-30 "), 3u) << print.output;
  const auto december = Shell("hledger -f " + journal + " reg -p 2026-12 'Checking Account' -O csv");
  ASSERT_EQ(december.status, 0) << december.output;
  EXPECT_EQ(Count(december.output, "\"2026-12-30\""), 3u) << december.output;
  for (const char* amount : {"\"$-84.50\"", "\"$1500.00\"", "\"$-2100.00\""}) {
    EXPECT_NE(december.output.find(amount), std::string::npos) << amount << "\n" << december.output;
  }
}

}  // namespace
