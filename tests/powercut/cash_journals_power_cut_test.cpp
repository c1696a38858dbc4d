// A power cut at every instant of the cash journals' batch close, with the checks printed
// first: whatever reached the disk, the next program's opening leaves the books as they were
// before or as they are after, and the company tool's check finds nothing wrong.
#include <gtest/gtest.h>

#include "common/report_output.h"
#include "platform/printer.h"
#include "tests/harness/power_cut.h"
#include "tests/powercut/power_cut_report.h"
#include "tests/screen/cash_journals/till_fixture.h"
#include "tools/check.h"

namespace till_test {
namespace {

using testing_support::CheckPowerCuts;
using testing_support::PowerCutCase;
using testing_support::ReadDirectoryImage;

// A check to Paper Supply for its invoice A1 of 100.00: the address kept, one stub, the
// distribution preset from it, OK.
const std::string kOneCheck = Keys({"01", kEnter, "15", kEnter, "85", kEnter, "V1234", kEnter, kEnter, kEnter, kEnter,
                                    "A1", kEnter, "10000", kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, "Y", kEnter});

class CashJournalsPowerCut : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    CompanySetup c;
    c.check_printing = true;
    c.purchase_discount = 4900;
    WriteCompany(c);
    // The company's index file, as the menu driver saves it, so that the company is whole.
    common::NewIndex index;
    int record = 0;
    for (const Account& a : Chart()) common::InsertInNewIndex(index, a.type, a.number, ++record);
    Write("G-ACMECO.X", common::IndexImage(index.Slots()));
    printout_ = machine().DriveDirectory('A') + "/lpt1.txt";
    platform::Printer(platform::PrinterPort::kParallel).Configure("file:" + printout_);
    common::Area a = machine().area();
    a.SetAcct(common::acct::kPrintDestination, common::report::kParallelPrinter);
  }
  void TearDown() override {
    platform::Printer(platform::PrinterPort::kParallel).Configure("");
    TillTest::TearDown();
  }
  std::string printout_;
};

// The close with its check-run record: the record of the checks printed is written whole before
// the check prints and goes with the commit that books them.
TEST_F(CashJournalsPowerCut, TheBatchCloseWithItsCheckPrinted) {
  const common::Company company{'B', "ACMECO"};
  PowerCutCase c;
  c.directory = machine().DriveDirectory('B');
  c.check = [company] { return tools::CheckCompany(company); };
  ASSERT_EQ(c.check(), std::vector<std::string>{}) << "the books before are not clean";
  c.before = ReadDirectoryImage(c.directory);
  // The next entry's day, up to its name field, where F3 closes the batch.
  Type(kOneCheck + Keys({"15", kEnter, F(3), "Y", kEnter, "GO", kEnter, "Y", kEnter}));
  platform::StartOperationLog();
  Run(11, 1);
  ForgetOpenFiles();
  c.log = platform::TakeOperationLog();
  c.after = ReadDirectoryImage(c.directory);
  ASSERT_EQ(Journal().size(), 1u) << "the batch was not booked";
  ASSERT_EQ(c.check(), std::vector<std::string>{}) << "the books after are not clean";
  c.recover = [company] { power_cut::Recover(company); };
  // The record of the checks printed before their batch was booked is there from the printing
  // to the commit, and a record the commit's crash left is known as booked by its numbers and
  // dropped when the checks are next printed: it may stand beside either state of the books,
  // but only whole, as the close wrote it.
  std::string record;
  for (const platform::Operation& op : c.log) {
    if (op.kind != platform::OperationKind::kWrite || op.path.find("/.X-ACMECO.CHK.zal-") == std::string::npos) continue;
    if (record.size() < op.offset + op.bytes.size()) record.resize(static_cast<size_t>(op.offset) + op.bytes.size());
    record.replace(static_cast<size_t>(op.offset), op.bytes.size(), op.bytes);
  }
  ASSERT_NE(record.find("CHECK 1235"), std::string::npos) << "the close recorded no printed check:\n" << record;
  c.normalise = [record](const testing_support::DirectoryImage& files) {
    testing_support::DirectoryImage kept = testing_support::NormalisedDrive(files);
    if (const auto it = kept.find("X-ACMECO.CHK"); it != kept.end() && it->second == record) kept.erase(it);
    return kept;
  };
  power_cut::ExpectSound("cash batch close with check printing", CheckPowerCuts(c));
}

}  // namespace
}  // namespace till_test
