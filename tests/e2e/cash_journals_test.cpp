// Q01TILL reached from the menu with the real dispatcher and menu driver under Q99HOME in a
// pseudo-terminal: a batch keyed, reviewed, corrected, partly deleted and closed in each of the
// four journals of the plain demo company; a close that meets a full disk and its retry; checks
// with addresses and stubs on the rich demo company.
#include <gtest/gtest.h>

#include <span>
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

class CashJournals : public ::testing::Test {
 protected:
  void Install(const char* company) {
    ASSERT_EQ(testing_support::InstallDemo(s, {"Q01NXT", "Q01HUB", "Q01TILL", "zaltool"}, company), "");
    s.Start();
    ASSERT_TRUE(s.WaitForText("Enter Command Number or", kWait)) << s.ScreenText() << "\noutput:\n" << s.Output();
  }
  void See(const std::string& keys, const std::string& text) {
    s.Type(keys);
    ASSERT_TRUE(s.WaitForText(text, kWait)) << "after " << testing::PrintToString(keys) << ", waiting for \"" << text
                                            << "\":\n"
                                            << s.ScreenText();
  }
  // From the menu, command `command` (with checkbook `option` for 11 and 12) until its first
  // field waits.
  void Start(const std::string& command, const std::string& option, const std::string& title) {
    See(command + "\r", option.empty() ? "Command Queue: " + command : "Option");
    if (!option.empty()) {
      See(option + "\r", "Option Queue: " + option);
      See(PtySession::Escape(), "Command Queue: " + command + "." + option);
    }
    See("1\r", title);
    ASSERT_TRUE(s.WaitForText("Entry No:", kWait)) << s.ScreenText();
  }
  common::SecondaryStatus Status2(const std::string& company) {
    common::SecondaryStatus s2;
    common::ParseStatus2Text(ReadFile(Data() + "/G-" + company + ".S2"), s2);
    return s2;
  }
  std::vector<common::JournalEntry> Journal(const std::string& company, int slot = 1) {
    const std::string bytes = ReadFile(Data() + "/G-" + company + ".J" + std::to_string(slot));
    return common::DecodeJournal(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                                 static_cast<long>(Status2(company).JournalRecords[slot]));
  }
  std::string Data() { return s.DriveDirectory('C'); }
  testing_support::PlainRun Tool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {std::string(ZAL_BINARY_DIR) + "/bin/zaltool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing_support::RunWithoutTerminal(argv);
  }
  // The failure the file layer raises for the writes of a file, set in the running session:
  // the faults live in its machine image, which every program of it reads at each write.
  void PlanFault(char operation, const std::string& file, int number, int skip, int remaining) {
    platform::AttachMachine(platform::MachineImage::Open(s.ImagePath()));
    platform::AddFault(operation, file, number, skip, remaining);
    platform::DetachMachine();
  }

  PtySession s;
};

TEST_F(CashJournals, ADisbursementBatchKeyedReviewedCorrectedDeletedAndClosed) {
  Install("bakery");
  ASSERT_EQ(testing_support::SelectBakery(s), "");
  Start("11", "1", "G/A - Cash Disbursements: (C) BAKERY");
  EXPECT_NE(s.Row(2).find("Check No: 101"), std::string::npos) << s.ScreenText();
  EXPECT_NE(s.Row(2).find("Checking Account"), std::string::npos) << s.ScreenText();

  // Check 101 to the flour mill: the payables control pre-set, 120.00 on it.
  See("03\r15\r85\r", "Payee:");
  See("V201\r", "2000-Accounts Payable");
  See("12000\r", " Enter Account ");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  2 of 2");
  // Check 102 for the rent, free text: 75.00 on 6000.
  See("15\r", "Payee:");
  See("Landlord\r", " Enter Account ");
  See("6000\r", "Rent");
  See("7500\r", "Amount Distributed $         75.00");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  3 of 3");
  EXPECT_NE(s.Row(23).find("$        195.00"), std::string::npos) << s.ScreenText();

  // Entry 1 reviewed: its amount corrected to 125.00. The entry keys work from the name field
  // of a new entry on: entry 3's day first.
  See("16\r", "Payee:");
  See(PtySession::F(4), "Entry No:");
  See("1\r", " Review ");
  See("N\r", " Enter Account ");
  See("\x7f", "$        120.00");
  See("12500\r", "Batch Total $        200.00");
  See("\r", "OK? (Y/N) Y");
  See("\r", "Landlord");  // accepted: entry 2 recalled next
  // Entry 2 deleted.
  See("N\r", " Enter Account ");
  See("\x7f\x7f\x7f", "Payee:");
  See("DELETE\r", "Batch Total $        125.00");
  EXPECT_EQ(s.Row(1).find("Review"), std::string::npos) << s.ScreenText();

  See(PtySession::F(3), "Batch OK? (Y/N)");
  EXPECT_NE(s.ScreenText().find("Entries  in  the   batch :  1"), std::string::npos) << s.ScreenText();
  See("Y\r", "Entry No:  1 of 1");
  EXPECT_NE(s.Row(2).find("Check No: 102"), std::string::npos) << "the next number after the close";
  See("03\r15\r85\r", "Payee:");
  See(PtySession::Escape(), "Command Queue: Empty");

  const auto entries = Journal("BAKERY");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].TypeCode, 17);
  EXPECT_EQ(entries[0].Date, -850315);
  EXPECT_EQ(entries[0].Reference, "101     ");
  ASSERT_EQ(entries[0].lines.size(), 1u);
  EXPECT_EQ(entries[0].lines[0].Account, -2000);
  EXPECT_EQ(entries[0].lines[0].Link, 201);
  EXPECT_EQ(entries[0].lines[0].Amount, 12500);
  EXPECT_EQ(Status2("BAKERY").LastCheck[1], 101);
}

