// Driver start-up: what the driver takes from the communication area and what it writes back.
#include "tests/screen/menu_driver/hub_fixture.h"

#include "common/screen.h"
#include "menu_driver/screen_printer_file.h"

namespace hub_test {
namespace {

using namespace common;

// Make() fixes the clock at 15 March 1991, which is where the expected date comes from.
TEST_F(HubTest, UnsetTodayTakesTheSystemDateAndStoresIt) {
  Start();
  EXPECT_EQ(s_.today, "03/15/91");
  EXPECT_EQ(area().AcctText(acct::kTodayDate, 8), "03/15/91");
}

// A date already in the area wins over the system clock, and the as-of date is taken over with it.
TEST_F(HubTest, TodayAlreadySetIsKept) {
  area().SetAcctText(acct::kTodayDate, "12/31/89", 8);
  area().SetAcctText(acct::kAsOfDate, "11/30/89", 8);
  Start();
  EXPECT_EQ(s_.today, "12/31/89");
  EXPECT_EQ(s_.as_of, "11/30/89");
  EXPECT_EQ(area().AcctText(acct::kTodayDate, 8), "12/31/89");
}

TEST_F(HubTest, QueueAndIndexStateAreClearedAtEveryStart) {
  // 7 stands for whatever an earlier program left there; each byte from the current command up to
  // offset 104 has to come back as zero.
  for (int i = acct::kCurrentCommand; i < 105; ++i) area().SetAcct(i, 7);
  area().SetAcct(acct::kIndexState, 1);
  Start();
  for (int i = acct::kCurrentCommand; i < 105; ++i) EXPECT_EQ(area().Acct(i), 0) << "offset " << i;
  EXPECT_EQ(area().Acct(acct::kIndexState), 0);
  EXPECT_EQ(s_.queue.count, 0);
}

// The first three values are put into the area; the three want values are expected afterwards both
// in HubState and in the area.
struct Stored {
  int destination, printer_type, pull_down;
  int want_destination, want_printer_type, want_pull_down;
};

// Destinations 0, 2, 3 and 4 are kept and others become 0. Printer types 0, 2 and 3 are kept and
// others become 2. Pull-downs 0 to 4 are kept, and 5 or 200 becomes 0. The last case therefore
// turns 5, 9, 200 into 0, 2, 0.
TEST_F(HubTest, OutOfRangeSettingsAreResetAndWrittenBack) {
  const Stored cases[] = {
      {0, 2, 0, 0, 2, 0}, {1, 1, 1, 0, 2, 1}, {2, 3, 3, 2, 3, 3}, {3, 4, 4, 3, 2, 4},
      {4, 0, 5, 4, 0, 0}, {5, 9, 200, 0, 2, 0},
  };
  for (const Stored& c : cases) {
    area().SetAcct(acct::kPrintDestination, static_cast<uint8_t>(c.destination));
    area().SetAcct(acct::kPrinterType, static_cast<uint8_t>(c.printer_type));
    area().SetAcct(acct::kPullDown, static_cast<uint8_t>(c.pull_down));
    Start();
    EXPECT_EQ(s_.print_destination, c.want_destination) << c.destination;
    EXPECT_EQ(area().Acct(acct::kPrintDestination), c.want_destination) << c.destination;
    EXPECT_EQ(s_.printer_type, c.want_printer_type) << c.printer_type;
    EXPECT_EQ(area().Acct(acct::kPrinterType), c.want_printer_type) << c.printer_type;
    EXPECT_EQ(s_.pull_down, c.want_pull_down) << c.pull_down;
    EXPECT_EQ(area().Acct(acct::kPullDown), c.want_pull_down) << c.pull_down;
  }
}

TEST_F(HubTest, EnteredPasswordIsDecodedFromTheArea) {
  area().SetAcctText(acct::kPassword, EncodePassword("SECRET"), 6);
  Start();
  EXPECT_EQ(s_.entered_password, "SECRET");
  // Only HubState receives the plain password; the area still has the encoded one after start-up.
  EXPECT_NE(area().AcctText(acct::kPassword, 6), "SECRET");
}

TEST_F(HubTest, StoredScreenConfigurationIsAppliedSilently) {
  // After the leading 7 come the normal, heading, data, background and inverse colours, the width
  // and the mode choice. The values differ from the defaults, so a value that was not applied
  // shows up.
  machine_->WriteFile('C', "Q99CPCNF.ZAL", " 7 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n 6 \r\n 40 \r\n 2 \r\n 0 \r\n 0 \r\n");
  Start();
  EXPECT_EQ(area().Sys(sysblock::kNormalColour), 2);
  EXPECT_EQ(area().Sys(sysblock::kHeadingColour), 3);
  EXPECT_EQ(area().Sys(sysblock::kDataColour), 4);
  EXPECT_EQ(area().Sys(sysblock::kBackgroundColour), 0);
  EXPECT_EQ(area().Sys(sysblock::kInverseColour), 6);
  EXPECT_EQ(area().Sys(sysblock::kScreenWidth), 40);
  EXPECT_EQ(area().Sys(sysblock::kVideoMode), 0);  // 40 columns, black and white
  // The settings must agree in four places: the system block, the accounting block, the video mode
  // of the machine and the Screen() structure, where half of 40 columns is 20.
  EXPECT_EQ(area().Acct(acct::kVideoMode), 0);
  EXPECT_EQ(area().Acct(acct::kScreenWidth), 40);
  EXPECT_EQ(area().Acct(acct::kColours + 1), 3);
  EXPECT_EQ(platform::VideoMode(), 0);
  EXPECT_EQ(Screen().ScreenWidth, 40);
  EXPECT_EQ(Screen().HalfWidth, 20);
  EXPECT_EQ(Beeps(), 0u);
}

TEST_F(HubTest, NoScreenPartOrAMonochromeAdapterLeavesTheScreenAlone) {
  // A leading 0 means that the file has no screen part, so the colours and the mode stay as they
  // were.
  machine_->WriteFile('C', "Q99CPCNF.ZAL", " 0 \r\n 0 \r\n 0 \r\n");
  Start();
  EXPECT_EQ(area().Sys(sysblock::kNormalColour), 7);
  EXPECT_EQ(area().Sys(sysblock::kVideoMode), 3);

  // The file is the one applied in the test above; on a monochrome adapter it must change nothing.
  // It is written again because Make() builds a new machine.
  Make({.video_mode = 7});
  machine_->WriteFile('C', "Q99CPCNF.ZAL", " 7 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n 6 \r\n 40 \r\n 2 \r\n 0 \r\n 0 \r\n");
  Start();
  EXPECT_EQ(area().Sys(sysblock::kNormalColour), 7);
  EXPECT_EQ(area().Sys(sysblock::kScreenWidth), 80);
}

// A screen part with a value the editor could not have saved is no screen configuration: the
// screen keeps its colours (not black on black) and nothing is said.
TEST_F(HubTest, AStoredScreenPartWithABadValueIsNotApplied) {
  // Each entry spoils a single value and leaves the others valid, so a failure points to the one
  // range check that let it through.
  const char* bad_parts[] = {
      " 7 \r\nzz\r\n 3 \r\n 4 \r\n 0 \r\n 6 \r\n 80 \r\n 1 \r\n",  // not a number
      " 7 \r\n 2x \r\n 3 \r\n 4 \r\n 0 \r\n 6 \r\n 80 \r\n 1 \r\n",
      " 7 \r\n 2 \r\n 8 \r\n 4 \r\n 0 \r\n 6 \r\n 80 \r\n 1 \r\n",   // colour 8
      " 7 \r\n 2 \r\n 3 \r\n 16 \r\n 0 \r\n 6 \r\n 80 \r\n 1 \r\n",  // above 15
      " 7 \r\n 2 \r\n 3 \r\n 4 \r\n 8 \r\n 6 \r\n 80 \r\n 1 \r\n",   // background above 7
      " 7 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n 0 \r\n 80 \r\n 1 \r\n",   // inverse 0
      " 7 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n 6 \r\n 60 \r\n 1 \r\n",   // width
      " 7 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n 6 \r\n 80 \r\n 3 \r\n",   // mode choice
  };
  for (const char* part : bad_parts) {
    // The two values added here complete the file, so that only the spoiled screen part can be the
    // reason for refusing it.
    machine_->WriteFile('C', "Q99CPCNF.ZAL", std::string(part) + " 0 \r\n 0 \r\n");
    Start();
    EXPECT_EQ(area().Sys(sysblock::kNormalColour), 7) << part;
    // The whole part is refused, not just the bad value: the entries with a valid normal colour 2
    // or background 0 still leave 7 and 1 in place.
    EXPECT_EQ(area().Sys(sysblock::kBackgroundColour), 1) << part;
    EXPECT_EQ(area().Sys(sysblock::kScreenWidth), 80) << part;
    EXPECT_EQ(area().Sys(sysblock::kVideoMode), 3) << part;
    EXPECT_EQ(Beeps(), 0u) << part;
  }
  // On an eight-colour display 9 is no colour either.
  area().SetSys(sysblock::kEightColours, 1);
  // Only the heading colour, 9, is out of range here, and the heading keeps its 15.
  machine_->WriteFile('C', "Q99CPCNF.ZAL", " 7 \r\n 2 \r\n 9 \r\n 4 \r\n 0 \r\n 6 \r\n 80 \r\n 1 \r\n 0 \r\n 0 \r\n");
  Start();
  EXPECT_EQ(area().Sys(sysblock::kHeadingColour), 15);
}

}  // namespace
}  // namespace hub_test
