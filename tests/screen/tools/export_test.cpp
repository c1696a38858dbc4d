// `zaltool export` on companies in an in-memory machine: what each kind of journal entry becomes
// (one row per kind), the opening balances split over the subsidiary ledgers, the problems the
// export marks, the periods it reads, the top-level names, and that it changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/journal_file.h"
#include "common/ledger.h"
#include "common/status_files.h"
#include "tests/harness/test_machine.h"
#include "tools/company_writer.h"
#include "tools/description.h"
#include "tools/export.h"
#include "tools/export_accounts.h"
#include "tools/export_books.h"
#include "tools/export_chart.h"
#include "tools/export_postings.h"
#include "tools/company_directory.h"

namespace {

using namespace tools;

// Two checkbooks (1001, 1002), every control account, a payroll item on each side, two cash
// register prompts after a caption, customers and a vendor with balances.
const char* const kRules =
    "company = RULES1\n"
    "name = Rules; Co\n"
    "posted through = 12/31/84\n"
    "[periods]\n"
    "multiple periods = yes\n"
    "01/01/85 01/31/85\n"
    "02/01/85 02/28/85\n"
    "[configuration]\n"
    "receivables control = 1200\n"
    "payables control = 2000\n"
    "checkbook base = 1000\n"
    "cash sales = 1010\n"
    "purchase discount = 5900\n"
    "payroll item = 6100 Wages\n"
    "payroll item = 2110 Withholding\n"
    "[accounts]\n"
    "1000 1 0 Cash Accounts\n"
    "1001 1 100.00 Checking\n"
    "1002 1 0 Savings\n"
    "1010 1 0 Cash Drawer\n"
    "1200 1 30.00 Receivables\n"
    "2000 2 -20.00 Payables\n"
    "2110 2 0 Withholding\n"
    "3000 3 -110.00 Capital\n"
    "4000 4 0 Sales: Retail\n"
    "5000 5 0 Purchases\n"
    "5900 5 0 Discounts\n"
    "6100 6 0 Wages\n"
    "6200 6 0 Rent\n"
    "[customers]\n"
    "101 1 25.00 Brown, Smith & Co\n"
    "102 1 0 Carlson\n"
    "[vendors]\n"
    "201 2 -20.00 Allied\n"
    "202 2 0 Cafe, Nord\n"  // its e made code page 437's e with an acute accent below
    "[employees]\n"
    "301 3 - Anna\n"
    "[prompts 3]\n"
    "0 ---- Sales ----\n"
    "4000 Sales\n"
    "1010 Drawer\n";

// Every test starts from the same company, kRules, written to drive B. Tests that only convert
// entries read the books and call TransactionOf directly; those about the whole output book
// entries with Book and run the export through Exported.
class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::TestMachineOptions o;
    o.company = "RULES1";
    machine_ = std::make_unique<testing_support::TestMachine>(o);
    dir_ = machine_->DriveDirectory('B');
    const CompanyDescription d = ParseDescription(kRules);
    company_ = UseCompanyDirectory(dir_, d.code);
    WriteCompany(company_.drive, d);
    // A name beyond ASCII, as a keyed name or an older file may hold: the descriptions
    // take ASCII only.
    std::string ledger = machine_->ReadFile('B', "G-RULES1.L");
    const size_t cafe = ledger.find("Cafe, Nord");
    ASSERT_NE(cafe, std::string::npos);
    // Overwrites the "e" at offset 3 with a single byte, so the name keeps its length and the
    // records behind it stay in place.
    ledger[cafe + 3] = '\x82';
    machine_->WriteFile('B', "G-RULES1.L", ledger);
  }
  // The journal's state is kept outside the fixture, so it is closed and cleared before the
  // machine goes. Otherwise the next test would start with this one's journal.
  void TearDown() override {
    common::CloseJournal();
    common::ClearJournalSlotsWritten();
    machine_.reset();
  }

  // Books the entries through the journal writer and commits them, as an entry program does.
  struct Entry {
    // Kind in the low four bits, checkbook in the high four: 0x11 is a cash disbursement on
    // checkbook 1, while 0x06 is a general journal entry, which has no checkbook.
    int type_code;
    // YYMMDD as a number; a negative date marks the first entry of a batch.
    float date;
    std::string reference;
    std::vector<common::DistributionLine> lines;
    // What it holds depends on the kind: a name for cash entries, a due date for merchandise
    // purchased, and for the general journal explanation lines that each end in the byte 0x14.
    std::string text;
  };
  // Returns nothing because ASSERT_EQ can only be used in a void function. A failed assertion
  // leaves Book, not the test that called it.
  void Book(const std::vector<Entry>& entries) {
    // Read only to be handed back unchanged, since the commit writes both status files. The new
    // counts are in s2, which each written entry updates.
    common::PrimaryStatus s = common::ReadStatus(company_);
    common::SecondaryStatus s2;
    ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
    for (const Entry& e : entries)
      ASSERT_EQ(common::WriteJournalEntry(company_, s2, e.type_code, e.date, e.reference, e.lines, e.text), 0);
    // Has to come before the commit: the records must be in the journal file by the time the
    // status file counts them.
    common::CloseJournal();
    common::CommitStatus(company_, s, s2);
  }

  struct Run {
    std::string journal, errors;
    ExportResult result;
  };
  // Collects the journal and the error lines apart. With no options the export covers every open
  // period and begins with the opening balances. A refused request throws through to the caller.
  Run Exported(const ExportOptions& options = {}) {
    std::ostringstream out, err;
    Run r;
    r.result = ExportCompany(out, err, company_, options);
    r.journal = out.str();
    r.errors = err.str();
    return r;
  }

  std::unique_ptr<testing_support::TestMachine> machine_;
  std::string dir_;
  common::Company company_;
};

