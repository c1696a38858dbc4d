// A power cut at every instant of the company tool's writing commands: post, close-period,
// open-period, configure and account. Whatever reached the disk, the next opening of the
// company leaves it as before the command or as after, and checked clean.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/company_lock.h"
#include "common/journal_file.h"
#include "common/status_files.h"
#include "tests/harness/power_cut.h"
#include "tests/harness/test_machine.h"
#include "tests/powercut/power_cut_report.h"
#include "tools/change_commands.h"
#include "tools/check.h"
#include "tools/company_directory.h"
#include "tools/company_writer.h"
#include "tools/description.h"

namespace {

using testing_support::CheckPowerCuts;
using testing_support::PowerCutCase;
using testing_support::ReadDirectoryImage;

// The books net to zero (100.00 + 30.00 - 20.00 - 110.00). The one customer's 30.00 equals the
// receivables control account 1200, and the one vendor's -20.00 equals payables control 2000. Keep
// these sums in step when changing a figure, since every command's result must pass the company
// tool's check.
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
    "[accounts]\n"
    "1000 1 0 Cash Accounts\n"
    "1001 1 100.00 Checking\n"
    "1200 1 30.00 Receivables\n"
    "2000 2 -20.00 Payables\n"
    "3000 3 -110.00 Capital\n"
    "4000 4 0 Sales\n"
    "6200 6 0 Rent\n"
    "[customers]\n"
    "101 1 30.00 Brown\n"
    "[vendors]\n"
    "201 2 -20.00 Allied\n";

class CompanyToolPowerCut : public ::testing::Test {
 protected:
  // The order matters: the directory comes from the machine, and the company is written through
  // the drive that UseCompanyDirectory returns for that directory and the code in the description.
  void SetUp() override {
    testing_support::TestMachineOptions o;
    o.company = "RULES1";
    machine_ = std::make_unique<testing_support::TestMachine>(o);
    dir_ = machine_->DriveDirectory('B');
    const tools::CompanyDescription d = tools::ParseDescription(kCompany);
    company_ = tools::UseCompanyDirectory(dir_, d.code);
    tools::WriteCompany(company_.drive, d);
  }
  // The open journal, the record of slots written and the company hold belong to the process and
  // not to the fixture, so they are dropped here, before the machine goes.
  void TearDown() override {
    common::CloseJournal();
    common::ClearJournalSlotsWritten();
    common::ReleaseCompany();
    machine_.reset();
  }
  // An entry in each open period, booked and committed as an entry program does.
  void Book() {
    // The hold spans the reads, both entries and the commit. The entries advance the counters in
    // s2, and they count only once CommitStatus has saved it.
    ASSERT_EQ(common::HoldCompany(company_), common::CompanyHold::kHeld);
    common::PrimaryStatus s = common::ReadStatus(company_);
    common::SecondaryStatus s2;
    ASSERT_EQ(common::ReadStatus2(company_, s2), 0);
    for (const float date : {850115.0f, 850215.0f}) {
      // The two lines cancel out, 1250 against -1250, and the first is linked to customer 101.
      const std::vector<common::DistributionLine> lines = {{1200, 101, 1250}, {4000, 0, -1250}};
      ASSERT_EQ(common::WriteJournalEntry(company_, s2, 6, date, "121", lines, "Sale"), 0);
    }
    common::CloseJournal();
    common::CommitStatus(company_, s, s2);
    common::ReleaseCompany();
  }
  // Takes args by value because the directory and company code are put in front: {"--end",
  // "03/31/85"} becomes {dir_, "RULES1", "--end", "03/31/85"}. The drive is left in the command's
  // finished state, so calls build on each other.
  void ExpectEveryPowerCutSound(const std::string& command, std::vector<std::string> args) {
    const std::string what = "zaltool " + command;
    PowerCutCase c;
    c.directory = dir_;
    c.before = ReadDirectoryImage(dir_);
    args.insert(args.begin(), {dir_, "RULES1"});
    // Logging brackets the command alone, so the log leads exactly from the before image to the
    // after image. It is taken before the status is asserted, so a failing command does not leave
    // it running.
    platform::StartOperationLog();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = tools::ChangeCommand(command, args);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    c.log = platform::TakeOperationLog();
    ASSERT_EQ(status, 0) << what << ": " << err;
    c.after = ReadDirectoryImage(dir_);
    // A command that changed nothing would pass each power cut without proving anything.
    ASSERT_NE(c.after, c.before) << what << " wrote nothing";
    // A local copy, so that the lambdas carry the company by value.
    const common::Company company = company_;
    c.check = [company] { return tools::CheckCompany(company); };
    ASSERT_EQ(c.check(), std::vector<std::string>{}) << what << ": the books after are not clean";
    // A failed hold or a failed status read is thrown, as recover has no result to return.
    c.recover = [company] {
      if (common::EnsureHeld(company) != common::CompanyHold::kHeld) throw std::runtime_error("the company is held");
      power_cut::Recover(company);
    };
    // The hold is given up first, and recover takes it again through EnsureHeld, as a newly
    // started program would.
    common::ReleaseCompany();
    power_cut::ExpectSound(what, CheckPowerCuts(c));
    // The next command starts from the drive as the command left it.
    testing_support::LayDirectoryImage(dir_, c.after);
  }

  std::unique_ptr<testing_support::TestMachine> machine_;
  common::Company company_;
  std::string dir_;
};

// The sequence is part of the test: post needs the entries from Book, close-period follows the
// posting, and open-period adds March after the two periods of the description. Account 6950 is
// not in the description, so adding it really writes.
TEST_F(CompanyToolPowerCut, EveryWritingCommand) {
  Book();
  ExpectEveryPowerCutSound("post", {});
  ExpectEveryPowerCutSound("close-period", {});
  ExpectEveryPowerCutSound("open-period", {"--end", "03/31/85"});
  ExpectEveryPowerCutSound("configure", {"print-checks=yes", "invoice-numbering=2"});
  ExpectEveryPowerCutSound("account", {"add", "account", "6950", "6", "Bad Debts"});
}

}  // namespace
