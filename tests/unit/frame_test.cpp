// The communication area, start-up validation and the error-log entry.
#include <gtest/gtest.h>

#include "common/area.h"
#include "common/diagnostics_log.h"
#include "common/frame.h"
#include "common/routine.h"
#include "platform/clock.h"
#include "platform/machine_image.h"
#include "tests/harness/test_machine.h"

namespace {

using common::Area;
using testing_support::TestMachine;
using testing_support::TestMachineOptions;

// 9600 is 0x2580, so byte 33 holds 0x80 (128) and byte 34 holds 0x25 (37): 37 * 256 + 128 = 9600.
// Reading the word back at 33 gives the whole value again.
TEST(Area, WordsAreLowByteFirst) {
  TestMachine machine;
  Area a = machine.area();
  a.SetAcctWord(common::acct::kBaudRate, 9600);
  EXPECT_EQ(a.Acct(33), 0x80);
  EXPECT_EQ(a.Acct(34), 0x25);
  EXPECT_EQ(a.AcctWord(33), 9600);
}

// Each push puts the new block's start below the last one by the size pushed. Sizes 10, 263 and
// 4004 give starts at b1 - 10, b1 - 273 and b1 - 4277. The machine is made without an accounting
// block so that the count begins at 1 and all the later blocks are the test's own.
TEST(Area, BlocksArePushedDownwardAndPopped) {
  TestMachineOptions o;
  o.accounting_block = false;
  TestMachine machine(o);
  Area a = machine.area();
  ASSERT_EQ(a.BlockCount(), 1);
  const uint16_t b1 = a.BlockStart(1);
  a.PushBlock(10);
  a.PushBlock(263);
  a.PushBlock(4 * 1000 + 4);
  EXPECT_EQ(a.BlockCount(), 4);
  EXPECT_EQ(a.BlockStart(2), b1 - 10);
  EXPECT_EQ(a.BlockStart(3), b1 - 10 - 263);
  EXPECT_EQ(a.BlockStart(4), b1 - 10 - 263 - 4004);
  // Each entry k is the word at B - 2k.
  const uint16_t table = a.TableOffset();
  // Here k is 3, so the word at B - 6 is the start of the third block, b1 - 10 - 263.
  EXPECT_EQ(a.Word(table - 6), b1 - 273);
  // Popping takes the newest block first. With three blocks left the 263-byte one is still there
  // and counts as the accounting block; the next pop leaves two, and the answer turns to false.
  a.PopBlock();
  EXPECT_EQ(a.BlockCount(), 3);
  EXPECT_TRUE(a.HasAccountingBlock());
  a.PopBlock();
  EXPECT_FALSE(a.HasAccountingBlock());
}

// A new machine for each position keeps exactly one of the three bytes wrong at a time. The cast
// lets 255 wrap to 0, which still differs from the byte before.
TEST(StartProgram, AnyWrongSignatureByteEndsTheProgram) {
  for (int position = 0; position < 3; ++position) {
    TestMachine machine;
    Area a = machine.area();
    a.SetByte(position, static_cast<uint8_t>(a.Byte(position) + 1));
    EXPECT_FALSE(common::StartProgram(common::kGeneralJournal)) << position;
    // The conversion program skips the signature test.
    EXPECT_TRUE(common::StartProgram(common::kConversion)) << position;
  }
}

// The label is the command between blanks, with a point and the option only when the option is not
// zero: 32 and 3 give " 32.3 ", 11 and 0 give " 11 ". One machine serves the three cases, so each
// StartProgram has to read the command anew.
TEST(StartProgram, ReadsTheCurrentCommandAndCompany) {
  TestMachine machine;
  struct Case {
    int command, option;
    const char* label;
  } cases[] = {{32, 3, " 32.3 "}, {11, 0, " 11 "}, {72, 11, " 72.11 "}};
  for (const auto& c : cases) {
    machine.SetCurrentCommand(0x10, c.command, c.option);
    ASSERT_TRUE(common::StartProgram(common::kGeneralJournal));
    EXPECT_EQ(common::Frame().CommandLabel, c.label);
    EXPECT_EQ(common::Frame().CurrentCommand, c.command);
    EXPECT_EQ(common::Frame().CurrentFlags, 0x10);
  }
  // These values come from the machine's default options. The company code keeps its padding to
  // six characters, inside file names too.
  EXPECT_EQ(common::Frame().ProgramPrefix, "C:Q");
  EXPECT_EQ(common::Frame().company, (common::Company{'B', "ACME  "}));
  EXPECT_EQ(common::Frame().company.Status(), "B:G-ACME  .S");
}

// A missing accounting block is no failure: StartProgram still returns true, and the label is left
// empty.
TEST(StartProgram, WithoutAccountingBlockThereIsNoCommand) {
  TestMachineOptions o;
  o.accounting_block = false;
  TestMachine machine(o);
  ASSERT_TRUE(common::StartProgram(common::kDispatcher));
  EXPECT_EQ(common::Frame().CommandLabel, "");
  EXPECT_FALSE(common::Frame().HasAccountingBlock);
}

// The numbers and the command label end in a blank before the line end, while the plain strings do
// not. The label " 11 " brings its own blanks, so it follows the colon directly.
TEST(ErrorLog, EntryIsElevenLinesByteForByte) {
  common::ErrorLogFacts x;
  x.error_number = 53;
  x.error_line = 6731;
  x.routine = "6731 Open .L";
  x.command_label = " 11 ";
  x.program_number = 104;
  x.system_number = "01";
  x.version = "2.10A";
  x.mfg_date = "03/15/85";
  x.dos_major = 3;
  x.dos_minor = 30;
  x.today = "03/31/85";
  EXPECT_EQ(common::ErrorLogEntry(x),
            "Error #     : 53 \r\n"
            "Error Line  : 6731 \r\n"
            "Routine     : 6731 Open .L\r\n"
            "Command #   : 11 \r\n"
            "Program #   : 104 \r\n"
            "System #    : 01\r\n"
            "Version #   : 2.10A\r\n"
            "Mfg. Date   : 03/15/85\r\n"
            "DOS Version : 3.30\r\n"
            "Today's Date: 03/31/85\r\n"
            "------------------------\r\n");
  // The minor version takes two places filled with a blank, so 1 prints as "3. 1" where 30 printed
  // as "3.30". An empty version keeps its line.
  x.dos_minor = 1;
  x.version.clear();
  const std::string entry = common::ErrorLogEntry(x);
  EXPECT_NE(entry.find("DOS Version : 3. 1\r\n"), std::string::npos);
  EXPECT_NE(entry.find("Version #   : \r\n"), std::string::npos);
}

// The diagnostics log takes what the error log's entry has no line for: one stamped line per
// call, appended, whatever the text holds.
TEST(DiagnosticsLog, AppendsOneStampedLinePerCall) {
  // The clock is fixed so that the stamps can be compared byte for byte. The carriage return and
  // the line feed inside the first text each become a blank, which is why two blanks stand before
  // "does" and the entry stays on one line.
  TestMachineOptions o;
  o.company = "ACMECO";
  TestMachine machine(o);
  platform::Machine().Private().fixed_clock = *platform::ParseClockSetting("1985-03-31 14:05:09");
  ASSERT_TRUE(common::StartProgram(common::kDispatcher));
  EXPECT_EQ(common::DiagnosticsLogFile("B:", "ACME"), "B:X-ACME.DIA");
  ASSERT_TRUE(common::AppendDiagnostics(common::Frame().company, "number 4 of C:Q01SYCNF.ZAL\r\ndoes not fit"));
  ASSERT_TRUE(common::AppendDiagnostics(common::Frame().company, "second"));
  EXPECT_EQ(machine.ReadFile('B', "X-ACMECO.DIA"),
            "1985-03-31 14:05:09 number 4 of C:Q01SYCNF.ZAL  does not fit\r\n"
            "1985-03-31 14:05:09 second\r\n");
  // A drive that is not there: no log, no error.
  EXPECT_FALSE(common::AppendDiagnosticsLine("Q:X-ACMECO.DIA", "lost"));
}

// A line number carried by the error wins over the routine's: 120 is reported although the routine
// starts with 6901. Without one, the number leading the routine's name is used, and a name without
// a number gives 0.
TEST(ErrorLine, ComesFromTheErrorOrTheRoutineNumber) {
  common::SetRoutine("6901 Read .S");
  EXPECT_EQ(common::ErrorLineOf(platform::Error(62)), 6901);
  EXPECT_EQ(common::ErrorLineOf(platform::Error(62, "", 120)), 120);
  common::SetRoutine("Input");
  EXPECT_EQ(common::ErrorLineOf(platform::Error(5)), 0);
}

}  // namespace