// Writes one line for each posting in its order, with the tag after a semicolon. A whole
// transaction can then be compared as one string, and a difference in order, amount or tag shows
// up in the failure.
std::string Postings(const Transaction& t) {
  std::string s;
  for (const Posting& p : t.postings) s += p.account + "  " + Dollars(p.cents) + (p.tag.empty() ? "" : "  ; " + p.tag) + "\n";
  return s;
}

// Builds an entry in memory without the journal writer, so a test can use values that are awkward
// to book, such as a fraction of a cent or an impossible date.
common::JournalEntry EntryOf(int type_code, float date, std::string reference, std::vector<common::DistributionLine> lines,
                             std::string text) {
  common::JournalEntry e;
  e.TypeCode = type_code;
  e.Date = date;
  e.Reference = reference;
  e.lines = std::move(lines);
  e.Text = text;
  return e;
}

const std::string kChecking = "assets:1001 Checking";
const std::string kSavings = "assets:1002 Savings";
const std::string kDrawer = "assets:1010 Cash Drawer";
const std::string kReceivables = "assets:1200 Receivables";
const std::string kPayables = "liabilities:2000 Payables";
const std::string kWithholding = "liabilities:2110 Withholding";
// The ledger's name is "Sales: Retail". A colon separates the levels of an account name, so the
// one inside the name is dropped; left in, it would create a level of its own.
const std::string kSales = "revenue:4000 Sales Retail";
const std::string kPurchases = "expenses:5000 Purchases";
const std::string kDiscounts = "expenses:5900 Discounts";
const std::string kWages = "expenses:6100 Wages";
const std::string kRent = "expenses:6200 Rent";