// One queue of the other three journals: receipts into checkbook 2, the invoice register
// (invoice numbers typed, numbering 2), merchandise purchased with a due date; each batch with
// one entry changed and one deleted before its close.
TEST_F(CashJournals, ReceiptsInvoicesAndMerchandiseFromOneQueue) {
  Install("bakery");
  ASSERT_EQ(testing_support::SelectBakery(s), "");
  See("12\r", "Option");
  See("2\r", "Option Queue: 2");
  See(PtySession::Escape(), "Command Queue: 12.2");
  See("13\r", "Command Queue: 12.2,13");
  See("14\r", "Command Queue: 12.2,13,14");
  See("1\r", "G/A - Cash Receipts: (C) BAKERY");
  ASSERT_TRUE(s.WaitForText("Entry No:", kWait)) << s.ScreenText();
  EXPECT_NE(s.Row(2).find("Savings Account"), std::string::npos) << s.ScreenText();

  // Receipts: from customer 101 (receivables control pre-set) and a walk-in payor.
  See("03\r20\r85\r", "Payor:");
  See("C101\r", "1200-Accounts Receivable");
  See("4000\r", " Enter Account ");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  2 of 2");
  See("Walk-in\r", " Enter Account ");  // the date is kept: the payor is asked at once
  See("4100\r", "Pastry Sales");
  See("650\r", "Receipt Total $          6.50");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  3 of 3");
  // The walk-in's amount corrected; the customer's receipt deleted.
  See(PtySession::F(4), "Entry No:");
  See("2\r", "Walk-in");
  See("N\r", " Enter Account ");
  See("\x7f", "$          6.50");
  See("700\r", "Batch Total $         47.00");
  See("\r", "OK? (Y/N) Y");
  See("\r", "Entry No:  3 of 3");
  See(PtySession::F(4), "Entry No:");
  See("1\r", "C101-Main Street Cafe");
  See("N\r", " Enter Account ");
  See("\x7f\x7f", "Payor:");
  See("delete\r", "Batch Total $          7.00");
  See(PtySession::F(3), "Batch OK? (Y/N)");
  See("Y\r", "Batch Total $           .00");
  See("03\r20\r85\r", "Payor:");  // a new batch asks its date before the name and the keys
  See(PtySession::Escape(), "G/A - Invoice Register: (C) BAKERY");
  ASSERT_TRUE(s.WaitForText("Entry No:", kWait)) << s.ScreenText();

  // Invoice register: the number must be typed; customer 102 by its number alone.
  See("\r", "Invalid Invoice Number");
  s.Type("x");  // keys typed ahead of the message's own are dropped: wait for it to go
  ASSERT_TRUE(s.WaitForTextGone("Invalid Invoice Number", kWait)) << s.ScreenText();
  See("INV-1\r03\r20\r85\r", "Customer:");
  See("102\r", "C102-Hillside Inn");
  See("2400\r", "Invoice Total $         24.00");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  2 of 2");
  See("INV-2\r21\r", "Customer:");
  See("103\r", "C103-St. Mary's School");
  See("1800\r", "Invoice Total $         18.00");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  3 of 3");
  See("INV-3\r22\r", "Customer:");
  See(PtySession::F(4), "Entry No:");
  See("2\r", "St. Mary's School");
  See("N\r", " Enter Account ");
  See("\x7f\x7f", "Customer:");
  See("DELETE\r", "Batch Total $         24.00");
  See(PtySession::F(3), "Batch OK? (Y/N)");
  See("Y\r", "Batch Total $           .00");
  See("INV-9\r03\r20\r85\r", "Customer:");
  See(PtySession::Escape(), "G/A - Mdse. Purchased: (C) BAKERY");
  ASSERT_TRUE(s.WaitForText("Entry No:", kWait)) << s.ScreenText();

  // Merchandise purchased: a flour bill due in April.
  See("M-77\r", "Due Date:");
  See("041585\r", "Month:");
  See("03\r22\r85\r", "Vendor:");
  See("201\r", "V201-Miller Flour Mill");
  See("9900\r", "Invoice Total $         99.00");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  2 of 2");
  See("\r\r22\r", "Vendor:");  // the reference kept, no due date, the day
  See(PtySession::F(3), "Batch OK? (Y/N)");
  See("Y\r", "Batch Total $           .00");
  See("\r\r03\r22\r85\r", "Vendor:");
  See(PtySession::Escape(), "Command Queue: Empty");

  const auto entries = Journal("BAKERY");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].TypeCode, 2 * 16 + 2);
  EXPECT_EQ(entries[0].Date, -850320);
  EXPECT_EQ(entries[0].Reference, std::string(8, '\0'));
  EXPECT_EQ(entries[0].lines[0].Amount, -700);
  EXPECT_EQ(entries[1].TypeCode, 3);
  EXPECT_EQ(entries[1].Date, -850320);
  EXPECT_EQ(entries[1].Reference, "INV-1   ");
  EXPECT_EQ(entries[1].lines[0].Link, 102);
  EXPECT_EQ(entries[1].lines[0].Amount, -2400);
  EXPECT_EQ(entries[2].TypeCode, 4);
  EXPECT_EQ(entries[2].Text, "04/15/85        ");
  EXPECT_EQ(entries[2].lines[0].Account, -5000);
  EXPECT_EQ(entries[2].lines[0].Link, 201);

  const auto show = Tool({"show", Data(), "BAKERY", "J1"});
  EXPECT_EQ(show.status, 0) << show.output;
  for (const char* seen : {"Walk-in", "INV-1", "04/15/85"}) EXPECT_NE(show.output.find(seen), std::string::npos) << seen << show.output;
  EXPECT_EQ(Tool({"check", Data(), "BAKERY"}).status, 0);
}

