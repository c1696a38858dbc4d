// The machine as Q99HOME hands it to the dispatcher: area header, block table, system block,
// far address, BIOS mode and the platform's settings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/area.h"
#include "launcher/area_setup.h"
#include "launcher/machine_config.h"
#include "platform/console.h"
#include "platform/machine_image.h"
#include "platform/settings.h"

namespace {

namespace h = common::header;
namespace s = common::sysblock;

// Each test gets a fresh in-memory machine, attached before the body because SetUpMachine and
// platform::Machine() both work on whichever machine is attached. Detaching afterwards keeps one
// test's memory from reaching the next.
class AreaSetup : public ::testing::Test {
 protected:
  void SetUp() override { platform::AttachMachine(platform::MachineImage::InMemory()); }
  void TearDown() override { platform::DetachMachine(); }
};

TEST_F(AreaSetup, WritesHeaderBlockTableAndSystemBlock) {
  launcher::MachineConfig c = launcher::ParseMachineConfig(
      "drive A = /a diskette\n"
      "drive C = /c fixed\n"
      "program prefix = Q\n"
      "dos version = 3.30\n"
      "free memory = 28672\n"
      "enter key label = RETURN\n"
      "function key prefix = F\n"
      "delay calibration = 777\n"
      "machine value = 5\n",
      "m.cfg", "/");
  // The path given here differs on purpose from the name given to the parser: the check of
  // configuration_path below expects "/etc/m.cfg", so it must come from this argument and not from
  // the parsed configuration.
  launcher::SetUpMachine(c, "/etc/m.cfg");
  auto& m = platform::Machine();

  // The far address at 0000:04F0 points at the area.
  EXPECT_EQ(m.PeekWord(platform::kInterApplicationArea), 0);
  // A far address is stored with its offset first and its segment two bytes later. With offset 0
  // the area starts exactly on its segment.
  EXPECT_EQ(m.PeekWord(platform::kInterApplicationArea + 2), common::kAreaSegment);
  common::Area a = common::Area::Locate();
  EXPECT_TRUE(a.SignatureValid());
  EXPECT_EQ(a.Word(h::kServiceOffset), common::kAreaServiceTable);
  EXPECT_EQ(a.Word(h::kBlockTableOffset), common::kAreaBlockTable);
  EXPECT_EQ(a.Byte(h::kRequestCode), 0);
  EXPECT_EQ(a.Word(h::kDelayCount), 777);
  EXPECT_EQ(a.Byte(h::kFunctionKeyPrefixLength), 1);
  EXPECT_EQ(a.Byte(h::kFunctionKeyPrefix), 'F');
  EXPECT_EQ(a.Word(h::kFreeParagraphs), 28672);
  // The printer layout: ten items, every kind once.
  bool kind_seen[11] = {};
  // Each item is two bytes, kind then row, hence the step of 2 * i. Ten items with kinds from 1 to
  // 10 and no repeat must cover every kind.
  for (int i = 0; i < 10; ++i) {
    const int kind = a.Byte(h::kPrinterLayout + 2 * i);
    const int row = a.Byte(h::kPrinterLayout + 2 * i + 1);
    // This has to be an assertion that stops the test, because kind is the index into kind_seen on
    // the next lines. The array has 11 slots so that kind 10 fits; slot 0 stays unused.
    ASSERT_TRUE(kind >= 1 && kind <= 10) << i;
    EXPECT_FALSE(kind_seen[kind]);
    kind_seen[kind] = true;
    EXPECT_TRUE(row >= 3 && row <= 22) << "row " << row;
  }

  // One block: the system block, ending where the block table's room begins.
  EXPECT_EQ(a.BlockCount(), 1);
  // Blocks are stacked downwards from a fixed end, so the first one starts its own size below that
  // end.
  EXPECT_EQ(a.BlockStart(1), common::kAreaFirstBlockEnd - s::kSize);
  EXPECT_EQ(a.Word(common::kAreaBlockTable - 2), a.BlockStart(1));
  // The hand-over arithmetic counts bytes: byte 0 is the system block's size.
  EXPECT_EQ(a.Sys(s::kHandOverValue), s::kSize);
  EXPECT_EQ(a.Sys(s::kMachineValue), 5);
  EXPECT_EQ(a.Sys(s::kProgramDrive), 'C');
  EXPECT_EQ(a.Sys(s::kProgramPrefix), 'Q');
  // The configuration names no colours, screen or message row, so from here to the message row the
  // values are the parser's defaults carried into the system block.
  EXPECT_EQ(a.Sys(s::kNormalColour), 7);
  EXPECT_EQ(a.Sys(s::kHeadingColour), 15);
  EXPECT_EQ(a.Sys(s::kDataColour), 14);
  EXPECT_EQ(a.Sys(s::kBackgroundColour), 1);
  EXPECT_EQ(a.Sys(s::kInverseColour), 7);
  EXPECT_EQ(a.Sys(s::kScreenWidth), 80);
  EXPECT_EQ(a.Sys(s::kVideoMode), 3);
  // The version text "3.30" is stored as two numbers, 3 and 30.
  EXPECT_EQ(a.Sys(s::kDosMajor), 3);
  EXPECT_EQ(a.Sys(s::kDosMinor), 30);
  // The table has one byte per drive letter from A: 1 for a diskette, 2 for a fixed disk, and 0
  // for B, which was not configured.
  EXPECT_EQ(a.Sys(s::kDriveTable + 0), 1);
  EXPECT_EQ(a.Sys(s::kDriveTable + 1), 0);
  EXPECT_EQ(a.Sys(s::kDriveTable + 2), 2);
  EXPECT_EQ(a.Sys(s::kMessageRow), 24);
  EXPECT_EQ(a.Sys(s::kExtendedPrefix), 0);
  EXPECT_EQ(a.Sys(s::kFunctionKeyBase), 58);
  EXPECT_EQ(a.CountedText(a.BlockStart(1) + s::kEnterLabelLength, a.BlockStart(1) + s::kEnterLabel), "RETURN");
  EXPECT_EQ(a.Sys(s::kEightColours), 0);
  EXPECT_EQ(a.Sys(s::kSystemStarted), 0);

  // The dispatcher's first push lands directly below the system block.
  a.PushBlock(10);
  EXPECT_EQ(a.BlockStart(2), a.BlockStart(1) - 10);

  // The platform's own settings.
  const auto& p = m.Private();
  EXPECT_EQ(p.drives[0].type, 1);
  EXPECT_STREQ(p.drives[0].directory, "/a");
  EXPECT_STREQ(p.drives[2].directory, "/c");
  EXPECT_EQ(p.program_drive, 'C');
  EXPECT_EQ(p.program_prefix, 'Q');
  EXPECT_STREQ(p.diagnostics_code, "");
  EXPECT_EQ(p.years_1900s_only, 0);
  EXPECT_FALSE(platform::YearsOf1900sOnly());
  EXPECT_STREQ(p.configuration_path, "/etc/m.cfg");
  EXPECT_EQ(platform::VideoMode(), 3);
  EXPECT_FALSE(platform::MonochromeAdapter());
}

TEST_F(AreaSetup, TheYearsOf1900sOnlyReachThePrograms) {
  launcher::MachineConfig c = launcher::ParseMachineConfig("drive C = /c\ntwo-digit years = 1978-1999\n", "m.cfg", "/");
  launcher::SetUpMachine(c, "m.cfg");
  EXPECT_TRUE(platform::YearsOf1900sOnly());
}

TEST_F(AreaSetup, AMonochromeMachineGetsTheMonochromeAdapter) {
  launcher::MachineConfig c = launcher::ParseMachineConfig("drive C = /c\nvideo mode = 7\n", "m.cfg", "/");
  launcher::SetUpMachine(c, "m.cfg");
  EXPECT_TRUE(platform::MonochromeAdapter());
  EXPECT_EQ(platform::VideoMode(), 7);
  // 0x3B4 is the CRT controller port of a monochrome adapter; colour adapters use 0x3D4. Programs
  // may look at the port, the BIOS mode or the system block, so all three must agree.
  EXPECT_EQ(platform::Machine().PeekWord(platform::kCrtBasePort), 0x3B4);
  EXPECT_EQ(common::Area::Locate().Sys(s::kVideoMode), 7);
}

}  // namespace
