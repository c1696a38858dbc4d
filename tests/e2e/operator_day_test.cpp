// A bookkeeper's day on the rich demo company ACMEHW, with the real programs under Q99HOME in a
// pseudo-terminal: the cash register for one day, a general journal entry on a customer ended
// with FLUSH, a journal entry that meets a full data disk, and leaving to the top menu and
// coming back. Each scenario checks the screens at the points an operator looks at them and
// the company files byte for byte against what common/ writes for the same entries.
//
// The full data disk is the file layer's planned fault (platform/faults.h). Faults live in the
// private region of the session's machine image, which every program maps shared and reads at
// each write; so the test opens the running session's image itself (the harness names its file,
// ImagePath()), attaches it as this process's machine just long enough to add the fault, and
// lets go of it again. It does so while the program waits at a key, so nothing races it, and
// neither the launcher nor the programs need a setting of their own for it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <poll.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/journal_file.h"
#include "common/status_files.h"
#include "platform/faults.h"
#include "platform/machine_image.h"
#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;

constexpr int kWait = 8000;  // ms for any one screen to appear

std::string ReadFile(const std::string& path) { return testing_support::ReadWholeFile(path); }

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// Every file of a drive directory with its contents.
std::map<std::string, std::string> DriveFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.rfind("G-", 0) == 0) files[name] = ReadFile(dir + "/" + name);
    }
    ::closedir(d);
  }
  return files;
}

// An 80-column screen row with `texts` placed at their columns, blanks elsewhere.
std::string RowOf(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(80, ' ');
  for (const auto& [column, text] : texts) row.replace(static_cast<size_t>(column), text.size(), text);
  return row;
}

// The bytes common/ writes for one entry.
std::string EntryBytes(int type_code, float date, std::string_view reference,
                       std::initializer_list<common::DistributionLine> lines, std::string_view text) {
  std::string bytes;
  const std::vector<common::DistributionLine> v(lines);
  for (const auto& r : common::JournalEntryRecords(type_code, date, reference, v, text))
    bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  return bytes;
}

std::vector<common::JournalEntry> Decode(const std::string& file, float records) {
  return common::DecodeJournal(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()),
                               static_cast<long>(records));
}

// The failure the file layer raises for the write statements of a file, set in the running
// session (see the head of this file).
void PlanFault(PtySession& s, char operation, const std::string& file, int number, int skip, int remaining) {
  platform::AttachMachine(platform::MachineImage::Open(s.ImagePath()));
  platform::AddFault(operation, file, number, skip, remaining);
  platform::DetachMachine();
}

class OperatorDay : public ::testing::Test {
 protected:
  // The real programs (the top menu's own file too), the demo's system configuration and the
  // company ACMEHW on drive C, the data drive the start-up chooses for programs on a fixed disk.
  void SetUp() override {
    ASSERT_EQ(testing_support::InstallDemo(s, {"Q01NXT", "Q01HUB", "Q01BOOK", "Q99HOME"}, "acmehw"), "");
    made = DriveFiles(data);
    ASSERT_TRUE(made.count("G-ACMEHW.S") && made.count("G-ACMEHW.S2"));
    status = common::ParseStatusText(made["G-ACMEHW.S"]);
    common::ParseStatus2Text(made["G-ACMEHW.S2"], status2);
    s.Start();
    ASSERT_TRUE(s.WaitForText("Enter Command Number or", kWait)) << s.ScreenText() << "\noutput:\n" << s.Output();
  }

  std::string File(const std::string& ext) { return ReadFile(data + "/G-ACMEHW" + ext); }

  // Sends keys, then waits for `text` on the screen.
  void TypeThenSee(const std::string& keys, const std::string& text) {
    s.Type(keys);
    ASSERT_TRUE(s.WaitForText(text, kWait)) << "after typing " << testing::PrintToString(keys) << ", waiting for \""
                                            << text << "\":\n" << s.ScreenText();
  }

  // An error line waits for a key and drops keys typed before it showed: see it, then answer.
  void SeeErrorLineAndGoOn(const std::string& message) {
    ASSERT_TRUE(s.WaitForText(message, kWait)) << s.ScreenText();
    EXPECT_NE(s.Row(24).find(message), std::string::npos) << s.ScreenText();
    s.Type(" ");
    ASSERT_TRUE(s.WaitForTextGone(message, kWait)) << s.ScreenText();
  }