// The disk fills while the batch is written: nothing is booked, the batch stays for the retry,
// which books it once; the company then checks clean.
TEST_F(CashJournals, AFullDiskAtTheCloseAndTheRetry) {
  Install("bakery");
  ASSERT_EQ(testing_support::SelectBakery(s), "");
  Start("11", "2", "G/A - Cash Disbursements: (C) BAKERY");
  See("03\r15\r85\r", "Payee:");
  See("Gas Co\r", " Enter Account ");
  See("6100\r", "Utilities");
  See("4000\r", "Amount Distributed $         40.00");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  2 of 2");
  See("16\r", "Payee:");
  See("Water Co\r", " Enter Account ");
  See("6100\r", "Utilities");
  See("1500\r", "Amount Distributed $         15.00");
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  3 of 3");
  const std::string status_before = ReadFile(Data() + "/G-BAKERY.S2");

  // The second entry's first record does not fit.
  PlanFault(platform::kFaultWrite, "G-BAKERY.J1", platform::kDiskFull, 4, 1);
  See("17\r", "Payee:");
  See(PtySession::F(3), "Batch OK? (Y/N)");
  See("Y\r", "Disk Capacity Exceeded");
  EXPECT_EQ(ReadFile(Data() + "/G-BAKERY.S2"), status_before);
  s.Type("\r");
  ASSERT_TRUE(s.WaitForTextGone("Disk Capacity Exceeded", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText("Entry No:  3 of 3", kWait)) << s.ScreenText();
  See(PtySession::Escape(), "Batch Not Saved - Discard It? (Y/N)");
  See("N\r", " ESC: END ");
  See(PtySession::F(3), "Batch OK? (Y/N)");
  See("Y\r", "Check No: 2003");
  EXPECT_NE(s.Row(1).find("Entry No:  1 of 1"), std::string::npos) << s.ScreenText();
  See("03\r18\r85\r", "Payee:");
  See(PtySession::Escape(), "Command Queue: Empty");

  const auto entries = Journal("BAKERY");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Reference, "2001    ");
  EXPECT_EQ(entries[1].Reference, "2002    ");
  EXPECT_EQ(Status2("BAKERY").JournalRecords[1], 8);
  EXPECT_EQ(ReadFile(Data() + "/G-BAKERY.J1").size(), 8u * 17);
  EXPECT_EQ(Status2("BAKERY").LastCheck[2], 2002);
  const auto check = Tool({"check", Data(), "BAKERY"});
  EXPECT_EQ(check.status, 0) << check.output;
}

