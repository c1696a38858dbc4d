// The record of checks printed and not booked: what it keeps of each checkbook, what booking
// takes away, and a file damaged outside the system.
#include "common/printed_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "company_fixture.h"

namespace {

using common::PrintedChecks;

const common::Company kCompany{'B', "ACMECO"};

class PrintedChecksRecord : public CompanyFiles {
 protected:
  std::vector<PrintedChecks> Blocks() { return common::ReadPrintedChecks(kCompany); }
};

TEST_F(PrintedChecksRecord, KeepsEachCheckbooksChecksUntilItsBatchIsBooked) {
  EXPECT_TRUE(Blocks().empty());
  common::RecordPrintedChecks(kCompany, {1, 1500, 1503, {1501, 1502, 1503}});
  common::RecordPrintedChecks(kCompany, {2, 700, 701, {701}});
  // Printed again, and more: one block, each number once, the last batch's numbers.
  common::RecordPrintedChecks(kCompany, {1, 1500, 1504, {1503, 1504}});
  const std::string file = Read("X-ACMECO.CHK");
  EXPECT_EQ(file.substr(0, file.find("END ")),
            "ZAL CHECKS\r\nCOMPANY ACMECO\r\n"
            "CHECKBOOK 1 BEFORE 1500 AFTER 1504\r\nCHECK 1501\r\nCHECK 1502\r\nCHECK 1503\r\nCHECK 1504\r\n"
            "CHECKBOOK 2 BEFORE 700 AFTER 701\r\nCHECK 701\r\n");
  auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].checkbook, 1);
  EXPECT_EQ(blocks[0].after, 1504);
  EXPECT_EQ(blocks[0].numbers, (std::vector<long long>{1501, 1502, 1503, 1504}));
  EXPECT_EQ(blocks[1].numbers, (std::vector<long long>{701}));

  common::ClearPrintedChecks(kCompany, 1);
  blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].checkbook, 2);
  common::ClearPrintedChecks(kCompany, 2);
  EXPECT_FALSE(Exists("X-ACMECO.CHK")) << "the file goes with its last block";
}

TEST_F(PrintedChecksRecord, ABlockTheStatusFileShowsBookedIsDropped) {
  common::RecordPrintedChecks(kCompany, {1, 1500, 1503, {1501, 1502, 1503}});
  common::RecordPrintedChecks(kCompany, {2, 700, 700, {700}});  // a batch that leaves the number as it was
  std::vector<double> last(10, 0);
  last[1] = 1500;
  last[2] = 700;
  EXPECT_EQ(common::DropBookedChecks(kCompany, last).size(), 2u) << "neither is booked";
  last[1] = 1503;  // the commit was made before the kill
  const auto left = common::DropBookedChecks(kCompany, last);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].checkbook, 2) << "unchanged numbers tell nothing: still told";
  EXPECT_EQ(Blocks().size(), 1u);
}

TEST_F(PrintedChecksRecord, AFileThatDoesNotReadWholeIsRemoved) {
  common::RecordPrintedChecks(kCompany, {1, 1500, 1501, {1501}});
  const std::string whole = Read("X-ACMECO.CHK");
  for (const std::string& damaged : {whole.substr(0, whole.size() - 3), whole.substr(0, 30) + "9" + whole.substr(31),
                                     std::string("ZAL CHECKS\r\nCOMPANY OTHER\r\nEND 1\r\n")}) {
    Write("X-ACMECO.CHK", damaged);
    EXPECT_TRUE(Blocks().empty());
    EXPECT_FALSE(Exists("X-ACMECO.CHK"));
  }
}

}  // namespace
