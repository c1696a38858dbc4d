// A power cut at every instant of the conversion of a company in place (data on a fixed disk):
// whatever reached the disk, the next opening of the company leaves it wholly in the older
// version's files, as before, or wholly converted, and then checked clean.
#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "tests/harness/power_cut.h"
#include "tests/powercut/power_cut_report.h"
#include "tests/screen/conversion/xform_fixture.h"
#include "tools/check.h"

namespace xform_test {
namespace {

using testing_support::CheckPowerCuts;
using testing_support::PowerCutCase;
using testing_support::ReadDirectoryImage;

class ConversionPowerCut : public XformTest {};

TEST_F(ConversionPowerCut, TheConversionInPlace) {
  Arrange(kDataOnFixedDisk);
  const common::Company company{'C', "OLDCO1"};
  PowerCutCase c;
  c.directory = machine().DriveDirectory('C');
  c.before = ReadDirectoryImage(c.directory);
  Type("GO\r");
  Type("\r");
  platform::StartOperationLog();
  Run();
  platform::AbandonAll();
  c.log = platform::TakeOperationLog();
  c.after = ReadDirectoryImage(c.directory);
  ASSERT_TRUE(machine().FileExists('C', "G-OLDCO1.S2")) << "the company was not converted";
  // The older version's files have no check of their own here: the conversion's refusals are
  // theirs. Converted, the company tool's check must find nothing.
  c.check = [company, dir = c.directory] {
    if (ReadDirectoryImage(dir).count("G-OLDCO1.S2") == 0) return std::vector<std::string>{};
    return tools::CheckCompany(company);
  };
  ASSERT_EQ(c.check(), std::vector<std::string>{}) << "the converted books are not clean";
  // As the menu driver opens the company: the conversion is completed or undone, and a
  // converted company's status is read.
  c.recover = [company, dir = c.directory] {
    common::ForgetCompaniesTidied();
    common::CompleteConversion(company);
    if (ReadDirectoryImage(dir).count("G-OLDCO1.S2") == 0) return;
    power_cut::Recover(company);
  };
  power_cut::ExpectSound("conversion in place", CheckPowerCuts(c));
}

}  // namespace
}  // namespace xform_test
