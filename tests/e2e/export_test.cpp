// `zaltool export` read by the real plain-text accounting tools. A bookkeeper's session on each
// demo company books one entry of every kind the company is configured for with the real
// programs under Q99HOME; the company's export must then pass hledger's strict check, and
// hledger's and ledger's balances must agree with each other and with the test's own sum of the
// company's files (the ledger's balances plus the amounts in its journal batch files). An
// unbalanced entry written into a batch file by hand is reported by the tool and shows in both
// as the suspense account's balance. The company tool's post, close-period and open-period
// leave hledger's balances as they were, period after period.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/company_config.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/prompts.h"
#include "common/status_files.h"
#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;
using testing_support::ReadWholeFile;

constexpr int kWait = 8000;

bool Have(const char* program) {
  return testing_support::RunWithoutTerminal({"/bin/sh", "-c", std::string("command -v ") + program}).status == 0;
}

// A shell command's exit code and what it wrote on both streams. hledger reads its files in
// the locale's encoding: UTF-8 names need a UTF-8 locale.
testing_support::PlainRun Shell(const std::string& command) {
  return testing_support::RunWithoutTerminal({"/bin/sh", "-c", "LANG=C.UTF-8 LC_ALL=C.UTF-8 " + command}, 30000);
}

// "1234.56", "-3", "$-1,250.00" as cents.
long long CentsOf(std::string text) {
  std::string digits;
  for (char c : text)
    if (c != '$' && c != ',' && c != '"' && c != ' ') digits += c;
  const double value = std::stod(digits);
  return std::llround(value * 100);
}

using Balances = std::map<std::string, long long>;

// Each account's own balance (not its sub-accounts'), accounts at zero left out.
Balances HledgerBalances(const std::string& journal) {
  const auto r = Shell("hledger -f " + journal + " bal -N -O csv");
  EXPECT_EQ(r.status, 0) << r.output;
  Balances b;
  std::istringstream in(r.output);
  std::string line;
  std::getline(in, line);  // "account","balance"
  while (std::getline(in, line)) {
    const size_t comma = line.find("\",\"");
    if (comma == std::string::npos) continue;
    const long long cents = CentsOf(line.substr(comma + 3));
    if (cents != 0) b[line.substr(1, comma - 1)] = cents;
  }
  return b;
}

Balances LedgerBalances(const std::string& journal) {
  const auto r = Shell("ledger -f " + journal +
                       " bal --flat --no-total --balance-format '%(account)\\t%(quantity(scrub(display_amount)))\\n'");
  EXPECT_EQ(r.status, 0) << r.output;
  Balances b;
  std::istringstream in(r.output);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const long long cents = CentsOf(line.substr(tab + 1));
    if (cents != 0) b[line.substr(0, tab)] = cents;
  }
  return b;
}

// The general ledger account an exported account rolls up to: "1200" of
// "assets:1200 Accounts Receivable:C104 Evergreen Landscaping".
std::string GeneralAccountOf(const std::string& account) {
  const size_t colon = account.find(':');
  const size_t blank = account.find_first_of(" :", colon + 1);
  return account.substr(colon + 1, blank == std::string::npos ? blank : blank - colon - 1);
}