  // The company form: ACMEHW, its password, the as-of date and today's date ("MM/DD/YY";
  // empty = today's date as shown).
  void SelectAcme(const std::string& as_of, const std::string& today = "") {
    TypeThenSee("4\r", "Company Code : ");
    s.Type("ACMEHW\r");
    s.Type("acme\r");
    TypeThenSee(as_of + "\r", "As-of   Date : " + as_of);
    TypeThenSee(today + "\r", "Company:ACMEHW");
  }

  // Waits for screen row `r` to read `expected` (the programs may still be drawing it).
  void ExpectRow(int r, const std::string& expected) {
    std::string row;
    for (int waited = 0;; waited += 10) {
      row = s.Row(r);
      if (row == expected || waited >= kWait) break;
      ::poll(nullptr, 0, 10);
    }
    EXPECT_EQ(row, expected) << "row " << r << " of\n" << s.ScreenText();
  }

  // Queues the commands and runs the queue.
  void Run(std::initializer_list<std::string> commands) {
    std::string queue;
    for (const std::string& c : commands) {
      queue += (queue.empty() ? "" : ",") + c;
      TypeThenSee(c + "\r", "Command Queue: " + queue);
    }
    s.Type("1\r");
  }

  void BackInTheMenuWithTheQueueEmpty() {
    ASSERT_TRUE(s.WaitForText("Enter Command Number or", kWait)) << s.ScreenText();
    ASSERT_TRUE(s.WaitForText("Command Queue: Empty", kWait)) << s.ScreenText();
    EXPECT_NE(s.Row(23).find("Company:ACMEHW"), std::string::npos) << s.ScreenText();
  }

  // Nothing went through the error trap and no status commit was left half done.
  void NoErrorLoggedAndNoCommitPending() {
    EXPECT_FALSE(Exists(data + "/G-ACMEHW.LOG")) << File(".LOG");
    EXPECT_FALSE(Exists(data + "/G-ACMEHW.S$"));
  }

  PtySession s;
  const std::string data = s.DriveDirectory('C');
  std::map<std::string, std::string> made;  // the company files as zaltool made them
  common::PrimaryStatus status;
  common::SecondaryStatus status2;
};

// One day of the cash register: the prompts of group 3, the day after the last cash register
// date taken over without asking, the amounts, OK?, then END on the next day's first amount.
TEST_F(OperatorDay, CashRegisterForOneDay) {
  SelectAcme("03/31/85");
  Run({"15"});
  ASSERT_TRUE(s.WaitForText("G/A - Cash Register: (C) ACMEHW", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText("Total $           .00", kWait)) << s.ScreenText();

  const std::string zero = "$           .00 ";
  ExpectRow(0, RowOf({{26, "G/A - Cash Register: (C) ACMEHW"}, {74, " 15 "}}));
  // 03/15/85 was the last day booked: 03/16/85 is taken over, and the cursor is on the amounts.
  ExpectRow(2, RowOf({{10, "Month:03"}, {32, "Day:16"}, {50, "Year:85"}}));
  ExpectRow(4, RowOf({{20, "----- Sales -----"}}));
  ExpectRow(5, RowOf({{10, "4000"}, {20, "Hardware Sales"}, {53, zero}}));
  ExpectRow(6, RowOf({{10, "4010"}, {20, "Lumber Sales"}, {53, zero}}));
  ExpectRow(7, RowOf({{10, "2300"}, {20, "Sales Tax Collected"}, {53, zero}}));
  ExpectRow(8, RowOf({{20, "----- Paid Outs -----"}}));
  ExpectRow(9, RowOf({{10, "6700"}, {20, "Office Supplies"}, {53, zero}}));
  ExpectRow(10, RowOf({{10, "6900"}, {20, "Miscellaneous"}, {53, zero}}));
  ExpectRow(11, RowOf({{10, "1200"}, {20, "Charge Sales"}, {53, zero}}));
  ExpectRow(13, RowOf({{47, "Total " + zero}}));
  EXPECT_NE(s.Row(24).find("F2: FLUSH "), std::string::npos) << s.ScreenText();

  // The sales are credits, the paid out and the charge sales debits; Miscellaneous is skipped.
  TypeThenSee("125.50-\r", "Total $        125.50-");
  EXPECT_EQ(s.Row(5).substr(53, 16), "$        125.50-");
  TypeThenSee("80.00-\r", "Total $        205.50-");
  TypeThenSee("16.44-\r", "Total $        221.94-");
  TypeThenSee("12.00\r", "Total $        209.94-");
  s.Type("\r");
  TypeThenSee("209.94\r", "OK? (Y/N)");
  EXPECT_EQ(s.Row(13).substr(47, 22), "Total $           .00 ");
  EXPECT_EQ(s.Row(11).substr(53, 16), "$        209.94 ");
  EXPECT_EQ(s.Row(10).substr(53, 16), zero);
  s.Type("Y\r");

  // The next day: 03/17/85, the prompts kept, the amounts back at zero; END leaves.
  ASSERT_TRUE(s.WaitForText("Day:17", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText("Total $           .00", kWait)) << s.ScreenText();
  ExpectRow(2, RowOf({{10, "Month:03"}, {32, "Day:17"}, {50, "Year:85"}}));
  ExpectRow(5, RowOf({{10, "4000"}, {20, "Hardware Sales"}, {53, zero}}));
  ExpectRow(11, RowOf({{10, "1200"}, {20, "Charge Sales"}, {53, zero}}));
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type(PtySession::Escape());
  BackInTheMenuWithTheQueueEmpty();

  // One type-5 entry in March's file: no reference, no text, and the prompts' places in the
  // list (not their accounts) on the lines with an amount.
  const std::string j3 = File(".J3");
  EXPECT_EQ(j3, EntryBytes(common::kJournalCashRegister, 850316, "",
                           {{1, 0, -12550}, {2, 0, -8000}, {3, 0, -1644}, {5, 0, 1200}, {7, 0, 20994}}, ""));
  const auto entries = Decode(j3, 6);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].TypeCode, 5);
  EXPECT_EQ(entries[0].Reference, "        ");
  EXPECT_EQ(entries[0].problem, "");
  for (const char* other : {".J1", ".J2", ".J4"}) EXPECT_FALSE(Exists(data + "/G-ACMEHW" + other)) << other;

  // The status files: the last cash register date moved on, March's counters count the entry,
  // nothing else changed.
  status.LastCashRegisterDate() = 850316;
  EXPECT_EQ(File(".S"), common::StatusFileText(status));
  status2.JournalUsed[3] = 1;
  status2.JournalRecords[3] = 6;
  status2.JournalLines[3] = 5;
  status2.JournalEntries[3] = 1;
  EXPECT_EQ(File(".S2"), common::Status2FileText(status2));
  NoErrorLoggedAndNoCommitPending();
}