// The entries store one side, and the export adds the other. In the first row 500.00 - 10.00 +
// 25.00 + 10.00 = 525.00 is paid out, so checkbook 2 gets -525.00; with checkbook base 1000 that
// is account 1002. Invoices and purchases are balanced on the control account of the linked
// customer or vendor, and an invoice without a link goes to the cash sales account 1010. Cash
// register and general journal entries already hold both sides and get nothing added.
TEST_F(Export, EachKindOfEntryBecomesItsPostings) {
  // Read after SetUp has changed the vendor's name in the ledger, so the row for vendor 202 sees
  // the byte beyond ASCII.
  const ExportBooks books = ReadBooks(company_);
  const AccountNames names(books, UsualTopLevels());
  const std::string brown = "C101 Brown, Smith & Co", carlson = "C102 Carlson", allied = "V201 Allied", anna = "E301 Anna";
  const struct {
    const char* kind;
    common::JournalEntry entry;
    // The link shows in one of two ways: on a control or payroll account it becomes a sub-account,
    // elsewhere a tag on the posting. A comma stays in the account name but is taken out of the
    // tag, where it would end the value.
    std::string code, description, postings;
    // Tags of the whole transaction. Rows that leave them out expect none; only the purchase with
    // a due date has one.
    std::vector<std::string> tags;
  } rows[] = {
      {"cash disbursement to a vendor, checkbook 2, first of its batch: the A/P and discount lines pre-set, an "
       "operator line on the A/P control linked as well, one on rent not",
       EntryOf(0x21, -850105, "1501    ", {{-2000, 201, 50000}, {-5900, 201, -1000}, {6200, 0, 2500}, {2000, 201, 1000}}, "Allied"),
       "1501", "Allied",
       kPayables + ":" + allied + "  $500.00\n" + kDiscounts + "  $-10.00  ; vendor: V201 Allied\n" + kRent + "  $25.00\n" +
           kPayables + ":" + allied + "  $10.00\n" + kSavings + "  $-525.00\n"},
      {"cash disbursement to an employee: every payroll control pre-set and linked",
       EntryOf(0x11, 850106, "1502", {{-6100, 301, 100000}, {-2110, 301, -15000}}, "Anna"), "1502", "Anna",
       kWages + ":" + anna + "  $1000.00\n" + kWithholding + ":" + anna + "  $-150.00\n" + kChecking + "  $-850.00\n"},
      {"voided check: one line on account -1", EntryOf(0x11, 850107, "1503", {{-1, 0, 0}}, "VOID"), "1503", "VOID",
       kChecking + "  $0.00\n"},
      {"cash disbursement to a name typed as free text: its discount line carries -2, no link",
       EntryOf(0x11, 850107, "1504", {{6200, 0, 4000}, {-5900, -2, -100}}, "Corner Store"), "1504", "Corner Store",
       kRent + "  $40.00\n" + kDiscounts + "  $-1.00\n" + kChecking + "  $-39.00\n"},
      {"cash receipt from a customer: stored as credits, the reference 8 zero bytes",
       EntryOf(0x12, -850108, std::string(8, '\0'), {{-1200, 101, -30000}, {4000, 0, -500}}, "Brown, Smith & Co"), "",
       "Brown, Smith & Co", kReceivables + ":" + brown + "  $-300.00\n" + kSales + "  $-5.00\n" + kChecking + "  $305.00\n"},
      {"invoice register: every line linked to the customer, the customer debited on the control",
       EntryOf(0x03, -850109, "5001", {{-4000, 102, -10000}}, ""), "5001", "Invoice Register",
       kSales + "  $-100.00  ; customer: C102 Carlson\n" + kReceivables + ":" + carlson + "  $100.00\n"},
      {"invoice register, CASH: the cash-sales account debited",
       EntryOf(0x03, 850109, "5002", {{-4000, 0, -2000}}, ""), "5002", "Invoice Register",
       kSales + "  $-20.00\n" + kDrawer + "  $20.00\n"},
      {"merchandise purchased from a vendor whose name is beyond ASCII: UTF-8 once, in the tag and the account",
       EntryOf(0x04, 850110, "A-78", {{-5000, 202, 100}}, ""), "A-78", "Merchandise Purchased",
       kPurchases + "  $1.00  ; vendor: V202 Caf\u00e9 Nord\n" + kPayables + ":V202 Caf\u00e9, Nord  $-1.00\n"},
      {"merchandise purchased: the vendor credited on the control, the due date a tag",
       EntryOf(0x04, -850110, "A-77", {{-5000, 201, 7500}}, "04/15/85"), "A-77", "Merchandise Purchased",
       kPurchases + "  $75.00  ; vendor: V201 Allied\n" + kPayables + ":" + allied + "  $-75.00\n", {"due: 1985-04-15"}},
      {"cash register: the lines hold prompt indexes", EntryOf(0x05, 850111, "        ", {{1, 0, -1500}, {2, 0, 1500}}, ""), "",
       "Cash Register", kSales + "  $-15.00\n" + kDrawer + "  $15.00\n"},
      {"general journal: a customer on the receivables control, the explanation lines joined",
       EntryOf(0x06, 850112, "121", {{1200, 101, 1250}, {4000, 0, -1250}}, "Line one\x14Line; two\x14"), "121",
       "Line one / Line, two", kReceivables + ":" + brown + "  $12.50\n" + kSales + "  $-12.50\n"},
      {"general journal: an employee on a payroll item account, a vendor on the payables control",
       EntryOf(0x06, 850112, "122", {{6100, 301, 100}, {2000, 201, 50}, {1001, 0, -150}}, ""), "122", "General Journal",
       kWages + ":" + anna + "  $1.00\n" + kPayables + ":" + allied + "  $0.50\n" + kChecking + "  $-1.50\n"},
  };
  for (const auto& row : rows) {
    const Transaction t = TransactionOf(row.entry, books, names);
    EXPECT_EQ(t.code, row.code) << row.kind;
    EXPECT_EQ(t.description, row.description) << row.kind;
    EXPECT_EQ(Postings(t), row.postings) << row.kind;
    EXPECT_EQ(t.tags, row.tags) << row.kind;
    EXPECT_EQ(t.problems, std::vector<std::string>{}) << row.kind;
    // The sign of a stored date is only the batch mark, so the transaction must carry the plain
    // date.
    EXPECT_EQ(t.date, std::fabs(row.entry.Date)) << row.kind;
  }
}

