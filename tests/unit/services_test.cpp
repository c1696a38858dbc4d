// The resident services, reached by displacement as the programs call them.
#include "platform/services.h"

#include <gtest/gtest.h>

#include "common/screen.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/printer.h"
#include "tests/harness/test_machine.h"

namespace {

using testing_support::TestMachine;

TEST(Services, ClearSetModeAndScroll) {
  TestMachine m;
  for (int r = 0; r < 25; ++r) common::PrintAt(r, 0, "row" + std::to_string(r));
  platform::Locate(3, 2);  // 1-based: row index 2, column index 1
  int16_t count = 1, attribute = 7;
  platform::CallService(platform::kServiceClearLines, {&count, &attribute});
  EXPECT_EQ(m.Row(1), "row1");
  EXPECT_EQ(m.Row(2), "r");
  EXPECT_EQ(m.Row(3), "r");
  EXPECT_EQ(m.Row(4), "row4");

  platform::CallService(platform::kServiceReportScroll);
  EXPECT_EQ(m.Row(0), "row1");   // rows 1-24 moved up by one
  EXPECT_EQ(m.Row(1), "r");
  EXPECT_EQ(m.Row(3), "row4");
  EXPECT_EQ(m.Row(22), "row23");
  EXPECT_EQ(m.Row(23), "");      // the last row of the window is blank
  EXPECT_EQ(m.Row(24), "row24"); // the message row stays

  int16_t mode = 1;
  platform::CallService(platform::kServiceSetVideoMode, {&mode});
  EXPECT_EQ(platform::ScreenColumns(), 40);
  EXPECT_EQ(m.Screen(), std::string(25, '\n'));  // setting a mode clears the screen
}

TEST(Services, PrintCharacterReportsThePrintersState) {
  TestMachine m;
  const std::string path = m.DriveDirectory('A') + "/lpt1.txt";
  platform::Printer(platform::PrinterPort::kParallel).Configure("file:" + path);
  platform::CallService(platform::kServiceBeginReport);
  int16_t status = -1;
  for (char c : std::string("OK\r\n")) {
    int16_t ch = c;
    platform::CallService(platform::kServicePrintCharacter, {&ch, &status});
    EXPECT_EQ(status, 0);
  }
  platform::CallService(platform::kServiceEndReport);
  EXPECT_EQ(m.ReadFile('A', "lpt1.txt"), "OK\r\n");

  platform::Printer(platform::PrinterPort::kParallel).Configure("");
  int16_t ch = 'X';
  platform::CallService(platform::kServicePrintCharacter, {&ch, &status});
  EXPECT_NE(status, 0);  // no printer: the service says it failed

  int16_t baud = 9600;
  platform::Printer(platform::PrinterPort::kSerial).Configure("");
  platform::CallService(platform::kServiceSerialStatus, {&baud, &status});
  EXPECT_NE(status, 0);
  platform::CallService(platform::kServiceEndReport);
}

TEST(Services, AnUnknownDisplacementIsAnError) {
  TestMachine m;
  try {
    platform::CallService(24);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kIllegalFunctionCall);
  }
}

}  // namespace
