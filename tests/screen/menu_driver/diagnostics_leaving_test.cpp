// The diagnostics unlock and leaving the system.
#include "tests/screen/menu_driver/hub_fixture.h"

#include <cstring>

#include "common/screen.h"
#include "menu_driver/diagnostics_unlock.h"
#include "menu_driver/leaving.h"
#include "menu_driver/menu_bar.h"
#include "menu_driver/print_destination.h"
#include "menu_driver/schedules_screen.h"

namespace hub_test {
namespace {

using namespace common;
using namespace menu_driver;

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

// Writes the code straight into the simulated machine's private data. snprintf cuts a longer code
// to the buffer and always ends it with a zero byte. The tests call this before Start.
void SetAccessCode(const char* code) {
  auto& p = platform::Machine().Private();
  std::snprintf(p.diagnostics_code, sizeof p.diagnostics_code, "%s", code);
}

// The response depends on nothing but the two texts: the same pair gives the same code, and one
// second more gives another. A date that cannot be read gives an empty string instead of a code.
TEST(ResponseCode, TheDocumentedExample) {
  EXPECT_EQ(ResponseCode("03-15-1991", "10:30:05"), "705157");
  EXPECT_EQ(ResponseCode("12-31-1999", "23:59:59"), ResponseCode("12-31-1999", "23:59:59"));
  EXPECT_NE(ResponseCode("03-15-1991", "10:30:06"), "705157");
  EXPECT_EQ(ResponseCode("bad", "10:30:05"), "");
  platform::DateTime t{1991, 3, 15, 10, 30, 5};
  EXPECT_EQ(DateShown(t), "03-15-1991");
  EXPECT_EQ(TimeShown(t), "10:30:05");
}

class DiagnosticsTest : public HubTest {
 protected:
  int Printer() { return RunUntilStopped([&] { SelectPrinter(s_); }); }
};

// Row 18 shows the date once a code has been accepted, so a blank row there means that the unlock
// went no further. The second run ends back at the destination question, without a beep to tell
// that anything was refused.
TEST_F(DiagnosticsTest, WithoutAnAccessCodeTheUnlockStaysClosed) {
  SetAccessCode("");
  Start();
  const uint64_t beeps = Beeps();
  Type("0" + kEnter + kEnter);
  Printer();
  EXPECT_EQ(Row(18), "");
  EXPECT_EQ(Beeps(), beeps);
  Type("0" + kEnter + "47,81,06" + kEnter);
  Printer();
  EXPECT_EQ(Row(18), "");
  EXPECT_NE(Row(14).find("Enter option number or press"), std::string::npos);
}

TEST_F(DiagnosticsTest, AWrongAccessCodeReturnsWithoutAMessage) {
  SetAccessCode("47,81,06");
  Start();
  const uint64_t beeps = Beeps();
  // The entry differs from the code in its last digit alone. The refusal is silent, with neither
  // message nor beep.
  Type("0" + kEnter + "47,81,07" + kEnter);
  Printer();
  EXPECT_EQ(Row(18), "");
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(Beeps(), beeps);
}

// The machine's clock shows the date and time of the ResponseCode example, so 705157 is the
// matching response. The first run stops at the password prompt to check what is displayed there.
TEST_F(DiagnosticsTest, TheRightCodeAndResponseToggleDiagnostics) {
  SetAccessCode("47,81,06");
  Start();
  Type("0" + kEnter + "47,81,06" + kEnter);
  Printer();
  EXPECT_EQ(Row(18).substr(32), "Date: 03-15-1991");
  EXPECT_EQ(Row(19).substr(32), "Time: 10:30:05");
  EXPECT_EQ(Row(21).substr(24), "Enter Password or Press  ESC");

  Start();
  // A wrong response does not end the dialogue: 123456 is followed by the right one in the same
  // run. The x before the last Enter is typed on the page that waits for Enter.
  Type("0" + kEnter + "47,81,06" + kEnter + "123456" + kEnter + "705157" + kEnter + "x" + kEnter);
  EXPECT_EQ(Printer(), -2);
  EXPECT_EQ(area().Acct(acct::kDiagnostics), 1);
  EXPECT_NE(Row(7).find("You  have  unlocked  the  diagnostics features"), std::string::npos);
  EXPECT_NE(Row(10).find("help  of  a  ZAL  Technical  Support  Analyst."), std::string::npos);
  EXPECT_NE(Row(15).find("to continue,  press Enter"), std::string::npos);

  // Entering the code again with diagnostics on turns them off.
  s_.pull_down = 4;
  Type("0" + kEnter + "47,81,06" + kEnter + "705157" + kEnter + kEnter);
  EXPECT_EQ(Printer(), -2);
  EXPECT_EQ(area().Acct(acct::kDiagnostics), 0);
  EXPECT_EQ(s_.pull_down, 0);
}

TEST_F(DiagnosticsTest, EscapeAtTheResponseGoesBackToTheDestinationScreen) {
  SetAccessCode("47,81,06");
  Start();
  // The keys after Esc are meant for the destination screen: option 1 is accepted there, which
  // stores 0 and leaves diagnostics off.
  Type("0" + kEnter + "47,81,06" + kEnter);
  Type(kEsc);
  Type("1" + kEnter);
  EXPECT_EQ(Printer(), -2);
  EXPECT_EQ(area().Acct(acct::kDiagnostics), 0);
  EXPECT_EQ(area().Acct(acct::kPrintDestination), 0);
}

TEST_F(DiagnosticsTest, OptionScreensShowFreeMemoryInDiagnosticsMode) {
  area().SetAcct(acct::kDiagnostics, 1);
  Start();
  RunUntilStopped([&] { SchedulesScreen(s_); });
  EXPECT_EQ(Row(0).substr(72), " 320000");
  // There is no Start before the second run, so the screen has to read the flag from the shared
  // area each time it is drawn.
  area().SetAcct(acct::kDiagnostics, 0);
  RunUntilStopped([&] { SchedulesScreen(s_); });
  EXPECT_EQ(Row(0).substr(76), " 73");
}

// Esc and F2 are passed over without ending the question. A small y is returned as a capital, and
// Enter alone means N. The box bytes are code page 437 line characters: 0xC9 and 0xBA are double
// lines, 0xD9 a single-line corner.
TEST_F(HubTest, ExitQuestionTakesOnlyYNOrEnter) {
  Start();
  Type(kEsc);
  Type(TestMachine::F(2));
  Type("y" + kEnter);
  EXPECT_EQ(ExitQuestion(s_), 'Y');
  EXPECT_EQ(Row(19).substr(34, 13), "\xBA Exit G/A? Y");
  EXPECT_EQ(static_cast<uint8_t>(Row(18)[34]), 0xC9);
  EXPECT_EQ(static_cast<uint8_t>(Row(20)[48]), 0xD9);
  Type(kEnter);
  EXPECT_EQ(ExitQuestion(s_), 'N');
  EXPECT_TRUE(s_.clear_screen);
}

TEST_F(HubTest, LeavingWithTheTopMenuPresentHandsOver) {
  machine_->WriteFile('C', "Q99HOME.EXE", "program");
  area().SetAcct(acct::kPullDown, 2);
  Start();
  Type(kEsc);
  Type("Y" + kEnter);
  try {
    MainMenuLoop(s_);
    ADD_FAILURE() << "the driver did not hand over";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(HandOverOf(e), HandOver::kTopMenu);
    EXPECT_EQ(e.code, "Q99HOME.EXE");
  }
  EXPECT_EQ(area().Acct(acct::kPullDown), 0);
}

// The three runs follow the loop of this screen: the x is passed over and Esc stays in the system
// (-2), Enter without the file keeps the screen waiting (-1), and with the file present the result
// is the kind of the hand-over.
TEST_F(HubTest, WithoutTheTopMenuTheStartupDiskIsAskedFor) {
  Start();
  Type("x");
  Type(kEsc);
  EXPECT_EQ(RunUntilStopped([&] { LeaveSystem(s_); }), -2);  // Esc: stay
  EXPECT_EQ(Row(10).substr(24), "To exit the General Accounting system,");
  EXPECT_EQ(Row(11).substr(24), "replace  the  program  disk in drive C");
  EXPECT_EQ(Row(12).substr(24), "with the Startup disk.");
  EXPECT_EQ(Row(14).substr(28), "When ready, press Enter");
  EXPECT_EQ(Row(16).substr(34), " Otherwise");
  EXPECT_EQ(Row(18).substr(24), "to remain in this system, press  ESC");
  EXPECT_TRUE(s_.clear_screen);
  // Enter looks again; once the disk is there the driver hands over.
  Type(kEnter);
  EXPECT_EQ(RunUntilStopped([&] { LeaveSystem(s_); }), -1);
  machine_->WriteFile('C', "Q99HOME.EXE", "program");
  Type(kEnter);
  EXPECT_EQ(RunUntilStopped([&] { LeaveSystem(s_); }), HandOver::kTopMenu);
}

TEST_F(HubTest, EscapeOnAnOptionScreenReturnsToTheMenu) {
  Start();
  Type(kEsc);
  EXPECT_EQ(RunUntilStopped([&] { SchedulesScreen(s_); }), -2);
  EXPECT_TRUE(s_.overlay_shown);
}

}  // namespace
}  // namespace hub_test