// A wrong entry is still exported. What cannot be resolved goes to an account whose name says so,
// and what is missing for a balance goes to suspense: 1.00 - 0.99 leaves 0.01, so suspense gets
// -0.01.
TEST_F(Export, WhatCannotBeRightIsWrittenAndNamed) {
  const ExportBooks books = ReadBooks(company_);
  const AccountNames names(books, UsualTopLevels());
  const struct {
    common::JournalEntry entry;
    // Prompts count from 0. The company has three, with the caption at 0, so 3 is the first number
    // past the end and 1 and 2 are the accounts 4000 and 1010.
    std::string problem, postings;
  } rows[] = {
      {EntryOf(0x06, 850112, "130", {{6200, 0, 100}, {1001, 0, -99}}, ""), "the entry does not balance: it is off by $0.01",
       kRent + "  $1.00\n" + kChecking + "  $-0.99\nsuspense  $-0.01\n"},
      {EntryOf(0x06, 850112, "131", {{6999, 0, 100}, {1001, 0, -100}}, ""), "account 6999 is not in the ledger",
       "expenses:6999 (not in the ledger)  $1.00\n" + kChecking + "  $-1.00\n"},
      {EntryOf(0x06, 850112, "132", {{1200, 109, 100}, {4000, 0, -100}}, ""), "customer 109 is not in the ledger",
       kReceivables + ":C109 (not in the ledger)  $1.00\n" + kSales + "  $-1.00\n"},
      {EntryOf(0x05, 850112, "", {{3, 0, 100}, {1, 0, -100}}, ""), "cash register prompt 3 does not exist (the cash register has 3 prompts)",
       "unknown:cash register prompt 3  $1.00\n" + kSales + "  $-1.00\n"},
      {EntryOf(0x05, 850112, "", {{0, 0, 100}, {1, 0, -100}}, ""), "cash register prompt 0 is a caption, not an account",
       "unknown:cash register prompt 0  $1.00\n" + kSales + "  $-1.00\n"},
      {EntryOf(0x51, 850112, "1600", {{6200, 0, 100}}, "X"), "checkbook 5 is not one of the company's 2 checkbooks",
       kRent + "  $1.00\nunknown:checkbook 5  $-1.00\n"},
      {EntryOf(0x06, 851332, "133", {{6200, 0, 100}, {1001, 0, -100}}, ""), "the date 851332 is not a date",
       kRent + "  $1.00\n" + kChecking + "  $-1.00\n"},
      {EntryOf(0x06, 850112, "134", {{6200, 0, 100.5}, {1001, 0, -100}}, ""),
       "the amount 100.5 cents is not a whole number of cents; written rounded",
       kRent + "  $1.01\n" + kChecking + "  $-1.00\nsuspense  $-0.01\n"},
  };
  for (const auto& row : rows) {
    const Transaction t = TransactionOf(row.entry, books, names);
    // Stops here if there is no problem at all, because the next line reads the first one.
    ASSERT_FALSE(t.problems.empty()) << row.problem;
    // Only the first problem is compared with the row. Rounding 100.5 cents to 101 also leaves
    // that entry a cent off, which the posting to suspense shows.
    EXPECT_EQ(t.problems[0], row.problem);
    EXPECT_EQ(Postings(t), row.postings) << row.problem;
    // The rule posting asks: the same problems.
    EXPECT_EQ(EntryProblems(row.entry, books, names), t.problems) << row.problem;
  }
  // A correct entry must give an empty list; otherwise a rule that complains about everything
  // would pass the rows above.
  EXPECT_EQ(EntryProblems(EntryOf(0x06, 850112, "135", {{6200, 0, 100}, {1001, 0, -100}}, ""), books, names),
            std::vector<std::string>{});
}