std::map<std::string, long long> RolledUp(const Balances& b) {
  std::map<std::string, long long> r;
  for (const auto& [account, cents] : b) r[GeneralAccountOf(account)] += cents;
  for (auto it = r.begin(); it != r.end();) it = it->second == 0 ? r.erase(it) : std::next(it);
  return r;
}

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// The test's own sum of a company's books: each general ledger account's balance from the
// ledger file (found through the index), plus every line of the journal batch files of the open
// periods on its account (a cash register line on the account of its prompt, a cash journal
// line on its account without the pre-set mark), plus, for a cash journal entry, the amount
// that balances it on the account the journal implies: the checkbook's account for checks and
// receipts (the checkbooks follow the base account in the ledger file), the receivables
// control for an invoice (the cash-sales account for one without a customer), the payables
// control for merchandise purchased.
std::map<std::string, long long> PostedPlusBatches(const std::string& dir, const std::string& code) {
  const std::string base = dir + "/G-" + code;
  const common::PrimaryStatus s = common::ParseStatusText(ReadWholeFile(base + ".S"));
  common::SecondaryStatus s2;
  common::ParseStatus2Text(ReadWholeFile(base + ".S2"), s2);
  const common::CompanyConfig k = common::ParseConfigText(ReadWholeFile(base + ".CNF"));
  const std::string index = ReadWholeFile(base + ".X");
  const auto slots = common::SlotsOfIndexData(common::ParseIndexImage(Bytes(index), 1 << 20));
  const std::string ledger = ReadWholeFile(base + ".L");
  auto account_at = [&](long r) {
    return common::DecodeLedgerRecord(0, std::span<const uint8_t, 91>(Bytes(ledger).subspan(static_cast<size_t>(r - 1) * 91, 91)));
  };
  std::map<std::string, long long> sums;
  std::vector<std::string> checkbooks;
  for (int j = s.SectionStart[0]; j < s.SectionStart[1]; ++j) {
    const long r = slots.at(static_cast<size_t>(j)).SlotRecord;
    const auto record = account_at(r);
    sums[std::to_string(static_cast<long>(record.AccountNumber))] += std::llround(record.Balance);
    const double cash = k.ConfigValue[common::config::kCheckbookBase];
    if (cash != 0 && record.AccountNumber == cash) {
      for (long c = r + 1; c < s.SectionStart[1] && checkbooks.size() < 9; ++c) {
        const double a = account_at(c).AccountNumber;
        if (a > cash + 9) break;
        checkbooks.push_back(std::to_string(static_cast<long>(a)));
      }
    }
  }
  auto config_account = [&](int i) { return std::to_string(static_cast<long>(k.ConfigValue[static_cast<size_t>(i)])); };
  const std::string prompts_file = ReadWholeFile(base + ".P");
  const std::vector<int> prompts =
      prompts_file.empty() ? std::vector<int>{} : common::ParsePromptsText(prompts_file, 3).PromptValue;
  const int open = s2.MultiplePeriods != 0 ? s2.OpenPeriods : 1;
  for (int p = 1; p <= open; ++p) {
    const std::string j = ReadWholeFile(base + ".J" + std::to_string(p));
    for (const common::JournalEntry& e : common::DecodeJournal(Bytes(j), static_cast<long>(s2.JournalRecords[p]))) {
      EXPECT_EQ(e.problem, "");
      const int type = e.TypeCode % 16;
      long long total = 0;
      for (const common::DistributionLine& l : e.lines) {
        const long long cents = std::llround(l.Amount);
        total += cents;
        if (type == common::kJournalCashRegister) {
          sums[std::to_string(prompts.at(static_cast<size_t>(l.Account)))] += cents;
        } else if (type == common::kJournalGeneral) {
          sums[std::to_string(l.Account)] += cents;
        } else if (l.Account != -1) {
          sums[std::to_string(std::abs(l.Account))] += cents;
        }
      }
      if (type == common::kJournalCashDisbursement || type == common::kJournalCashReceipt) {
        sums[checkbooks.at(static_cast<size_t>(e.TypeCode / 16 - 1))] -= total;
      } else if (type == common::kJournalInvoiceRegister) {
        sums[config_account(e.lines[0].Link > 0 ? common::config::kReceivablesControl : common::config::kCashSales)] -= total;
      } else if (type == common::kJournalMerchandisePurchased) {
        sums[config_account(common::config::kPayablesControl)] -= total;
      }
    }
  }
  for (auto it = sums.begin(); it != sums.end();) it = it->second == 0 ? sums.erase(it) : std::next(it);
  return sums;
}

class ExportEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Have("hledger") || !Have("ledger")) GTEST_SKIP() << "hledger and ledger are not installed (tools/install-deps.sh installs them)";
  }

  void Install(const std::string& company) {
    ASSERT_EQ(testing_support::InstallDemo(s, {"Q01NXT", "Q01HUB", "Q01BOOK", "Q01TILL"}, company), "");
    s.Start();
    ASSERT_TRUE(s.WaitForText("Enter Command Number or", kWait)) << s.ScreenText();
  }

  void TypeThenSee(const std::string& keys, const std::string& text) {
    s.Type(keys);
    ASSERT_TRUE(s.WaitForText(text, kWait)) << "after typing " << testing::PrintToString(keys) << ", waiting for \""
                                            << text << "\":\n" << s.ScreenText();
  }

  void Queue(std::initializer_list<std::string> commands) {
    std::string queue;
    for (const std::string& c : commands) {
      queue += (queue.empty() ? "" : ",") + c;
      TypeThenSee(c + "\r", "Command Queue: " + queue);
    }
    s.Type("1\r");
  }

  void BackInTheMenu() {
    ASSERT_TRUE(s.WaitForText("Command Queue: Empty", kWait)) << s.ScreenText();
    ASSERT_TRUE(s.WaitForText("Enter Command Number or", kWait)) << s.ScreenText();
  }

  // A general journal entry of two lines, the first perhaps on a subsidiary account (empty:
  // none); each account's ledger name shows when it is taken.
  void GeneralJournalEntry(const std::string& date, const std::string& debit, const std::string& debit_name,
                           const std::string& subsidiary, const std::string& credit, const std::string& credit_name,
                           const std::string& amount, const std::string& explanation) {
    ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
    TypeThenSee(date, " Enter Account ");
    TypeThenSee(debit + "\r", debit_name);
    if (!subsidiary.empty()) TypeThenSee(subsidiary + "\r", subsidiary + "-");
    TypeThenSee(amount + "\r", "Total $");
    TypeThenSee(credit + "\r", credit_name);
    TypeThenSee(amount + "-\r", "Total $           .00");
    TypeThenSee("\r", "Enter Explanation Below:");
    s.Type(explanation + "\r");
    TypeThenSee("\r", "OK? (Y/N)");
    s.Type("Y\r");
  }

  // One entry of a cash journal as a batch: `header` types the header fields and the name,
  // `address` answers the check's address (check printing), `lines` the pre-set lines' amounts
  // and any lines after them; Enter on the next account finishes, the batch is closed and the
  // program left. The entry keys work from a new entry's name field on: `next` types the next
  // entry's fields up to it, `fresh` those of the first entry of the new batch.
  void CashEntry(const std::string& header, const std::vector<std::string>& waits, const std::string& address,
                 const std::vector<std::string>& lines, const std::string& total, const std::string& next,
                 const std::string& fresh) {
    ASSERT_TRUE(s.WaitForText("Entry No:", kWait)) << s.ScreenText();
    s.Type(header);
    for (const std::string& w : waits) ASSERT_TRUE(s.WaitForText(w, kWait)) << s.ScreenText();
    s.Type(address);
    for (const std::string& l : lines) s.Type(l);
    TypeThenSee("", total);
    TypeThenSee("\r", "OK? (Y/N)");
    s.Type("Y\r");
    ASSERT_TRUE(s.WaitForText("Entry No:  2 of 2", kWait)) << s.ScreenText();
    TypeThenSee(next + PtySession::F(3), "Batch OK? (Y/N)");
    s.Type("Y\r");
    ASSERT_TRUE(s.WaitForText("Batch Total $           .00", kWait)) << s.ScreenText();
    ASSERT_TRUE(s.WaitForText("Entry No:  1 of 1", kWait)) << s.ScreenText();
    s.Type(fresh + PtySession::Escape());
  }

  // Exports the company into a file of the session's directory; the tool's exit code and
  // messages.
  testing_support::PlainRun Export(const std::string& code, const std::string& journal) {
    return Shell(std::string(ZAL_BINARY_DIR) + "/bin/zaltool export " + s.DriveDirectory('C') + " " + code + " > " + journal);
  }

  void ExpectToolsAgree(const std::string& code) {
    const std::string journal = s.Directory() + "/" + code + ".journal";
    const auto exported = Export(code, journal);
    ASSERT_EQ(exported.status, 0) << exported.output;
    EXPECT_EQ(exported.output, "");
    const auto check = Shell("hledger -f " + journal + " check --strict");
    EXPECT_EQ(check.status, 0) << check.output;
    const auto pedantic = Shell("ledger -f " + journal + " --pedantic bal");
    EXPECT_EQ(pedantic.status, 0) << pedantic.output;
    const Balances h = HledgerBalances(journal);
    EXPECT_FALSE(h.empty());
    EXPECT_EQ(h, LedgerBalances(journal));
    EXPECT_EQ(RolledUp(h), PostedPlusBatches(s.DriveDirectory('C'), code));
    balances = h;
  }

  // The company tool's command on the company of the program drive.
  testing_support::PlainRun Tool(const std::string& arguments) {
    return Shell(std::string(ZAL_BINARY_DIR) + "/bin/zaltool " + arguments);
  }
  std::string Data() { return s.DriveDirectory('C'); }

  // The company form lets go of the company: a code that is not found, then Escape.
  void LetGo() {
    TypeThenSee("4\r", "Company Code : ");
    TypeThenSee("NOSUCH\r", "Unable To Find Company NOSUCH");
    s.Type(" ");
    ASSERT_TRUE(s.WaitForTextGone("Unable To Find Company NOSUCH", kWait)) << s.ScreenText();
    TypeThenSee(PtySession::Escape(), "Enter Command Number or");
  }

  // The export's balances, each employee under its payroll item account folded into the
  // account: the ledger keeps no balance for an employee, so a posted one is the account's.
  Balances Books(const std::string& code) {
    const std::string journal = s.Directory() + "/" + code + ".journal";
    const auto exported = Export(code, journal);
    EXPECT_EQ(exported.status, 0) << exported.output;
    const auto check = Shell("hledger -f " + journal + " check --strict");
    EXPECT_EQ(check.status, 0) << check.output;
    Balances folded;
    for (const auto& [account, cents] : HledgerBalances(journal)) {
      const size_t employee = account.rfind(":E");
      folded[employee != std::string::npos && account.find(':') < employee ? account.substr(0, employee) : account] += cents;
    }
    for (auto it = folded.begin(); it != folded.end();) it = it->second == 0 ? folded.erase(it) : std::next(it);
    return folded;
  }

  // A period command of the tool: done, the company checks clean, and the books are what
  // they were.
  void KeepsTheBooks(const std::string& command, const std::string& code, const Balances& books) {
    const auto r = Tool(command + " " + Data() + " " + code);
    ASSERT_EQ(r.status, 0) << command << ": " << r.output;
    const auto check = Tool("check " + Data() + " " + code);
    EXPECT_EQ(check.status, 0) << "after " << command << ": " << check.output;
    EXPECT_EQ(Books(code), books) << "after " << command;
  }

  // End of Fiscal Period through the menu and the dispatcher: its warning, GO, and the run.
  void EndOfFiscalPeriod(const std::string& then) {
    TypeThenSee("41\r", "has been selected.");
    TypeThenSee("GO\r", "Command Queue: 41");
    s.Type("1\r");
    ASSERT_TRUE(s.WaitForText(then, kWait)) << s.ScreenText();
  }

  PtySession s;
  Balances balances;
};

