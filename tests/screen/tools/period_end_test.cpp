// Posting, closing and opening periods with the company tool: the books do not change (the
// export's balances are the same before and after each step, the entries having moved into the
// opening balances), the ledger holds the posted balances exactly, every refusal writes nothing,
// a crash at any step leaves the company before or after it, and a session's company is left
// alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/company_config.h"
#include "common/company_lock.h"
#include "common/journal_file.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/status_files.h"
#include "dispatcher/period_guard.h"
#include "platform/faults.h"
#include "tests/harness/pcbasic.h"
#include "tests/harness/test_machine.h"
#include "tools/change_commands.h"
#include "tools/check.h"
#include "tools/company_writer.h"
#include "tools/description.h"
#include "tools/export.h"
#include "tools/export_books.h"
#include "tools/show.h"
#include "tools/company_directory.h"

namespace {

using namespace tools;
namespace fs = std::filesystem;

// Two checkbooks, every control account, a payroll item, cash register prompts, customers and a
// vendor with balances, and four periods' worth of room: two open.
const char* const kCompany =
    "company = RULES1\n"
    "name = Rules Co\n"
    "posted through = 12/31/84\n"
    "[periods]\n"
    "multiple periods = yes\n"
    "01/01/85 01/31/85\n"
    "02/01/85 02/28/85\n"
    "[status]\n"
    "period state = 1\n"
    "[configuration]\n"
    "receivables control = 1200\n"
    "payables control = 2000\n"
    "checkbook base = 1000\n"
    "cash sales = 1010\n"
    "purchase discount = 5900\n"
    "payroll item = 6100 Wages\n"
    "[accounts]\n"
    "1000 1 0 Cash Accounts\n"
    "1001 1 100.00 Checking\n"
    "1002 1 0 Savings\n"
    "1010 1 0 Cash Drawer\n"
    "1200 1 30.00 Receivables\n"
    "2000 2 -20.00 Payables\n"
    "3000 3 -110.00 Capital\n"
    "4000 4 0 Sales\n"
    "5000 5 0 Purchases\n"
    "5900 5 0 Discounts\n"
    "6100 6 0 Wages\n"
    "6200 6 0 Rent\n"
    "[customers]\n"
    "101 1 25.00 Brown\n"
    "102 1 0 Carlson\n"
    "[vendors]\n"
    "201 2 -20.00 Allied\n"
    "[employees]\n"
    "301 3 - Anna\n"
    "[prompts 3]\n"
    "0 ---- Sales ----\n"
    "4000 Sales\n"
    "1010 Drawer\n";

struct Entry {
  int type_code;
  float date;
  std::string reference;
  std::vector<common::DistributionLine> lines;
  std::string text;
};

// An entry of every kind the entry programs write, on day `day` of a month `yymm00`.
std::vector<Entry> EveryKind(float yymm00) {
  return {
      {0x21, -(yymm00 + 5), "1501", {{-2000, 201, 50000}, {-5900, 201, -1000}, {6200, 0, 2500}}, "Allied"},
      {0x11, yymm00 + 6, "1502", {{-6100, 301, 100000}}, "Anna"},
      {0x11, yymm00 + 7, "1503", {{-1, 0, 0}}, "VOID"},
      {0x12, -(yymm00 + 8), std::string(8, '\0'), {{-1200, 101, -30000}, {4000, 0, -500}}, "Brown"},
      {0x03, -(yymm00 + 9), "5001", {{-4000, 102, -10000}}, ""},
      {0x03, yymm00 + 9, "5002", {{-4000, 0, -2000}}, ""},
      {0x04, -(yymm00 + 10), "A-77", {{-5000, 201, 7500}}, "04/15/85"},
      {0x05, yymm00 + 11, "        ", {{1, 0, -1500}, {2, 0, 1500}}, ""},
      {0x06, yymm00 + 12, "121", {{1200, 101, 1250}, {4000, 0, -1250}, {6100, 301, 300}, {1001, 0, -300}}, "Sale"},
  };
}

using Balances = std::map<std::string, long long>;

// The export's balances with each employee's sub-account folded into its payroll item account:
// employee records hold no balance, so what was posted on one is the account's alone.
Balances Folded(const Balances& b) {
  Balances out;
  for (const auto& [account, cents] : b) {
    const size_t sub = account.rfind(":E");
    out[sub != std::string::npos && account.find(':') < sub ? account.substr(0, sub) : account] += cents;
  }
  for (auto it = out.begin(); it != out.end();) it = it->second == 0 ? out.erase(it) : std::next(it);
  return out;
}

class PeriodEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::TestMachineOptions o;
    o.company = "RULES1";
    machine_ = std::make_unique<testing_support::TestMachine>(o);
    dir_ = machine_->DriveDirectory('B');
    Make(kCompany);
  }
  void TearDown() override {
    common::CloseJournal();
    common::ClearJournalSlotsWritten();
    common::ReleaseCompany();
    machine_.reset();
  }

  void Make(const std::string& description) {
    const CompanyDescription d = ParseDescription(description);
    company_ = UseCompanyDirectory(dir_, d.code);
    WriteCompany(company_.drive, d);
    code_ = d.code;
  }

  // Books the entries through the journal writer and commits them, as an entry program does.
  void Book(const std::vector<Entry>& entries) {
    company_ = UseCompanyDirectory(dir_, code_);
    ASSERT_EQ(common::HoldCompany(company_), common::CompanyHold::kHeld);
    common::PrimaryStatus s = common::ReadStatus(company_);
    common::SecondaryStatus s2;
    ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
    for (const Entry& e : entries)
      ASSERT_EQ(common::WriteJournalEntry(company_, s2, e.type_code, e.date, e.reference, e.lines, e.text), 0);
    common::CloseJournal();
    s.PeriodState() = 1;
    common::CommitStatus(company_, s, s2);
  }

  struct Outcome {
    int status;
    std::string out, err;
  };
  Outcome Tool(const std::string& command, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {dir_, code_});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome r;
    r.status = ChangeCommand(command, args);
    r.out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    return r;
  }
  void Done(const std::string& command, std::vector<std::string> args = {}) {
    const Outcome r = Tool(command, args);
    ASSERT_EQ(r.status, 0) << command << ": " << r.err;
    EXPECT_EQ(Problems(), std::vector<std::string>{}) << "after " << command;
  }

  Balances Exported() {
    std::ostringstream out, err;
    const ExportResult r = ExportCompany(out, err, UseCompanyDirectory(dir_, code_), {});
    EXPECT_EQ(r.problems, 0) << err.str();
    journal_ = out.str();
    return Folded(r.balances);
  }
  std::vector<std::string> Problems() {
    return CheckCompany(UseCompanyDirectory(dir_, code_));
  }
  common::SecondaryStatus Status2() {
    common::SecondaryStatus s;
    common::ParseStatus2Text(Read("G-" + code_ + ".S2"), s);
    return s;
  }
  common::PrimaryStatus Status() { return common::ParseStatusText(Read("G-" + code_ + ".S")); }
  double Balance(int type, double number) {
    const ExportBooks b = ReadBooks(UseCompanyDirectory(dir_, code_));
    const LedgerAccount* a = b.Find(type, number);
    return a == nullptr ? -1e300 : a->balance;
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Every file of the drive and its bytes, hidden ones (the lock) left out.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (name[0] != '.') m[name] = Read(name);
    }
    return m;
  }

  std::unique_ptr<testing_support::TestMachine> machine_;
  common::Company company_;
  std::string dir_, code_, journal_;
};