// Receivables stand at 30.00, of which customer 101 owes 25.00, so 5.00 stays on the control
// account itself. Payables of -20.00 are covered in full by vendor 201, so their control account
// gets no posting. Accounts with a zero balance are left out as well. The postings add up: 100 +
// 25 + 5 - 20 - 110 = 0.
TEST_F(Export, TheOpeningSplitsTheControlAccountsOverTheirSubsidiaryLedgers) {
  const ExportBooks books = ReadBooks(company_);
  const AccountNames names(books, UsualTopLevels());
  const Transaction t = OpeningOf(books, names, 841231);
  EXPECT_EQ(Postings(t), kChecking + "  $100.00\n" + kReceivables + ":C101 Brown, Smith & Co  $25.00\n" + kReceivables +
                             "  $5.00\n" + kPayables + ":V201 Allied  $-20.00\nequity:3000 Capital  $-110.00\n");
  EXPECT_TRUE(t.problems.empty());

  // A ledger that does not add up is named with what it is off by.
  std::string l = machine_->ReadFile('B', "G-RULES1.L");
  // Records are 91 bytes and count from 1, so record 2 starts at byte 91.
  const auto* checking = reinterpret_cast<const uint8_t*>(l.data()) + 91;  // record 2 holds 1001
  // Decoding and encoding the record keeps the stored number format right, which changing the
  // bytes of the balance by hand would not.
  common::LedgerRecord r = common::DecodeLedgerRecord(0, std::span<const uint8_t, 91>(checking, 91));
  r.Balance += 1000;
  const common::LedgerBytes b = common::EncodeLedgerRecord(0, r);
  // Old and new record have the same length, so the records after it do not move.
  l.replace(91, 91, reinterpret_cast<const char*>(b.data()), b.size());
  machine_->WriteFile('B', "G-RULES1.L", l);
  const ExportBooks changed = ReadBooks(company_);
  const Transaction off = OpeningOf(changed, AccountNames(changed, UsualTopLevels()), 841231);
  ASSERT_EQ(off.problems.size(), 1u);
  EXPECT_EQ(off.problems[0], "the ledger's balances do not add up to zero: they are off by $10.00");
  EXPECT_EQ(off.postings.back().account, "suspense");
  // The balance was raised by 1000 cents, so -1000 in suspense brings the sum back to zero.
  EXPECT_EQ(off.postings.back().cents, -1000);
}