// ACMEHW: a general journal entry on a customer, a day of the cash register, the external
// entries file, the standard entries of March, and a batch of each cash journal.
TEST_F(ExportEndToEnd, TheRichDemoAfterADayOfWork) {
  Install("acmehw");
  TypeThenSee("4\r", "Company Code : ");
  s.Type("ACMEHW\racme\r");
  TypeThenSee("033185\r", "As-of   Date : 03/31/85");
  TypeThenSee("\r", "Company:ACMEHW");
  Queue({"16", "15", "18", "17"});

  GeneralJournalEntry("2\r20\r85\r", "1200", "Accounts Receivable", "104", "4010", "Sales - Lumber", "1250.00",
                      "Credit sale, job 85-120");
  ASSERT_TRUE(s.WaitForText("JE#:122", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type(PtySession::Escape());

  ASSERT_TRUE(s.WaitForText("G/A - Cash Register: (C) ACMEHW", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText("Total $           .00", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  TypeThenSee("125.50-\r", "Total $        125.50-");
  TypeThenSee("80.00-\r", "Total $        205.50-");
  TypeThenSee("16.44-\r", "Total $        221.94-");
  TypeThenSee("12.00\r", "Total $        209.94-");
  s.Type("\r");
  TypeThenSee("209.94\r", "OK? (Y/N)");
  s.Type("Y\r");
  ASSERT_TRUE(s.WaitForText("Day:17", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type(PtySession::Escape());

  TypeThenSee("", "To  enter  the  external");
  s.Type("GO\r");
  TypeThenSee("", "To  enter  the  standard");
  s.Type("GO\r");
  BackInTheMenu();

  // The cash journals, a batch of one entry each: a check to a vendor from checkbook 1 (its
  // payables and discount lines pre-set, no check printed), a receipt from a customer into
  // checkbook 2, an invoice to a customer and a vendor's invoice with its due date.
  Queue({"11.1", "12.2", "13", "14"});
  // The menu driver warns first that checks print on the screen (the demo's printer).
  TypeThenSee("", "Check  printing has been requested.");
  s.Type("\r");
  TypeThenSee("", "G/A - Cash Disbursements: (C) ACMEHW");
  CashEntry("3\r18\r85\rV201\r", {"Enter payee address"}, "#\r", {"500.00\r", "10.00-\r", "6700\r25.00\r"},
            "Amount Distributed $        515.00", "18\r", "3\r18\r85\r");
  TypeThenSee("", "G/A - Cash Receipts: (C) ACMEHW");
  CashEntry("3\r19\r85\rC101\r", {}, "", {"300.00\r"}, "Receipt Total $        300.00", "", "3\r19\r85\r");
  TypeThenSee("", "G/A - Invoice Register: (C) ACMEHW");
  CashEntry("3\r20\r85\rC102\r", {}, "", {"100.00\r", "7.00\r"}, "Invoice Total $        107.00", "20\r",
            "3\r20\r85\r");
  TypeThenSee("", "G/A - Mdse. Purchased: (C) ACMEHW");
  CashEntry("A-77\r041585\r3\r21\r85\rV205\r", {}, "", {"75.00\r", "2.50\r"}, "Invoice Total $         77.50",
            "\r\r21\r", "\r\r3\r21\r85\r");
  BackInTheMenu();

  ExpectToolsAgree("ACMEHW");
  // The customers: what the receivables ledger says plus the lines booked on them.
  EXPECT_EQ(balances["assets:1200 Accounts Receivable:C104 Evergreen Landscaping"], 312000 + 125000 + 125000);
  EXPECT_EQ(balances["assets:1200 Accounts Receivable:C106 Garcia Builders"], 487560 - 30000);
  EXPECT_EQ(balances["assets:1010 Cash Register Drawer"], 35000);
  EXPECT_EQ(balances["assets:1200 Accounts Receivable"], 20994);  // the charge sales of the day
  EXPECT_EQ(balances["expenses:6100 Gross Wages:E301 Anna Becker"], 240000);
  // The cash journals: the check and the receipt on their checkbooks, the customers and vendors
  // on their controls.
  EXPECT_EQ(balances["assets:1001 Operating Checking"], 4821055 - 150000 - 51500);  // the rent, the check
  EXPECT_EQ(balances["assets:1002 Payroll Checking"], 1250000 - 240000 + 30000);
  EXPECT_EQ(balances["liabilities:2000 Accounts Payable:V201 Allied Fasteners"], -421000 + 50000);
  EXPECT_EQ(balances["assets:1200 Accounts Receivable:C101 Brown Construction"], 245000 - 30000);
  EXPECT_EQ(balances["assets:1200 Accounts Receivable:C102 Carlson Cabinetry"], 81235 + 10700);
  EXPECT_EQ(balances["liabilities:2000 Accounts Payable:V205 Eastern Electrical Supply"], -98025 - 7750);
  EXPECT_EQ(balances["expenses:5900 Purchase Discounts"], -1000);
  // The README's reports: the balance sheet and the income statement.
  const auto bs = Shell("hledger -f " + s.Directory() + "/ACMEHW.journal bs");
  EXPECT_EQ(bs.status, 0) << bs.output;
  EXPECT_NE(bs.output.find("assets:1010 Cash Register Drawer"), std::string::npos) << bs.output;
  const auto is = Shell("hledger -f " + s.Directory() + "/ACMEHW.journal is");
  EXPECT_EQ(is.status, 0) << is.output;
  EXPECT_NE(is.output.find("revenue:4010 Sales - Lumber"), std::string::npos) << is.output;
  EXPECT_NE(is.output.find("expenses:6200 Rent Expense"), std::string::npos) << is.output;

  // Every kind of entry posted: the three periods posted and closed in turn, the books the same
  // after each step, and a new period opened after them from the day after the last posted.
  LetGo();
  const Balances books = Books("ACMEHW");
  EXPECT_EQ(books.at("expenses:6100 Gross Wages"), 240000);  // the employee's line, folded
  for (int round = 0; round < 3; ++round) {
    KeepsTheBooks("post", "ACMEHW", books);
    KeepsTheBooks("close-period", "ACMEHW", books);
  }
  KeepsTheBooks("open-period --end 04/30/85", "ACMEHW", books);
  common::SecondaryStatus s2;
  common::ParseStatus2Text(ReadWholeFile(Data() + "/G-ACMEHW.S2"), s2);
  EXPECT_EQ(s2.OpenPeriods, 1);
  EXPECT_EQ(s2.PeriodStart[1], 850401);
  EXPECT_EQ(s2.PostedThroughDate, 850331);
}

// BAKERY: one general journal entry; then an unbalanced entry written into its batch file by
// hand is named by the tool and balanced on the suspense account, so both tools still read the
// journal, also with top-level names of a chart file.
TEST_F(ExportEndToEnd, ThePlainDemoAndAnUnbalancedEntryWrittenByHand) {
  Install("bakery");
  ASSERT_EQ(testing_support::SelectBakery(s), "");
  Queue({"16"});
  GeneralJournalEntry("3\r15\r85\r", "6000", "Rent", "", "1100", "Bank Account", "750.00", "March rent");
  ASSERT_TRUE(s.WaitForText("JE#:2", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type(PtySession::Escape());
  BackInTheMenu();
  ExpectToolsAgree("BAKERY");
  EXPECT_EQ(balances["expenses:6000 Rent"], 75000);
  EXPECT_EQ(balances["assets:1100 Bank Account"], 820000 - 75000);

  // An entry whose lines are off by a cent, appended and counted.
  const std::string data = s.DriveDirectory('C');
  common::SecondaryStatus s2;
  common::ParseStatus2Text(ReadWholeFile(data + "/G-BAKERY.S2"), s2);
  const common::DistributionLine lines[] = {{5000, 0, 1001}, {1000, 0, -1000}};
  std::ofstream j1(data + "/G-BAKERY.J1", std::ios::binary | std::ios::app);
  for (const auto& r : common::JournalEntryRecords(common::kJournalGeneral, 850316, "77", lines, "Flour\x14")) {
    j1.write(reinterpret_cast<const char*>(r.data()), r.size());
    s2.JournalRecords[1] += 1;
  }
  j1.close();
  s2.JournalLines[1] += 2;
  s2.JournalEntries[1] += 1;
  std::ofstream(data + "/G-BAKERY.S2", std::ios::binary) << common::Status2FileText(s2);

  const std::string journal = s.Directory() + "/unbalanced.journal";
  const auto exported = Export("BAKERY", journal);
  EXPECT_EQ(exported.status, 1) << exported.output;
  EXPECT_NE(exported.output.find("G-BAKERY.J1, entry at record 5 (General Journal 77 of 03/16/85): the entry does not "
                                 "balance: it is off by $0.01"),
            std::string::npos)
      << exported.output;
  // Marked and named, and balanced on the suspense account: both tools read the whole journal,
  // and the cent shows as the suspense account's balance beside every other account's.
  EXPECT_NE(ReadWholeFile(journal).find("1985-03-16 ! (77) Flour\n    ; problem: the entry does not balance: it is off "
                                        "by $0.01\n"),
            std::string::npos);
  const auto check = Shell("hledger -f " + journal + " check --strict");
  EXPECT_EQ(check.status, 0) << check.output;
  const Balances h = HledgerBalances(journal);
  EXPECT_EQ(h, LedgerBalances(journal));
  EXPECT_EQ(h.at("suspense"), -1);
  EXPECT_EQ(h.at("expenses:6000 Rent"), 75000);

  // Top-level names of a chart file of the bookkeeper's own: the balance sheet and the income
  // statement still find every account, the suspense account on the balance sheet.
  const std::string chart = s.Directory() + "/chart.txt";
  std::ofstream(chart) << "1 Aktiva\n2 Passiva\n3 Eigenkapital\n4 Ertr\xc3\xa4ge\n5-9 Aufwand\n";
  const std::string renamed = s.Directory() + "/renamed.journal";
  ASSERT_EQ(Shell(std::string(ZAL_BINARY_DIR) + "/bin/zaltool export " + data + " BAKERY --chart " + chart + " > " + renamed)
                .status,
            1);
  const auto bs = Shell("hledger -f " + renamed + " bs");
  EXPECT_EQ(bs.status, 0) << bs.output;
  EXPECT_NE(bs.output.find("Aktiva:1100 Bank Account"), std::string::npos) << bs.output;
  EXPECT_NE(bs.output.find("suspense"), std::string::npos) << bs.output;
  const auto is = Shell("hledger -f " + renamed + " is");
  EXPECT_EQ(is.status, 0) << is.output;
  EXPECT_NE(is.output.find("Aufwand:6000 Rent"), std::string::npos) << is.output;
  EXPECT_EQ(Shell("ledger -f " + renamed + " --pedantic bal").status, 0);
}

// A year with the system on ACMEHW: entries in two periods; the dispatcher refuses End of
// Fiscal Period until the period is posted; post, close-period and open-period twice, with an
// entry booked in the new period in between, and the books' balances the same after every step.
TEST_F(ExportEndToEnd, ThePeriodsOfTheRichDemoComeAndGoAndTheBooksStay) {
  Install("acmehw");
  ASSERT_EQ(testing_support::SelectAcmehw(s, "033185"), "");
  Queue({"16"});
  GeneralJournalEntry("1\r20\r85\r", "1200", "Accounts Receivable", "104", "4010", "Sales - Lumber", "1250.00",
                      "Credit sale, January");
  ASSERT_TRUE(s.WaitForText("JE#:122", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type(PtySession::Escape());
  BackInTheMenu();
  Queue({"16"});
  GeneralJournalEntry("2\r20\r85\r", "6200", "Rent Expense", "", "1001", "Operating Checking", "1500.00", "February rent");
  ASSERT_TRUE(s.WaitForText("JE#:123", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type(PtySession::Escape());
  BackInTheMenu();

  // Not before the period is posted.
  EndOfFiscalPeriod("Journal Entries Have Been Made");
  s.Type(" ");
  BackInTheMenu();
  // The session holds the company: the tool writes nothing.
  const std::string s2_before = ReadWholeFile(Data() + "/G-ACMEHW.S2");
  const auto held = Tool("post " + Data() + " ACMEHW");
  EXPECT_EQ(held.status, 3) << held.output;
  EXPECT_NE(held.output.find("is in use by a Q99HOME session; nothing is written"), std::string::npos) << held.output;
  EXPECT_EQ(ReadWholeFile(Data() + "/G-ACMEHW.S2"), s2_before);
  LetGo();

  ExpectToolsAgree("ACMEHW");
  const Balances books = Books("ACMEHW");
  KeepsTheBooks("post", "ACMEHW", books);
  // The dispatcher's guard lets End of Fiscal Period through now: on to the sibling program,
  // which this installation does not have.
  ASSERT_EQ(testing_support::SelectAcmehw(s, "033185"), "");
  EndOfFiscalPeriod("Maintain disk is in drive C.");
  TypeThenSee(PtySession::Escape(), "Enter Command Number or");
  LetGo();
  KeepsTheBooks("close-period", "ACMEHW", books);
  KeepsTheBooks("open-period --end 04/30/85", "ACMEHW", books);
  EXPECT_FALSE(ReadWholeFile(Data() + "/P-ACMEHW.001").empty());

  // April is open: an entry in it, then the next round.
  ASSERT_EQ(testing_support::SelectAcmehw(s, "043085"), "");
  Queue({"16"});
  GeneralJournalEntry("4\r10\r85\r", "6300", "Utilities", "", "1001", "Operating Checking", "210.40", "April power");
  ASSERT_TRUE(s.WaitForText("JE#:124", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type(PtySession::Escape());
  BackInTheMenu();
  LetGo();
  ExpectToolsAgree("ACMEHW");
  const Balances april = Books("ACMEHW");
  EXPECT_EQ(april.at("expenses:6300 Utilities"), 21040);
  KeepsTheBooks("post", "ACMEHW", april);
  KeepsTheBooks("close-period", "ACMEHW", april);
  KeepsTheBooks("open-period --end 05/31/85", "ACMEHW", april);
  common::SecondaryStatus s2;
  common::ParseStatus2Text(ReadWholeFile(Data() + "/G-ACMEHW.S2"), s2);
  EXPECT_EQ(s2.OpenPeriods, 3);
  EXPECT_EQ(s2.PeriodStart[1], 850301);
  EXPECT_EQ(s2.PeriodEnd[3], 850531);
  EXPECT_EQ(s2.PostedThroughDate, 850228);
  EXPECT_FALSE(ReadWholeFile(Data() + "/P-ACMEHW.002").empty());
}

// BAKERY, of one period: posted and closed with its books the same; no period to open.
TEST_F(ExportEndToEnd, ThePlainDemoIsPostedAndClosedAndOpensNoPeriod) {
  Install("bakery");
  ASSERT_EQ(testing_support::SelectBakery(s), "");
  Queue({"16"});
  GeneralJournalEntry("3\r15\r85\r", "6000", "Rent", "", "1100", "Bank Account", "750.00", "March rent");
  ASSERT_TRUE(s.WaitForText("JE#:2", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type(PtySession::Escape());
  BackInTheMenu();
  LetGo();
  ExpectToolsAgree("BAKERY");
  const Balances books = Books("BAKERY");
  KeepsTheBooks("post", "BAKERY", books);
  KeepsTheBooks("close-period", "BAKERY", books);
  const auto open = Tool("open-period " + Data() + " BAKERY --end 12/31/86");
  EXPECT_EQ(open.status, 2) << open.output;
  EXPECT_NE(open.output.find("is not configured for multiple open periods"), std::string::npos) << open.output;
  // It books on, into its one period.
  ASSERT_EQ(testing_support::SelectBakery(s), "");
  Queue({"16"});
  GeneralJournalEntry("3\r20\r85\r", "6000", "Rent", "", "1100", "Bank Account", "10.00", "Late fee");
  ASSERT_TRUE(s.WaitForText("JE#:3", kWait)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForText(" ESC: END ", kWait)) << s.ScreenText();
  s.Type(PtySession::Escape());
  BackInTheMenu();
  LetGo();
  ExpectToolsAgree("BAKERY");
  EXPECT_EQ(balances["expenses:6000 Rent"], 76000);
}

}  // namespace
