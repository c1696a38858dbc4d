// Q01BOOK reached from the menu with the real dispatcher and menu driver under Q99HOME in a
// pseudo-terminal: one general journal entry from the queue to the journal batch file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/journal_file.h"
#include "common/status_files.h"
#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;

using testing_support::ReadWholeFile;

std::string ReadFile(const std::string& path) { return ReadWholeFile(path); }

// Returns nothing because ASSERT_EQ can only stand in a void function; a failure there leaves this
// helper, not the test that called it.
void Install(PtySession& s, const char* company = "bakery") {
  ASSERT_EQ(testing_support::InstallDemo(s, {"Q01NXT", "Q01HUB", "Q01BOOK"}, company), "");
}

TEST(GeneralJournalEndToEnd, OneBalancedEntryFromTheQueueToTheJournalBatchFile) {
  PtySession s;
  Install(s);
  const std::string data = s.DriveDirectory('C');
  // Read before the session starts, because booking the entry raises this value. It is a float, so
  // it is cast to long before it becomes text: 0 gives "1" for this entry, not "1.000000".
  const float last_entry = common::ParseStatusText(ReadFile(data + "/G-BAKERY.S")).StatusValue[common::kLastEntryNumber];
  const std::string number = std::to_string(static_cast<long>(last_entry) + 1);

  s.Start();
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  ASSERT_EQ(testing_support::SelectBakery(s), "");

  s.Type("16\r");
  ASSERT_TRUE(s.WaitForText("Command Queue: 16")) << s.ScreenText();
  // At the menu, 1 runs the queue instead of joining it, so 16 must already show as queued.
  s.Type("1\r");
  ASSERT_TRUE(s.WaitForText("G/A - General Journal: (C) BAKERY")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ")) << s.ScreenText();
  // Row reads the screen as it stands, without waiting, so these checks must follow the waits
  // above.
  EXPECT_NE(s.Row(0).find(" 16 "), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(2).find("JE#:" + number), std::string::npos) << s.ScreenText();

  // 03/15/85: rent paid from the bank, with an explanation.
  s.Type("3\r15\r85\r");
  ASSERT_TRUE(s.WaitForText(" Enter Account ")) << s.ScreenText();
  s.Type("6000\r");
  ASSERT_TRUE(s.WaitForText("Rent")) << s.ScreenText();
  // Without a decimal point the digits are taken as cents: 75000 shows as 750.00. The credit below
  // is typed the other way, with a point and a trailing minus, and must bring the total back to
  // .00.
  s.Type("75000\r");
  ASSERT_TRUE(s.WaitForText("Total $        750.00")) << s.ScreenText();
  s.Type("1100\r");
  ASSERT_TRUE(s.WaitForText("Bank Account")) << s.ScreenText();
  s.Type("750.00-\r");
  ASSERT_TRUE(s.WaitForText("Total $           .00")) << s.ScreenText();
  // Enter on an empty account ends the lines; the entry balances by now, so the explanation comes
  // next.
  s.Type("\r");
  ASSERT_TRUE(s.WaitForText("Enter Explanation Below:")) << s.ScreenText();
  s.Type("March rent\r");
  // The first Enter ended the explanation's only line; this one, on an empty line, ends the
  // explanation.
  s.Type("\r");
  ASSERT_TRUE(s.WaitForText("OK? (Y/N)")) << s.ScreenText();
  s.Type("Y\r");

  // The next entry: the number after it, the date kept, END on its first account.
  const std::string next = std::to_string(static_cast<long>(last_entry) + 2);
  ASSERT_TRUE(s.WaitForText("JE#:" + next)) << s.ScreenText();
  EXPECT_NE(s.Row(2).find("Month:03"), std::string::npos) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ")) << s.ScreenText();
  s.Type(PtySession::Escape());
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  // The files are read only once the menu is back with its queue used up, when the program has
  // finished with them.
  ASSERT_TRUE(s.WaitForText("Command Queue: Empty")) << s.ScreenText();

  // The journal batch file holds exactly that entry, and the status files count it.
  std::string expected;
  // Account, link and amount in cents; 0 means no subsidiary account, and the amounts add up to
  // zero.
  const common::DistributionLine lines[] = {{6000, 0, 75000}, {1100, 0, -75000}};
  for (const auto& r : common::JournalEntryRecords(6, 850315, number, lines, "March rent\x14")) {
    expected.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  // Compares the whole file, so bytes left before or after the entry would fail too.
  EXPECT_EQ(ReadFile(data + "/G-BAKERY.J1"), expected);
  EXPECT_EQ(common::ParseStatusText(ReadFile(data + "/G-BAKERY.S")).StatusValue[common::kLastEntryNumber],
            last_entry + 1);
  common::SecondaryStatus s2;
  common::ParseStatus2Text(ReadFile(data + "/G-BAKERY.S2"), s2);
  EXPECT_EQ(s2.JournalEntries[1], 1);
  // Counts records, not lines: this one entry of two lines takes four.
  EXPECT_EQ(s2.JournalRecords[1], 4);
}

// The rich demo company: its external entries file imported (18), then its standard entries
// booked for the period of the as-of date (17), both from one queue.
TEST(GeneralJournalEndToEnd, TheDemoExternalEntriesAndStandardEntriesFromOneQueue) {
  PtySession s;
  Install(s, "acmehw");
  const std::string data = s.DriveDirectory('C');
  // Without this, the check at the end that the file reads as empty would prove nothing.
  ASSERT_FALSE(ReadFile(data + "/G-ACMEHW.EJ").empty());

  s.Start();
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();
  s.Type("4\r");
  ASSERT_TRUE(s.WaitForText("Company Code : ")) << s.ScreenText();
  s.Type("ACMEHW\r");
  s.Type("acme\r");
  // The first Enter ends the date, the second accepts the as-of date offered, 03/31/85, which
  // makes March the period for the standard entries.
  s.Type("033185\r\r");
  ASSERT_TRUE(s.WaitForText("Company:ACMEHW")) << s.ScreenText();
  s.Type("18\r");
  ASSERT_TRUE(s.WaitForText("Command Queue: 18")) << s.ScreenText();
  // The order decides the numbers: the external entries take 121 to 123, the standard entries 124
  // to 126.
  s.Type("17\r");
  ASSERT_TRUE(s.WaitForText("Command Queue: 18,17")) << s.ScreenText();
  s.Type("1\r");

  ASSERT_TRUE(s.WaitForText("To  enter  the  external")) << s.ScreenText();
  EXPECT_NE(s.Row(0).find("G/A - Enter External Entries: (C) ACMEHW"), std::string::npos) << s.ScreenText();
  s.Type("GO\r");
  ASSERT_TRUE(s.WaitForText("To  enter  the  standard")) << s.ScreenText();
  EXPECT_NE(s.ScreenText().find("03/01/85 - 03/31/85,"), std::string::npos) << s.ScreenText();
  s.Type("GO\r");
  ASSERT_TRUE(s.WaitForText("Enter Command Number or")) << s.ScreenText();

  EXPECT_TRUE(ReadFile(data + "/G-ACMEHW.EJ").empty()) << "the imported file is deleted";
  EXPECT_EQ(common::ParseStatusText(ReadFile(data + "/G-ACMEHW.S")).StatusValue[common::kLastEntryNumber], 126);
  common::SecondaryStatus s2;
  common::ParseStatus2Text(ReadFile(data + "/G-ACMEHW.S2"), s2);
  EXPECT_EQ(s2.StandardEntriesMade[3], -1);
  // March: two external entries (121, 122) and the three standard entries (124-126);
  // February: the third external entry (123).
  const std::string j3 = ReadFile(data + "/G-ACMEHW.J3");
  // The record count comes from the status file, so a count that disagrees with the batch file
  // shows up here.
  const auto march = common::DecodeJournal(std::span(reinterpret_cast<const uint8_t*>(j3.data()), j3.size()),
                                           static_cast<long>(s2.JournalRecords[3]));
  ASSERT_EQ(march.size(), 5u);
  // References are padded with blanks to eight characters.
  EXPECT_EQ(march[0].Reference, "121     ");
  EXPECT_EQ(march[0].lines[0].Link, 104);
  EXPECT_EQ(march[0].lines[0].Amount, 125000);
  // Each text line ends in \x14: 20 + 1 characters for the heading and 27 + 1 for the description
  // make 49. A letter from A to F straight after \x14 would be read as part of the escape.
  EXPECT_EQ(march[0].Text.substr(0, 49), "** External Entry **\x14Lumber delivery, job 85-117\x14");
  // Index 2 holds 124, not 123, because entry 123 went to February's batch.
  EXPECT_EQ(march[2].Reference, "124     ");
  EXPECT_EQ(march[2].Date, 850331);
  EXPECT_EQ(march[2].Text.substr(0, 21), "** Standard Entry **\x14");
  EXPECT_EQ(march[4].Reference, "126     ");
  EXPECT_EQ(s2.JournalEntries[2], 1);
}

}  // namespace