TEST_F(Export, AJournalOfEveryOpenPeriodInBatchOrderChangingNothing) {
  // The February entry is booked between two from January. Its date puts it into period 2's
  // journal, so the export must give the order 1501, 122, 121 rather than the order of booking.
  Book({{0x11, -850105, "1501", {{-6100, 301, 2000}}, "Anna"},
        {0x06, 850203, "121", {{1200, 101, 1250}, {4000, 0, -1250}}, "Lumber\x14"},
        {0x06, 850106, "122", {{6200, 0, 700}, {1001, 0, -700}}, "Rent\x14"}});
  const std::vector<std::string> files = {"G-RULES1.L", "G-RULES1.X", "G-RULES1.S", "G-RULES1.S2", "G-RULES1.J1", "G-RULES1.J2"};
  std::vector<std::string> before;
  for (const auto& f : files) before.push_back(machine_->ReadFile('B', f));

  const Run all = Exported();
  EXPECT_EQ(all.errors, "");
  EXPECT_EQ(all.result.problems, 0);
  EXPECT_EQ(all.result.entries, 3);
  // Period 1's file first, in its order, then period 2's.
  const size_t opening = all.journal.find("1984-12-31 Opening balances\n");
  const size_t anna = all.journal.find("1985-01-05 (1501) Anna\n    " + kWages + ":E301 Anna  $20.00\n    " + kChecking + "  $-20.00\n");
  const size_t rent = all.journal.find("1985-01-06 (122) Rent\n");
  const size_t lumber = all.journal.find("1985-02-03 (121) Lumber\n");
  ASSERT_NE(opening, std::string::npos) << all.journal;
  ASSERT_NE(anna, std::string::npos) << all.journal;
  ASSERT_NE(rent, std::string::npos);
  ASSERT_NE(lumber, std::string::npos);
  EXPECT_LT(opening, anna);
  EXPECT_LT(anna, rent);
  EXPECT_LT(rent, lumber);
  EXPECT_NE(all.journal.find("; Rules, Co (company RULES1)"), std::string::npos);
  // Carlson has neither a balance nor an entry here, so this shows that accounts are declared from
  // the ledger and not from what was posted.
  EXPECT_NE(all.journal.find("account " + kReceivables + ":C102 Carlson\n"), std::string::npos);
  // The balances: as posted plus what the batches add.
  EXPECT_EQ(all.result.balances.at(kChecking), 10000 - 2000 - 700);
  EXPECT_EQ(all.result.balances.at(kReceivables + ":C101 Brown, Smith & Co"), 2500 + 1250);
  // The lumber entry is linked to a customer, so it raises that customer's sub-account and leaves
  // the 5.00 on the control account alone.
  EXPECT_EQ(all.result.balances.at(kReceivables), 500);

  const Run second = Exported({.period = 2, .opening = false});
  EXPECT_EQ(second.result.entries, 1);
  EXPECT_EQ(second.journal.find("Opening balances"), std::string::npos);
  EXPECT_EQ(second.journal.find("(1501)"), std::string::npos);
  EXPECT_NE(second.journal.find("1985-02-03 (121) Lumber\n"), std::string::npos);
  // The company has two open periods, so 3 is refused outright instead of giving an empty journal.
  EXPECT_THROW(Exported({.period = 3}), ExportRequestError);

  // Compares every saved file byte for byte after all the exports above, the refused one included.
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(machine_->ReadFile('B', files[i]), before[i]) << files[i];
}

TEST_F(Export, DatesOfThisCenturyHaveTheirFourDigitYears) {
  // Periods from December 1999 into 2026, nothing posted yet.
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
  // Without a posted-through date, the opening balances are dated the day before the first period:
  // 12/01/99 gives 1999-11-30.
  s2.PostedThroughDate = 0;
  s2.PeriodStart[1] = 991201;
  s2.PeriodEnd[1] = 991231;
  // 01/01/00 as a number, the leading zeros gone.
  s2.PeriodStart[2] = 101;
  s2.PeriodEnd[2] = 261231;
  ASSERT_EQ(common::WriteStatus2(company_, s2), 0);
  Book({{0x06, 991215, "201", {{6200, 0, 100}, {1001, 0, -100}}, "Rent 99\x14"},
        {0x06, 105, "202", {{6200, 0, 200}, {1001, 0, -200}}, "Rent 00\x14"},
        {0x06, 261230, "203", {{6200, 0, 300}, {1001, 0, -300}}, "Rent 26\x14"}});
  const Run r = Exported();
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(r.result.entries, 3);
  for (const char* want : {"1999-11-30 Opening balances\n", "1999-12-15 (201) Rent 99\n", "2000-01-05 (202) Rent 00\n",
                           "2026-12-30 (203) Rent 26\n"}) {
    EXPECT_NE(r.journal.find(want), std::string::npos) << want << "\n" << r.journal;
  }

  // The day before 01/01/00 is 12/31/99.
  s2.PeriodStart[1] = 101;
  s2.PeriodEnd[1] = 131;
  s2.PeriodStart[2] = 201;
  // s2 was read before Book ran, so writing it also sets the journal counters back to what they
  // were. Only the date of the opening balances is looked at afterwards.
  ASSERT_EQ(common::WriteStatus2(company_, s2), 0);
  EXPECT_NE(Exported().journal.find("1999-12-31 Opening balances\n"), std::string::npos);
}