// Two rounds of a month: entries of every kind in both open periods, post, close, open the next
// period, more entries. The export's balances never change.
TEST_F(PeriodEnd, PostCloseAndOpenLeaveTheBooksAsTheyAre) {
  Book(EveryKind(850100));
  Book(EveryKind(850200));
  const Balances before = Exported();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.at("assets:1200 Receivables:C101 Brown"), 2500 - 30000 * 2 + 1250 * 2);

  EXPECT_EQ(dispatcher::JudgeEndOfPeriod(41, Status(), Status2()), dispatcher::GuardVerdict::kUnpostedEntries);
  Done("post");
  EXPECT_EQ(Exported(), before);
  EXPECT_NE(journal_.find("Period 1 is posted"), std::string::npos) << journal_;
  EXPECT_EQ(journal_.find("1985-01-05"), std::string::npos) << "a posted period's entries are not exported again";
  common::SecondaryStatus s2 = Status2();
  EXPECT_EQ(s2.JournalUsed[1], 2);
  EXPECT_EQ(s2.PostedThroughDate, 850131);
  EXPECT_EQ(Status().StatusValue[common::kPeriodState], 2);
  // The ledger holds the period's postings: the customer and its control account alike.
  EXPECT_EQ(Balance(1, 101), 2500 - 30000 + 1250);
  EXPECT_EQ(Balance(0, 1200), 3000 - 30000 + 10000 + 1250);
  EXPECT_EQ(Balance(2, 201), -2000 + 50000 - 7500);
  EXPECT_EQ(Balance(0, 6100), 100000 + 300);
  EXPECT_EQ(Balance(0, 1002), -(50000 - 1000 + 2500));  // checkbook 2: the check
  EXPECT_EQ(Balance(0, 1001), 10000 - 100000 + 30500 - 300);  // checkbook 1: the wages, the receipt, the entry

  // The dispatcher's End of Fiscal Period guard lets the command through now, not before.
  EXPECT_EQ(dispatcher::JudgeEndOfPeriod(41, Status(), s2), dispatcher::GuardVerdict::kAllowed);

  const std::string journal1 = Read("G-RULES1.J1");
  Done("close-period");
  EXPECT_EQ(Exported(), before);
  s2 = Status2();
  EXPECT_EQ(s2.OpenPeriods, 1);
  EXPECT_EQ(s2.PeriodStart[1], 850201);
  EXPECT_EQ(s2.PeriodEnd[1], 850228);
  EXPECT_EQ(s2.JournalUsed[1], 1);
  EXPECT_EQ(s2.JournalEntries[1], 9);
  EXPECT_EQ(s2.JournalRecords[2], 0);
  EXPECT_EQ(Status().StatusValue[common::kPeriodState], 1);
  EXPECT_EQ(Read("P-RULES1.001"), journal1);
  EXPECT_FALSE(fs::exists(dir_ + "/G-RULES1.J2"));

  Done("open-period", {"--end", "03/31/85"});
  EXPECT_EQ(Exported(), before);
  s2 = Status2();
  EXPECT_EQ(s2.OpenPeriods, 2);
  EXPECT_EQ(s2.PeriodStart[2], 850301);
  EXPECT_EQ(s2.PeriodEnd[2], 850331);

  // The second round, with entries of March booked in between.
  Book(EveryKind(850300));
  const Balances second = Exported();
  EXPECT_NE(second, before);
  Done("post");
  EXPECT_EQ(Exported(), second);
  Done("close-period");
  EXPECT_EQ(Exported(), second);
  Done("open-period", {"--end", "04/30/1985"});  // four digits, as a description may write it
  EXPECT_EQ(Exported(), second);
  EXPECT_EQ(Status2().PeriodEnd[2], 850430);
  EXPECT_NE(Read("P-RULES1.002"), "");
  // zaltool show lists the kept journals with the journal batch files.
  std::ostringstream shown;
  ShowCompany(shown, UseCompanyDirectory(dir_, code_), {"J"});
  EXPECT_NE(shown.str().find("Journal batch files of closed periods (kept by zaltool close-period)\n  " + dir_ +
                             "/P-RULES1.001\n  " + dir_ + "/P-RULES1.002\n"),
            std::string::npos)
      << shown.str();
  EXPECT_EQ(Status2().PostedThroughDate, 850228);
  EXPECT_EQ(Balance(1, 101), 25.00 * 100 + 2 * (-30000 + 1250));
}