// The rich company prints checks: a check with its payee's address and two invoice stubs, and
// a check suppressed with "#". The check to print is deleted before the close (printing them is
// the close's own business), so the close books the other one.
TEST_F(CashJournals, ChecksWithAddressesAndStubsOnTheRichCompany) {
  Install("acmehw");
  See("4\r", "Company Code : ");
  s.Type("ACMEHW\r");
  s.Type("acme\r");
  s.Type("022885\r\r");
  ASSERT_TRUE(s.WaitForText("Company:ACMEHW", kWait)) << s.ScreenText();
  // 11.1: the menu driver first says that checks will be printed on the screen.
  See("11\r", "Option");
  See("1\r", "Option Queue: 1");
  See(PtySession::Escape(), "Command Queue: 11.1");
  See("1\r", "Check  printing has been requested.");
  See("\r", "G/A - Cash Disbursements: (C) ACMEHW");
  ASSERT_TRUE(s.WaitForText("Entry No:", kWait)) << s.ScreenText();
  EXPECT_NE(s.Row(2).find("Check No: 1501"), std::string::npos) << s.ScreenText();

  See("02\r20\r85\r", "Payee:");
  See("V201\r", "900 Industrial Pkwy");
  ASSERT_TRUE(s.WaitForText("Enter payee address, or enter '#' to", kWait)) << s.ScreenText();
  See("\r", "Dayton, OH 45402");
  s.Type("\r\r");
  ASSERT_TRUE(s.WaitForText("CAUTION: Computer Prints on Screen", kWait)) << s.ScreenText();
  See("\r", "Inv No.");
  See("A-1\r10000\r\r", "Total     $        100.00");
  See("A-2\r5000\r-100\r", "Total     $        150.00");
  See("\r", "2000-Accounts Payable");
  EXPECT_NE(s.ScreenText().find("5900-Purchase Discounts                          $          1.00-"), std::string::npos)
      << s.ScreenText();
  EXPECT_NE(s.ScreenText().find("Check Total $        149.00"), std::string::npos) << s.ScreenText();
  See("\r\r\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  2 of 2");

  See("21\r", "Payee:");
  See("P401\r", "P.O. Box 4400");
  See("#\r", "6300-Utilities");
  See("8800\r\r", " Enter Account ");  // the discount line stays at 0
  See("\r", "OK? (Y/N)");
  See("Y\r", "Entry No:  3 of 3");
  See("22\r", "Payee:");
  See(PtySession::F(3), "Checks  to  be   printed :  1");
  See("N\r", " ESC: END ");

  See(PtySession::F(4), "Entry No:");
  See("1\r", "Allied Fasteners");
  See("N\r", " Enter Account ");
  // Back over the two pre-set lines' amounts and the address to the name.
  s.Type("\x7f\x7f\x7f");
  ASSERT_TRUE(s.WaitForText("Enter payee address, or enter '#' to", kWait)) << s.ScreenText();
  s.Type("\x7f");
  ASSERT_TRUE(s.WaitForTextGone("Enter payee address, or enter '#' to", kWait)) << s.ScreenText();
  See("DELETE\r", "County Power & Light");
  See(PtySession::F(3), "Checks  to  be   printed :  0");
  See("Y\r", "Check No: 1503");
  See("02\r20\r85\r", "Payee:");
  See(PtySession::Escape(), "Command Queue: Empty");

  const auto entries = Journal("ACMEHW", 2);  // February: the second period
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Reference, "1502    ");
  EXPECT_EQ(entries[0].Text.substr(0, 20), "County Power & Light");
  EXPECT_EQ(entries[0].lines[0].Account, -6300);
  EXPECT_EQ(entries[0].lines[0].Link, 0) << "a payee is not linked";
}

}  // namespace