// A general journal entry in February with a line on the receivable control account, which
// asks for the customer; then FLUSH on the next entry's first account: the cash register
// queued after it never runs, and the menu comes back with the queue empty.
TEST_F(OperatorDay, GeneralJournalEntryOnACustomerThenFlush) {
  SelectAcme("03/31/85");
  Run({"16", "15"});
  ASSERT_TRUE(s.WaitForText("G/A - General Journal: (C) ACMEHW", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  ExpectRow(0, RowOf({{24, "G/A - General Journal: (C) ACMEHW"}, {74, " 16 "}}));
  ExpectRow(2, RowOf({{10, "Month: "}, {27, "Day: "}, {42, "Year: "}, {58, "JE#:121 "}}));

  s.Type("2\r20\r85\r");
  ASSERT_TRUE(s.WaitForText(" Enter Account ", kWait)) << s.ScreenText();
  ExpectRow(2, RowOf({{10, "Month:02"}, {27, "Day:20"}, {42, "Year:85"}, {58, "JE#:121 "}}));
  TypeThenSee("1200\r", " Enter Customer Number ");
  ExpectRow(4, RowOf({{10, "1200"}, {16, "Accounts Receivable"}}));
  EXPECT_EQ(s.Row(5).substr(16, 1), "C");
  // A number not in the receivables ledger is refused; the operator types it again.
  s.Type("999\r");
  SeeErrorLineAndGoOn("Invalid Customer Number ");
  TypeThenSee("104\r", "104-Evergreen Landscaping");
  EXPECT_EQ(s.Row(8).find(" Enter Customer Number "), std::string::npos) << s.ScreenText();
  TypeThenSee("1250.00\r", "Total $      1,250.00");
  ExpectRow(5, RowOf({{16, "C104-Evergreen Landscaping"}, {48, "$      1,250.00 "}}));
  ExpectRow(9, RowOf({{10, " Enter Account "}, {42, "Total $      1,250.00 "}}));
  TypeThenSee("4010\r", "Sales - Lumber");
  TypeThenSee("1250.00-\r", "Total $           .00");
  ExpectRow(6, RowOf({{10, "4010"}, {16, "Sales - Lumber"}, {48, "$      1,250.00-"}}));
  TypeThenSee("\r", "Enter Explanation Below:");
  ExpectRow(8, RowOf({{10, "Enter Explanation Below:"}, {42, "Total $           .00 "}}));
  s.Type("Credit sale, job 85-120\r");
  TypeThenSee("\r", "OK? (Y/N)");
  s.Type("Y\r");

  // The next entry: JE# 122, the date kept, the cursor already on the first account; FLUSH.
  ASSERT_TRUE(s.WaitForText("JE#:122", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" Enter Account ", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText("F2: FLUSH ", kWait)) << s.ScreenText();
  ExpectRow(2, RowOf({{10, "Month:02"}, {27, "Day:20"}, {42, "Year:85"}, {58, "JE#:122 "}}));
  s.Type(PtySession::F(2));
  BackInTheMenuWithTheQueueEmpty();

  // The entry went to February's file (slot 2), with the customer as the line's link.
  const std::string j2 = File(".J2");
  EXPECT_EQ(j2, EntryBytes(common::kJournalGeneral, 850220, "121", {{1200, 104, 125000}, {4010, 0, -125000}},
                           "Credit sale, job 85-120\x14"));
  const auto entries = Decode(j2, 5);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Reference, "121     ");
  ASSERT_EQ(entries[0].lines.size(), 2u);
  EXPECT_EQ(entries[0].lines[0].Link, 104);
  for (const char* other : {".J1", ".J3", ".J4"}) EXPECT_FALSE(Exists(data + "/G-ACMEHW" + other)) << other;

  // The entry number counted; the flushed cash register left its date alone.
  status.LastEntryNumber() = 121;
  EXPECT_EQ(File(".S"), common::StatusFileText(status));
  status2.JournalUsed[2] = 1;
  status2.JournalRecords[2] = 5;
  status2.JournalLines[2] = 2;
  status2.JournalEntries[2] = 1;
  EXPECT_EQ(File(".S2"), common::Status2FileText(status2));
  NoErrorLoggedAndNoCommitPending();
}

// The data disk fills up while an entry is being written: "Disk Capacity Exceeded", the entry
// not counted, the same entry number offered again; the entry typed again is booked over the
// records the failed one left behind.
TEST_F(OperatorDay, DiskFullWhileSavingAJournalEntry) {
  SelectAcme("03/31/85");
  Run({"16"});
  ASSERT_TRUE(s.WaitForText("JE#:121", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type("3\r20\r85\r");
  TypeThenSee("6400\r", "Insurance Expense");
  TypeThenSee("400.00\r", "Total $        400.00");
  TypeThenSee("1400\r", "Prepaid Insurance");
  TypeThenSee("400.00-\r", "Total $           .00");
  TypeThenSee("\r", "Enter Explanation Below:");
  s.Type("Insurance, one month\r");
  TypeThenSee("\r", "OK? (Y/N)");

  // The status files as the program holds them now (it rewrites the primary one at its start).
  const std::string s_before = File(".S");
  const std::string s2_before = File(".S2");
  EXPECT_EQ(s_before, common::StatusFileText(status));
  EXPECT_EQ(s2_before, common::Status2FileText(status2));

  // The header and the first line are written, the second line finds the disk full.
  PlanFault(s, platform::kFaultWrite, "G-ACMEHW.J3", 61, 2, 1);
  s.Type("Y\r");
  ASSERT_TRUE(s.WaitForText("Disk Capacity Exceeded", kWait)) << s.ScreenText();
  EXPECT_NE(s.Row(24).find("Disk Capacity Exceeded"), std::string::npos) << s.ScreenText();
  EXPECT_EQ(File(".S"), s_before) << "a failed entry is not counted";
  EXPECT_EQ(File(".S2"), s2_before) << "a failed entry is not counted";
  const std::string failed = EntryBytes(common::kJournalGeneral, 850320, "121", {{6400, 0, 40000}, {1400, 0, -40000}},
                                        "Insurance, one month\x14");
  EXPECT_EQ(File(".J3"), failed.substr(0, 2 * common::kJournalRecordLength)) << "the records before the fault";
  SeeErrorLineAndGoOn("Disk Capacity Exceeded");

  // The entry screen again, with the same number and date.
  ASSERT_TRUE(s.WaitForText(" Enter Account ", kWait)) << s.ScreenText();
  ExpectRow(2, RowOf({{10, "Month:03"}, {27, "Day:20"}, {42, "Year:85"}, {58, "JE#:121 "}}));
  TypeThenSee("6800\r", "Bank Charges");
  TypeThenSee("25.00\r", "Total $         25.00");
  TypeThenSee("1001\r", "Operating Checking");
  TypeThenSee("25.00-\r", "Total $           .00");
  TypeThenSee("\r", "Enter Explanation Below:");
  s.Type("Service charge\r");
  TypeThenSee("\r", "OK? (Y/N)");
  s.Type("Y\r");
  ASSERT_TRUE(s.WaitForText("JE#:122", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type(PtySession::Escape());
  BackInTheMenuWithTheQueueEmpty();

  EXPECT_EQ(File(".J3"), EntryBytes(common::kJournalGeneral, 850320, "121", {{6800, 0, 2500}, {1001, 0, -2500}},
                                    "Service charge\x14"));
  status.LastEntryNumber() = 121;
  EXPECT_EQ(File(".S"), common::StatusFileText(status));
  status2.JournalUsed[3] = 1;
  status2.JournalRecords[3] = 4;
  status2.JournalLines[3] = 2;
  status2.JournalEntries[3] = 1;
  EXPECT_EQ(File(".S2"), common::Status2FileText(status2));
  NoErrorLoggedAndNoCommitPending();
}

// The same on the cash register: the day is not booked, its screen starts again on the same
// day with the amounts at zero, and END leaves with nothing counted.
TEST_F(OperatorDay, DiskFullWhileSavingTheCashRegister) {
  SelectAcme("03/31/85");
  Run({"15"});
  ASSERT_TRUE(s.WaitForText("Day:16", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  TypeThenSee("300.00-\r", "Total $        300.00-");
  s.Type("\r\r\r\r");
  TypeThenSee("300.00\r", "OK? (Y/N)");
  const std::string s_before = File(".S");
  const std::string s2_before = File(".S2");

  PlanFault(s, platform::kFaultWrite, "G-ACMEHW.J3", 61, 1, 1);
  s.Type("Y\r");
  SeeErrorLineAndGoOn("Disk Capacity Exceeded");
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  ExpectRow(2, RowOf({{10, "Month:03"}, {32, "Day:16"}, {50, "Year:85"}}));
  ExpectRow(5, RowOf({{10, "4000"}, {20, "Hardware Sales"}, {53, "$           .00 "}}));
  ExpectRow(11, RowOf({{10, "1200"}, {20, "Charge Sales"}, {53, "$           .00 "}}));
  ExpectRow(13, RowOf({{47, "Total $           .00 "}}));
  s.Type(PtySession::Escape());
  BackInTheMenuWithTheQueueEmpty();

  EXPECT_EQ(File(".S"), s_before);
  EXPECT_EQ(File(".S2"), s2_before);
  // Only the header got out, beyond the counters, for the next entry to overwrite.
  EXPECT_EQ(File(".J3"), EntryBytes(common::kJournalCashRegister, 850316, "", {{1, 0, -30000}, {7, 0, 30000}}, "")
                             .substr(0, common::kJournalRecordLength));
  NoErrorLoggedAndNoCommitPending();
}

// Leaving G/A from the menu with commands queued, to the top menu, and entering again: the
// company, the as-of date and today's date as they were, the queue empty, no company file
// touched; and the company works at once, without selecting it again.
TEST_F(OperatorDay, LeavingToTheTopMenuAndComingBack) {
  SelectAcme("02/28/85", "03/29/85");
  EXPECT_NE(s.Row(23).find("As-of:02/28/85"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(23).find("Today:03/29/85"), std::string::npos) << s.ScreenText();
  TypeThenSee("15\r", "Command Queue: 15");
  TypeThenSee("16\r", "Command Queue: 15,16");

  TypeThenSee(PtySession::Escape(), "Exit G/A?");
  TypeThenSee("Y\r", " Top Menu ");
  s.Type("1");
  ASSERT_TRUE(s.WaitForText("Enter Command Number or", kWait)) << s.ScreenText();
  const std::string status_line = s.Row(23);
  EXPECT_NE(status_line.find("Company:ACMEHW"), std::string::npos) << s.ScreenText();
  EXPECT_NE(status_line.find("As-of:02/28/85"), std::string::npos) << s.ScreenText();
  EXPECT_NE(status_line.find("Today:03/29/85"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(21).find("Command Queue: Empty"), std::string::npos) << s.ScreenText();
  EXPECT_EQ(DriveFiles(data), made) << "leaving and entering touches no company file";

  // The password entered before still opens the books: a general journal entry screen.
  Run({"16"});
  ASSERT_TRUE(s.WaitForText("G/A - General Journal: (C) ACMEHW", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  EXPECT_NE(s.Row(2).find("JE#:121"), std::string::npos) << s.ScreenText();
  s.Type(PtySession::Escape());
  BackInTheMenuWithTheQueueEmpty();
  EXPECT_EQ(File(".S2"), made["G-ACMEHW.S2"]);
  NoErrorLoggedAndNoCommitPending();
}

}  // namespace