// The first entry takes four records: a head, two lines and one for the text. The second has no
// text and takes three, so the journal holds 7 records.
TEST_F(Export, ProblemsAreMarkedAndNamedWithTheirEntry) {
  Book({{0x06, 850112, "130", {{6200, 0, 100}, {1001, 0, -99}}, "Off by a cent\x14"},
        {0x06, 850113, "131", {{6200, 0, 100}, {1001, 0, -100}}, ""}});
  const Run r = Exported();
  EXPECT_EQ(r.result.problems, 1);
  // The mark after the date flags the entry, and the problem follows as a comment line inside the
  // transaction, so it can be found in the journal without the error output.
  EXPECT_NE(r.journal.find("1985-01-12 ! (130) Off by a cent\n    ; problem: the entry does not balance: it is off by $0.01\n"),
            std::string::npos)
      << r.journal;
  EXPECT_NE(r.journal.find("1985-01-13 (131) General Journal\n"), std::string::npos);
  EXPECT_EQ(r.errors,
            "zaltool export: G-RULES1.J1, entry at record 1 (General Journal 130 of 01/12/85): the entry does not "
            "balance: it is off by $0.01\n");

  // A counter that runs past the file: the entries before it, then the problem.
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
  // The counter now says 10 while the file holds 7 records, so the export looks for a third entry
  // at record 8.
  s2.JournalRecords[1] += 3;
  ASSERT_EQ(common::WriteStatus2(company_, s2), 0);
  const Run past = Exported();
  // Both entries before the end of the file are still exported; the bad counter costs nothing that
  // can be read.
  EXPECT_EQ(past.result.entries, 2);
  EXPECT_NE(past.errors.find("G-RULES1.J1: entry at record 8: record 8 is beyond the end of the file (7 records)"),
            std::string::npos)
      << past.errors;
}

TEST_F(Export, APendingCommitIsReadAsItWillBeAndLeftPending) {
  // A commit that crashed after its commit point: the redo file holds the counters of an
  // entry the old status files do not count yet.
  common::PrimaryStatus s = common::ReadStatus(company_);
  common::SecondaryStatus s2;
  ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
  // Saved before the entry is booked, as the state a crash would leave behind.
  const std::string old_s2 = machine_->ReadFile('B', "G-RULES1.S2");
  ASSERT_EQ(common::WriteJournalEntry(company_, s2, 0x06, 850112, "140", std::vector<common::DistributionLine>{{6200, 0, 100}, {1001, 0, -100}}, ""), 0);
  common::CloseJournal();
  common::CommitStatus(company_, s, s2);
  const std::string redo = "G-RULES1.S$";
  // Put the old secondary status back and a redo file that would write the new one.
  const std::string new_s2 = machine_->ReadFile('B', "G-RULES1.S2");
  machine_->WriteFile('B', "G-RULES1.S2", old_s2);
  // The redo file has a first line, then for each status file its short name, its length in bytes
  // and its exact contents. The lengths must match, since the contents have line ends of their
  // own.
  std::string text = "ZAL STATUS COMMIT\r\nS " + std::to_string(common::StatusFileText(s).size()) + "\r\n" +
                     common::StatusFileText(s) + "S2 " + std::to_string(new_s2.size()) + "\r\n" + new_s2;
  // The 32-bit FNV-1a hash of everything written so far. The multiplication is meant to wrap
  // round, which unsigned arithmetic guarantees. The closing line is added after the hash has been
  // taken, so it is not part of it.
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  text += "END " + std::to_string(h) + "\r\n";
  machine_->WriteFile('B', redo, text);
  // Makes sure that the hand-made file is taken for a complete commit. If it were not, a failure
  // below would say nothing about how the export treats a pending one.
  ASSERT_TRUE(common::PendingStatusOf(company_, text).has_value());

  const Run r = Exported();
  EXPECT_EQ(r.result.entries, 1);
  EXPECT_NE(r.journal.find("(140)"), std::string::npos);
  EXPECT_NE(r.errors.find("is pending"), std::string::npos);
  // The export took the counters from the redo file, since the entry appears, but neither carried
  // out the commit nor removed the file.
  EXPECT_TRUE(machine_->FileExists('B', redo));
  EXPECT_EQ(machine_->ReadFile('B', "G-RULES1.S2"), old_s2);
}

