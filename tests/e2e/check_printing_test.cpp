// Checks printed by an operator in the pseudo-terminal: two disbursements with invoice stubs
// on the rich demo company, the batch closed, a sample check, GO, and the answer that they came
// out right. The printer's file must hold the forms byte for byte, and the journal the batch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

namespace {

using testing_support::PtySession;

constexpr int kWait = 8000;  // ms for any one screen to appear

std::string B(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A 42-line form as the printer gets it (CR LF, no margin): the printed lines by number.
std::string Form(const std::map<int, std::string>& printed) {
  std::string bytes;
  for (int line = 1; line <= 42; ++line) {
    const auto it = printed.find(line);
    bytes += (it == printed.end() ? "" : it->second) + "\r\n";
  }
  return bytes;
}

const std::string kHeading = "       Invoice No.         Amount        Discount         Net Amt";
const std::string kDashes = B(24) + "----------      ----------      ----------";

class CheckPrinting : public ::testing::Test {
 protected:
  // The demo's reports go to the screen; `to_printer` sends them to the parallel printer.
  // `printer` replaces the harness's file printer.
  void Install(bool to_printer, const std::string& printer = "") {
    ASSERT_EQ(testing_support::InstallDemo(s, {"Q01NXT", "Q01HUB", "Q01TILL", "zaltool"}, "acmehw"), "");
    if (to_printer) ToPrinter();
    std::string config = s.DefaultConfig();
    if (!printer.empty()) {
      const size_t at = config.find("parallel printer = ");
      ASSERT_NE(at, std::string::npos);
      config.replace(at, config.find('\n', at) - at, "parallel printer = " + printer);
    }
    // A line on the screen waits 10 ms instead of the 100 ms of the usual count.
    s.WriteConfig(config + "delay calibration = 100\n");
    s.Start();
    ASSERT_TRUE(s.WaitForText("Enter Command Number or", kWait)) << s.ScreenText() << "\noutput:\n" << s.Output();
  }
  // The print destination, the second of the printer numbers after the report ID line of the
  // system configuration, becomes 2.
  void ToPrinter() {
    const std::string config = s.ProgramDirectory() + "/Q01SYCNF.ZAL";
    std::string text = testing_support::ReadWholeFile(config);
    const std::string screen = "ZAL G/A DEMONSTRATION\r\n 0 \r\n 0 \r\n";
    const size_t at = text.find(screen);
    ASSERT_NE(at, std::string::npos) << "the demo's system configuration changed its printer lines";
    text.replace(at, screen.size(), "ZAL G/A DEMONSTRATION\r\n 0 \r\n 2 \r\n");
    std::ofstream(config, std::ios::binary | std::ios::trunc) << text;
  }
  void See(const std::string& keys, const std::string& text) {
    s.Type(keys);
    ASSERT_TRUE(s.WaitForText(text, kWait)) << "after " << testing::PrintToString(keys) << ", waiting for \"" << text
                                            << "\":\n"
                                            << s.ScreenText();
  }
  testing_support::PlainRun Tool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {std::string(ZAL_BINARY_DIR) + "/bin/zaltool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing_support::RunWithoutTerminal(argv);
  }
  std::string Printout() { return testing_support::ReadWholeFile(s.ParallelPrinterPath()); }
  // ACMEHW, command 11.1, and two disbursements with stubs: check 1501 to Allied Fasteners
  // (its address from the file, two invoices, 1.00 discount), check 1502 to Bayside Lumber Yard
  // (no address on file: one is typed). On the screen, the caution comes first.
  void KeyTwoChecks(bool screen) {
    ASSERT_EQ(testing_support::SelectAcmehw(s, "022885"), "");
    See("11\r", "Option");
    See("1\r", "Option Queue: 1");
    See(PtySession::Escape(), "Command Queue: 11.1");
    See("1\r", screen ? "To continue,  press" : "verify that  the printer paper is");
    See("\r", "G/A - Cash Disbursements: (C) ACMEHW");
    ASSERT_TRUE(s.WaitForText("Entry No:", kWait)) << s.ScreenText();

    See("02\r20\r85\r", "Payee:");
    See("V201\r", "900 Industrial Pkwy");
    if (screen) {
      See("\r\r\r", "CAUTION: Computer Prints on Screen");
      See("\r", "Inv No.");
    } else {
      See("\r\r\r", "Inv No.");
    }
    See("A-1\r10000\r\r", "Total     $        100.00");
    See("A-2\r5000\r-100\r", "Total     $        150.00");
    See("\r", "Check Total $        149.00");
    See("\r\r\r", "OK? (Y/N)");
    See("Y\r", "Entry No:  2 of 2");

    See("20\r", "Payee:");
    See("V202\r", "Enter payee address, or enter '#' to");
    See("12 Harbor Road\rPortland, ME 04101\r\r", "Inv No.");
    See("B-7\r25000\r\r", "Total     $        250.00");
    See("\r", "Check Total $        250.00");
    See("\r\r\r", "OK? (Y/N)");
    See("Y\r", "Entry No:  3 of 3");
    See("21\r", "Payee:");  // the entry keys work from the name field on
  }
  void ExpectTheBatchBooked() {
    const auto show = Tool({"show", s.DriveDirectory('C'), "ACMEHW", "J2"});
    EXPECT_EQ(show.status, 0) << show.output;
    for (const char* seen : {"1501", "1502", "Allied Fasteners", "Bayside Lumber Yard", "02/20/85"})
      EXPECT_NE(show.output.find(seen), std::string::npos) << seen << "\n" << show.output;
    const auto check = Tool({"check", s.DriveDirectory('C'), "ACMEHW"});
    EXPECT_EQ(check.status, 0) << check.output;
  }

  PtySession s;
};

TEST_F(CheckPrinting, TwoChecksWithStubsSampleGoAndYes) {
  Install(true);
  KeyTwoChecks(false);

  See(PtySession::F(3), "Checks  to  be   printed :  2");
  See("Y\r", "If you have  lined up  the  printer");
  const std::string sample = Form({{30, B(46) + "MM/DD/YY" + B(9) + "$*****0.00"}});
  s.Type("\r");
  for (int i = 0; i < kWait / 20 && Printout().size() < sample.size(); ++i) ::usleep(20000);
  ASSERT_EQ(Printout(), sample);
  ASSERT_TRUE(s.WaitForText("If you have  lined up  the  printer", kWait)) << s.ScreenText();
  See("GO\r", "successfully? (Y/N)");
  EXPECT_NE(s.ScreenText().find("The check printing procedure has"), std::string::npos) << s.ScreenText();
  See("Y\r", "Check No: 1503");
  See("02\r20\r85\r", "Payee:");  // the new batch's date, up to the name field
  See(PtySession::Escape(), "Command Queue: Empty");

  const std::string allied = Form({
      {2, "Allied Fasteners" + B(12) + B(25) + " DATE       CHECK NO."},
      {3, B(52) + "02/20/85" + B(5) + " 1501 "},
      {5, kHeading},
      {6, B(7) + "A-1" + B(9) + "        100.00 " + " " + "           .00 " + " " + "        100.00 "},
      {7, B(7) + "A-2" + B(9) + "         50.00 " + " " + "          1.00-" + " " + "         49.00 "},
      {8, kDashes},
      {9, "       Total =" + B(5) + "        150.00 " + " " + "          1.00-" + " " + "        149.00 "},
      {24, B(65) + " 1501 "},
      {26, "*** One Hundred Forty Nine Dollars and no Cents ***"},
      {27, ""},
      {30, B(46) + "02/20/85" + B(4) + "$********149.00 "},
      {32, "  Allied Fasteners" + B(12)},
      {33, "  900 Industrial Pkwy" + B(9)},
      {34, "  Dayton, OH 45402" + B(12)},
      {35, "  " + B(28)},
  });
  const std::string bayside = Form({
      {2, "Bayside Lumber Yard" + B(9) + B(25) + " DATE       CHECK NO."},
      {3, B(52) + "02/20/85" + B(5) + " 1502 "},
      {5, kHeading},
      {6, B(7) + "B-7" + B(9) + "        250.00 " + " " + "           .00 " + " " + "        250.00 "},
      {7, kDashes},
      {8, "       Total =" + B(5) + "        250.00 " + " " + "           .00 " + " " + "        250.00 "},
      {24, B(65) + " 1502 "},
      {26, "*** Two Hundred Fifty Dollars and no Cents ***"},
      {27, ""},
      {30, B(46) + "02/20/85" + B(4) + "$********250.00 "},
      {32, "  Bayside Lumber Yard" + B(9)},
      {33, "  12 Harbor Road" + B(14)},
      {34, "  Portland, ME 04101" + B(10)},
      {35, "  " + B(28)},
  });
  EXPECT_EQ(Printout(), sample + allied + bayside);

  ExpectTheBatchBooked();
}

// A printer command that fails takes nothing: three "Printer Not Ready", the checks on the
// screen, and Y books the batch.
TEST_F(CheckPrinting, APrinterCommandThatFailsFallsBackToTheScreenAndYBooks) {
  Install(true, "pipe:false");
  KeyTwoChecks(false);
  See(PtySession::F(3), "Checks  to  be   printed :  2");
  See("Y\r", "If you have  lined up  the  printer");
  See("GO\r", "Printer Not Ready");
  ASSERT_TRUE(s.WaitForKeyWait(kWait)) << "the message waits for its key";
  // Each Enter ends a message; the next wait for a key is the next message, or the first
  // pause of the checks shown on the screen.
  int messages = 1;
  for (;;) {
    const uint64_t waits = s.KeyWaits();
    s.Type("\r");
    ASSERT_TRUE(s.WaitForKeyWait(kWait, waits)) << s.ScreenText();
    if (s.Row(24).find("Printer Not Ready") == std::string::npos) break;
    ASSERT_LT(++messages, 5) << s.ScreenText();
  }
  ASSERT_TRUE(s.WaitForText("successfully? (Y/N)", kWait)) << s.ScreenText();
  EXPECT_EQ(messages, 3);
  See("Y\r", "Check No: 1503");
  See("02\r20\r85\r", "Payee:");  // the new batch's date, up to the name field
  See(PtySession::Escape(), "Command Queue: Empty");
  ExpectTheBatchBooked();
}

// On the screen the checks scroll by; nothing is asked, and the batch is booked.
TEST_F(CheckPrinting, OnTheScreenNothingIsAskedAndTheBatchIsBooked) {
  Install(false);
  KeyTwoChecks(true);
  See(PtySession::F(3), "Checks  to  be   printed :  2");
  See("Y\r", "Check No: 1503");
  EXPECT_EQ(s.ScreenText().find("successfully? (Y/N)"), std::string::npos) << s.ScreenText();
  See("02\r20\r85\r", "Payee:");  // the new batch's date, up to the name field
  See(PtySession::Escape(), "Command Queue: Empty");
  EXPECT_EQ(Printout(), "");
  ExpectTheBatchBooked();
}

}  // namespace