// Each request that does not fit is refused with one line saying what to do, and nothing of the
// company changes.
TEST_F(PeriodEnd, ARefusedRequestWritesNothing) {
  Book(EveryKind(850100));
  const auto files = Files();
  const struct {
    const char* command;
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {"close-period", {}, "period 1 (01/01/85 to 01/31/85) is not posted: post it first with zaltool post"},
      {"open-period", {"--end", "02/15/85"}, "its end must be after that, not 02/15/85"},
      {"open-period", {"--end", "03/01/85"}, nullptr},  // allowed: shown by --dry-run only
      {"post", {"--dry-run"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const Outcome r = Tool(c.command, c.args);
    if (c.says != nullptr) {
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    if (std::string(c.command) == "open-period" && c.says == nullptr) continue;
    EXPECT_EQ(Files(), files);
  }
  const Outcome dry = Tool("post", {"--dry-run"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_NE(dry.out.find("would change: period 1 (01/01/85 to 01/31/85): 9 entries posted"), std::string::npos) << dry.out;
  EXPECT_EQ(Files(), files);

  Done("post");
  const auto posted = Files();
  const Outcome again = Tool("post");
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("is posted already; end it with zaltool close-period"), std::string::npos) << again.err;
  Done("open-period", {"--end", "03/31/85"});
  Done("open-period", {"--end", "04/30/85"});
  const Outcome full = Tool("open-period", {"--end", "05/31/85"});
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "zaltool open-period: company RULES1: it has four periods open, as many as it can; close the "
                      "first with zaltool close-period\n");
  for (const char* end : {"13/31/85", "04/31/1985", "05/31/2078", "5/31/85"}) {
    const Outcome r = Tool("open-period", {"--end", end});
    EXPECT_EQ(r.status, 2) << end;
    EXPECT_NE(r.err.find("write the new period's last day as MM/DD/YY or MM/DD/YYYY"), std::string::npos) << r.err;
  }
  EXPECT_EQ(Tool("open-period").status, 2);
}

// An entry the export flags cannot be posted: the period is refused, the entries named.
TEST_F(PeriodEnd, AnEntryTheExportFlagsIsNeverPosted) {
  Book({{0x06, 850112, "121", {{1200, 101, 1250}, {4000, 0, -1250}}, ""},
        {0x06, 850113, "122", {{6999, 0, 100}, {1001, 0, -100}}, ""},
        {0x06, 850114, "123", {{6200, 0, 101}, {1001, 0, -100}}, ""}});
  const auto files = Files();
  const Outcome r = Tool("post");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("holds 2 entries that cannot be posted"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("G-RULES1.J1, entry at record 4 (General Journal 122 of 01/13/85): account 6999 is not in the ledger"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("(General Journal 123 of 01/14/85): the entry does not balance: it is off by $0.01"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Files(), files);
}

// A company of one period: posted and closed, its period's journal archived; it takes no new
// period.
TEST_F(PeriodEnd, ACompanyOfOnePeriod) {
  std::string one = kCompany;
  one.replace(one.find("RULES1"), 6, "SINGLE");
  one.replace(one.find("multiple periods = yes\n01/01/85 01/31/85\n02/01/85 02/28/85\n"),
              std::string("multiple periods = yes\n01/01/85 01/31/85\n02/01/85 02/28/85\n").size(),
              "multiple periods = no\n01/01/85 12/31/85\n");
  Make(one);
  Book(EveryKind(850300));
  const Balances before = Exported();
  Done("post");
  EXPECT_EQ(Exported(), before);
  EXPECT_EQ(Status2().PostedThroughDate, 851231);
  Done("close-period");
  EXPECT_EQ(Exported(), before);
  EXPECT_EQ(Status2().JournalRecords[1], 0);
  EXPECT_EQ(Status().StatusValue[common::kPeriodState], 0);
  EXPECT_FALSE(fs::exists(dir_ + "/G-SINGLE.J1"));
  const Outcome r = Tool("open-period", {"--end", "12/31/86"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("is not configured for multiple open periods"), std::string::npos) << r.err;
}

// A crash at any point of a post, a close or an account added: after the next opening of the
// company it is as before the command or as after it, and the books are the same either way.
TEST_F(PeriodEnd, ACrashAtAnyPointLeavesTheCompanyBeforeOrAfter) {
  Book(EveryKind(850100));
  Book(EveryKind(850200));
  const Balances books = Exported();
  const std::pair<const char*, std::vector<std::string>> commands[] = {
      {"post", {}}, {"close-period", {}}, {"account", {"add", "account", "6950", "6", "Bad Debts"}}};
  for (const auto& [command, args] : commands) {
    const auto before = Files();
    std::map<std::string, std::string> after;
    int crashes = 0;
    for (int k = 0; k < 40; ++k) {
      common::ReleaseCompany();
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        platform::AddFault(platform::kFaultCrash, "*", 77, k);
        ::_exit(Tool(command, args).status);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status));
      company_ = UseCompanyDirectory(dir_, code_);
      ASSERT_EQ(common::HoldCompany(company_), common::CompanyHold::kHeld);
      common::CompleteStatusCommit(company_);
      const auto now = Files();
      if (WEXITSTATUS(status) == 0) {
        after = now;
        break;
      }
      ASSERT_EQ(WEXITSTATUS(status), 77) << command << ", crash point " << k;
      ++crashes;
      EXPECT_EQ(Exported(), books) << command << ", crash point " << k;
      EXPECT_EQ(Problems(), std::vector<std::string>{}) << command << ", crash point " << k;
      if (now != before) {
        // Past the commit point: the command is done; running it again is refused.
        EXPECT_EQ(Tool(command, args).status, 2) << command << ", crash point " << k;
        for (const auto& [name, bytes] : before) fs::remove(dir_ + "/" + name);
        for (const auto& [name, bytes] : now) fs::remove(dir_ + "/" + name);
        for (const auto& [name, bytes] : before) std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
      }
    }
    RecordProperty(std::string(command) + "_crash_points", crashes);
    EXPECT_GE(crashes, 5) << command;
    ASSERT_FALSE(after.empty()) << command;
    // Every crash ended in one of the two states: the last run, done whole, is the "after".
    EXPECT_EQ(Exported(), books);
  }
}

// A company a session holds is not written.
TEST_F(PeriodEnd, ACompanyInUseIsRefused) {
  Book(EveryKind(850100));
  common::ReleaseCompany();
  const auto files = Files();
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(done[1]);
    const bool held = common::HoldCompany(UseCompanyDirectory(dir_, code_)) == common::CompanyHold::kHeld;
    char c = held ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  const Outcome r = Tool("post");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("company RULES1 in " + dir_ + " is in use by a Q99HOME session; nothing is written"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Files(), files);
  ::close(done[1]);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(Tool("post").status, 0);
}

// The ledger laid out again and posted, read by the BASIC interpreter: every balance is the one
// we read.
TEST_F(PeriodEnd, TheInterpreterReadsThePostedBalances) {
  if (!testing_support::PcbasicAvailable()) GTEST_SKIP() << testing_support::kPcbasicMissing;
  Book(EveryKind(850100));
  Done("account", {"add", "customer", "103", "1", "Dunn"});  // the ledger laid out again
  Done("post");
  const std::string ledger = Read("G-RULES1.L");
  const auto run = testing_support::RunBasic(
      "10 OPEN \"R\",#1,\"G-RULES1.L\",91\n"
      "20 FIELD #1, 2 AS C$, 2 AS K$, 27 AS N$, 2 AS A$, 2 AS X$, 8 AS B$, 48 AS T$\n"
      "30 OPEN \"O\",#2,\"OUT.TXT\"\n"
      "40 FOR R = 1 TO LOF(1) / 91: GET #1, R: PRINT #2, R; CVD(B$): NEXT\n"
      "50 CLOSE\n",
      {{"G-RULES1.L", ledger}});
  ASSERT_EQ(run.console, "");
  const ExportBooks books = ReadBooks(UseCompanyDirectory(dir_, code_));
  std::map<long, double> expected;
  for (int t : {0, 1, 2})
    for (const auto& [key, a] : books.ledgers[static_cast<size_t>(t)]) expected[a.record] = a.balance;
  std::istringstream out(run.files.at("OUT.TXT"));
  long record = 0;
  double balance = 0;
  int compared = 0;
  while (out >> record >> balance) {
    if (expected.count(record) == 0) continue;
    EXPECT_EQ(std::llround(balance * 1), std::llround(expected[record])) << "record " << record;
    ++compared;
  }
  EXPECT_EQ(compared, static_cast<int>(expected.size()));
  EXPECT_EQ(expected[books.Find(1, 101)->record], 2500 - 30000 + 1250);
}

// Accounts of every ledger added, renamed and removed: the company checks clean, the books
// are the same, the index keeps its sections in order, and a new checkbook account after the
// base is one of the checkbooks.
TEST_F(PeriodEnd, AccountsAreAddedRenamedAndRemoved) {
  Book(EveryKind(850100));
  const Balances books = Exported();
  const long records = static_cast<long>(Read("G-RULES1.L").size() / 91);
  Done("account", {"add", "account", "1003", "1", "Payroll", "Checking"});
  Done("account", {"add", "customer", "103", "1", "Dunn Property Management"});
  Done("account", {"add", "employee", "302", "3", "EMP-302", "Bea Carr"});
  Done("account", {"add", "payee", "401", "4", "6200", "0", "Millbrook Realty"});
  EXPECT_EQ(Exported(), books);
  ExportBooks b = ReadBooks(UseCompanyDirectory(dir_, code_));
  ASSERT_EQ(b.checkbooks.size(), 3u);
  EXPECT_EQ(b.checkbooks[2].account, 1003);
  ASSERT_NE(b.Find(1, 103), nullptr);
  EXPECT_EQ(b.Find(1, 103)->name, "Dunn Property Management");
  ASSERT_NE(b.Find(3, 302), nullptr);
  ASSERT_NE(b.Find(4, 401), nullptr);
  // Each section of the index in order of the numbers.
  for (int t = 0; t <= 4; ++t) {
    double last = 0;
    for (const auto& [key, a] : b.ledgers[static_cast<size_t>(t)]) {
      EXPECT_GT(a.number, last);
      last = a.number;
    }
  }
  // One record each, and the new employee's earnings record for the one payroll item.
  EXPECT_EQ(static_cast<long>(Read("G-RULES1.L").size() / 91), records + 5);

  Done("account", {"rename", "customer", "103", "Dunn", "Properties"});
  EXPECT_EQ(ReadBooks(UseCompanyDirectory(dir_, code_)).Find(1, 103)->name, "Dunn Properties");
  for (const auto& [kind, number] : {std::pair{"payee", "401"}, {"employee", "302"}, {"customer", "103"}, {"account", "1003"}}) {
    Done("account", {"remove", kind, number});
  }
  EXPECT_EQ(static_cast<long>(Read("G-RULES1.L").size() / 91), records);
  EXPECT_EQ(Exported(), books);
  EXPECT_EQ(ReadBooks(UseCompanyDirectory(dir_, code_)).checkbooks.size(), 2u);
}

TEST_F(PeriodEnd, AnAccountChangeTheCompanyCannotTakeWritesNothing) {
  Book({{0x06, 850112, "121", {{6200, 0, 1250}, {1001, 0, -1250}}, ""}});
  const auto files = Files();
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"add", "account", "1001", "1", "Again"}, "account 1001 is in the ledger already, named \"Checking\""},
      {{"add", "customer", "104", "1", "A Name Of Twenty-Eight Letters"}, "name"},
      {{"add", "customer", "10000", "1", "Too Far"}, "whole numbers 1 to 9999"},
      {{"add", "payee", "401", "4", "6999", "0", "Nowhere"}, "the pre-set account 6999 is not in the general ledger"},
      {{"add", "ledger", "1", "1", "X"}, "\"ledger\" is no kind of account"},
      {{"remove", "account", "1001"}, "has a balance of 100.00"},
      {{"remove", "account", "6200"}, "is used by an entry of an open period's journal"},
      {{"remove", "account", "5900"}, "is named by the configuration (ConfigValue(9))"},
      {{"remove", "account", "4000"}, "is a cash register prompt's account"},
      {{"remove", "customer", "101"}, "has a balance of 25.00"},
      {{"remove", "vendor", "299"}, "vendor 299 is not in the ledger"},
      {{"rename", "account", "1001"}, "rename needs the account's number and its new name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
    const Outcome r = Tool("account", c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(Files(), files);
  }
}

// A ledger index full to the largest block takes no further account (the menu driver could not
// load the company), and takes one again once another has gone.
TEST_F(PeriodEnd, AnAccountTheLedgerIndexCannotHoldIsRefused) {
  std::string d =
      "company = FULL01\nname = Full Co\nposted through = 12/31/84\n[periods]\n01/01/85 01/31/85\n"
      "[configuration]\nreceivables control = 1200\n[accounts]\n1200 1 0 Receivables\n3000 3 0 Capital\n"
      "[customers]\n";
  for (int c = 1; c <= common::kLargestLedgerCapacity - 2; ++c) d += std::to_string(c) + " 1 0 Customer\n";
  Make(d);
  EXPECT_EQ(Status().SectionStart[7] - 1, common::kLargestLedgerCapacity);
  const auto files = Files();
  for (const std::vector<std::string>& args : {std::vector<std::string>{"add", "customer", "9000", "1", "One Too Many"},
                                               {"add", "account", "6950", "6", "Bad Debts"}}) {
    const Outcome r = Tool("account", args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("the ledger index would hold 8001 slots, more than the 8000 the menu driver can load; "
                         "remove accounts no longer used first"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Files(), files);
  }
  Done("account", {"remove", "customer", "7998"});
  Done("account", {"add", "account", "6950", "6", "Bad Debts"});
  EXPECT_EQ(Status().SectionStart[7] - 1, common::kLargestLedgerCapacity);
  EXPECT_NE(Balance(0, 6950), -1e300);
}

// A converted company's cash journals configured: the values set, each account checked.
TEST_F(PeriodEnd, ConfigureSetsWhatTheCashJournalsNeed) {
  const auto files = Files();
  for (const auto& [setting, says] : {std::pair{"checkbook-base=6200", "has no checkbook account after it"},
                                      {"cash-sales=6999", "the cash sales account 6999 is not in the general ledger"},
                                      {"print-checks=maybe", "print checks"},
                                      {"colour=blue", "unknown configuration setting \"colour\""}}) {
    const Outcome r = Tool("configure", {setting});
    EXPECT_EQ(r.status, 2) << setting;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    EXPECT_EQ(Files(), files);
  }
  Done("configure", {"checkbook-base=0", "cash-receipts-control=0"});
  Done("configure", {"checkbook-base=1000", "cash receipts control=1200", "print-checks=yes", "invoice-numbering=2"});
  const common::CompanyConfig k = common::ParseConfigText(Read("G-RULES1.CNF"));
  EXPECT_EQ(k.ConfigValue[common::config::kCheckbookBase], 1000);
  EXPECT_EQ(k.ConfigValue[common::config::kCashReceiptsControl], 1200);
  EXPECT_EQ(k.ConfigValue[common::config::kOptions], 256 + 2);
  EXPECT_EQ(k.ItemName, std::vector<std::string>{"Wages"});
}

}  // namespace