// The account types come from the first digit, so that a mapping file's names still have a
// balance sheet and an income statement; the suspense account is declared with them.
TEST_F(Export, AccountDeclarationsCarryTheTypeOfTheirClass) {
  // The names are German, so the types cannot have been guessed from them. A sub-account is
  // declared without a type: the declaration of vendor 201 is followed at once by the next
  // account.
  const Run r = Exported({.top = ParseTopLevels("1 Aktiva\n2 Passiva\n3 Eigenkapital\n4 Erl\xc3\xb6se\n5-9 Aufwand\n")});
  for (const char* declaration :
       {"account Aktiva:1001 Checking\n    ; type: A\n", "account Passiva:2000 Payables\n    ; type: L\n",
        "account Passiva:2000 Payables:V201 Allied\naccount", "account Eigenkapital:3000 Capital\n    ; type: E\n",
        "account Erl\xc3\xb6se:4000 Sales Retail\n    ; type: R\n", "account Aufwand:6200 Rent\n    ; type: X\n",
        "account suspense\n    ; type: L\n"})
    EXPECT_NE(r.journal.find(declaration), std::string::npos) << declaration << "\n" << r.journal;
}

TEST(ExportChart, TopLevelsByFirstDigitAndAMappingFile) {
  const TopLevels usual = UsualTopLevels();
  EXPECT_EQ(TopLevelOf(usual, 1200), "assets");
  // The first digit of the number decides, not its size: 101.5 falls under 1 just as 1200 does.
  EXPECT_EQ(TopLevelOf(usual, 101.5), "assets");
  EXPECT_EQ(TopLevelOf(usual, 2500), "liabilities");
  EXPECT_EQ(TopLevelOf(usual, 4010), "revenue");
  EXPECT_EQ(TopLevelOf(usual, 9000), "expenses");
  EXPECT_EQ(AccountNumberText(101.5), "101.5");

  // Comment lines, blank lines, extra spaces after the digits and a carriage return at the end are
  // all accepted. The file only overrides what it names, so 5 and 1 keep their usual names below.
  const TopLevels mine = ParseTopLevels("# mine\n\n4 income\n6-7  expenses:operating\r\n");
  EXPECT_EQ(TopLevelOf(mine, 4000), "income");
  EXPECT_EQ(TopLevelOf(mine, 7100), "expenses:operating");
  EXPECT_EQ(TopLevelOf(mine, 5000), "expenses");
  EXPECT_EQ(TopLevelOf(mine, 1000), "assets");

  // The refused lines are a key that is no digit, a missing name, a range that runs backwards, two
  // spaces inside a name, a semicolon, an empty level, a number of two digits and a name in
  // parentheses. Two spaces and the semicolon matter because they end the account name and begin a
  // comment in the journal.
  const struct {
    const char* text;
    int line;
  } bad[] = {{"1 assets\nx income\n", 2}, {"4\n", 1}, {"9-5 expenses\n", 1}, {"4 in  come\n", 1},
             {"4 income;x\n", 1},         {"4 a::b\n", 1}, {"45 income\n", 1},    {"4 (income)\n", 1}};
  for (const auto& b : bad) {
    try {
      ParseTopLevels(b.text);
      // Reached only when the text was accepted, which is a failure for every row.
      ADD_FAILURE() << b.text;
    } catch (const ChartError& e) {
      EXPECT_EQ(e.line(), b.line) << b.text;
    }
  }
}

}  // namespace
