// Report output: building lines, every destination's bytes, paging, the operator's keys, the
// screen pacing and the output errors with their fall-back to the screen.
#include "common/report_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/area.h"
#include "common/input.h"
#include "common/print_line.h"
#include "common/screen.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/faults.h"
#include "platform/machine_image.h"
#include "platform/printer.h"
#include "tests/harness/file_size_limit.h"
#include "tests/harness/printer_waits.h"
#include "tests/unit/company_fixture.h"

namespace {

namespace report = common::report;
using common::acct::kPrintDestination;
using testing_support::TestMachine;

// Columns count from 1. Placing at a column first cuts or pads the line to the characters before
// it, so "X" at 3 on "ABCDEF" keeps "AB" and loses the rest. Ending at a column does the same with
// the start worked out from the text's length.
TEST(PrintLineBuilding, PlacesTextsAtAndEndingAtColumns) {
  struct Case {
    std::string line;
    bool ending;
    int column;
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", false, 5, "AB", "    AB"},
      {"ABCDEF", false, 3, "X", "ABX"},
      {"ABCD", false, 5, "X", "ABCDX"},
      {"ABCDEFGHI", true, 10, "XY", "ABCDEFGHXY"},  // nine characters cut to eight first
      {"AB", true, 6, "XY", "AB  XY"},
      {"ABCDEFGH", true, 10, "XY", "ABCDEFGHXY"},
      {"ABC", true, 1, "XYZ", "XYZ"},  // no room before the text: it starts the line
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    if (c.ending) common::PlaceEndingAt(line, c.column, c.text);
    else common::PlaceAt(line, c.column, c.text);
    EXPECT_EQ(line, c.expected) << c.line << (c.ending ? " ending at " : " at ") << c.column;
  }
}

TEST(ScreenPacing, TheWaitFollowsTheDelayFactorAndTheCalibrationCount) {
  // The wait is the factor times the calibration count times 0.8: 0.125 * 1000 * 0.8 = 100. A
  // count of 0 gives no wait at all.
  EXPECT_EQ(report::ScreenPauseMilliseconds(0.125, 1000), 100);  // the defaults: ten lines a second
  EXPECT_EQ(report::ScreenPauseMilliseconds(8, 1000), 6400);
  EXPECT_EQ(report::ScreenPauseMilliseconds(0.0625, 1000), 50);
  EXPECT_EQ(report::ScreenPauseMilliseconds(0.125, 100), 10);
  EXPECT_EQ(report::ScreenPauseMilliseconds(0.125, 0), 0);
}

// The settings that a test puts into the accounting block, with defaults for a plain printer. The
// table of destinations fills them by position, so the order of the fields must stay as it is.
struct PrinterSettings {
  // 1 ends a line with CR LF, 2 with LF CR, and 0 with CR alone.
  int crlf = 1;
  // With 1 a form feed moves to the next page, with 0 blank lines fill up the current one.
  int form_feeds = 0;
  // With 1 a line that would otherwise be empty is sent with one blank before its line end.
  int line_advance = 0;
  int upper_case = 0;
  int lines_per_page = 66;
  int margin = 0;
  std::string control;
};

// Runs the report layer against a test company, with both printer ports writing to files on the
// test machine's drive A so that the exact bytes can be read back. A test chooses its destination
// with Settings and then calls OpenPrinter. Keys are queued beforehand, because a wait with no key
// left throws KeyboardExhausted instead of blocking.
class ReportOutput : public CompanyFiles {
 protected:
  // The same number has to reach the key table and UsePrintingKeyMode. For other modes the table
  // gives an empty definition.
  static constexpr int kProgramsPrintingMode = 3;

  void SetUp() override {
    CompanyFiles::SetUp();
    parallel_ = machine().DriveDirectory('A') + "/lpt1.txt";
    serial_ = machine().DriveDirectory('A') + "/com1.txt";
    platform::Printer(platform::PrinterPort::kParallel).Configure("file:" + parallel_);
    platform::Printer(platform::PrinterPort::kSerial).Configure("file:" + serial_);
    Settings(report::kParallelPrinter);
    // The printing program's key mode, which the report layer selects for its keys.
    common::SetKeyModeTable([](int mode) {
      common::KeyModeDefinition d;
      if (mode != kProgramsPrintingMode) return d;
      // The index is the function key's number: F1 is END, F3 is STOP and F4 is GO, as the tests
      // press them.
      d.codes[1] = report::kEndKeyCode;
      d.codes[3] = report::kStopKeyCode;
      d.codes[4] = report::kGoKeyCode;
      // The first value of a hint is its screen column, counted from 0. StopShowsStoppedUntilAKey
      // checks the row built from these.
      d.hints = {{14, " ESC: END ", false}, {36, "3: STOP ", true}, {58, "4: GO ", true}};
      return d;
    });
    report::UsePrintingKeyMode(kProgramsPrintingMode);
  }
  void TearDown() override {
    // The key mode, the key table and the printer ports outlive a single test, so they are put
    // back here. Otherwise the next test would start with this one's settings.
    report::UsePrintingKeyMode(0);
    common::SetKeyModeTable(nullptr);
    platform::AbandonAll();
    platform::Printer(platform::PrinterPort::kParallel).Configure("");
    platform::Printer(platform::PrinterPort::kSerial).Configure("");
    CompanyFiles::TearDown();
  }

  // Writes the settings into the accounting block, where OpenPrinter finds them, so call it before
  // opening. A report that is already open keeps its own state. Each value is stored in one byte.
  void Settings(int destination, const PrinterSettings& s = {}) {
    common::Area a = machine().area();
    a.SetAcct(common::acct::kPrinterUpperCase, static_cast<uint8_t>(s.upper_case));
    a.SetAcct(common::acct::kCrLfOption, static_cast<uint8_t>(s.crlf));
    a.SetAcct(common::acct::kTopOfForm, static_cast<uint8_t>(s.form_feeds));
    a.SetAcct(common::acct::kLineAdvance, static_cast<uint8_t>(s.line_advance));
    a.SetAcct(common::acct::kLinesPerPage, static_cast<uint8_t>(s.lines_per_page));
    a.SetAcct(common::acct::kLeftMargin, static_cast<uint8_t>(s.margin));
    a.SetAcct(kPrintDestination, static_cast<uint8_t>(destination));
    // The count tells how many control characters are valid. A shorter string leaves older bytes
    // standing behind it.
    a.SetAcct(common::acct::kControlCount, static_cast<uint8_t>(s.control.size()));
    for (size_t i = 0; i < s.control.size(); ++i)
      a.SetAcct(common::acct::kControlChars + static_cast<int>(i), static_cast<uint8_t>(s.control[i]));
  }
  // The choice stored in the accounting block. It can differ from State().Destination, which
  // belongs to the open report, as when a serial printer is not ready at open.
  int Destination() { return machine().area().Acct(kPrintDestination); }
  // Reads in binary so that CR, LF and control bytes arrive unchanged. A file that does not exist
  // gives an empty string, which the tests use to show that nothing was printed.
  std::string FileOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Keys typed one by one, each as the operator would press it.
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) machine().Type(k);
  }
  // What the message row shows while a message waits for a key that never comes.
  template <typename F>
  std::string MessageWhile(F&& f) {
    // This text is returned when f finishes without waiting, so a missing message fails the
    // comparison in a readable way.
    std::string shown = "(no message waited for a key)";
    try {
      f();
    } catch (const platform::KeyboardExhausted&) {
      // The row is read before AbandonAll, while the message is still on the screen. Leading
      // blanks are dropped, so callers compare the text without its position.
      shown = machine().Row(24);
      shown.erase(0, shown.find_first_not_of(' '));
    }
    platform::AbandonAll();  // the report is left where the message stopped it
    return shown;
  }
  // The running total of pauses the machine has recorded. Tests compare differences, since earlier
  // pauses are included.
  uint64_t Paused() { return platform::Machine().Private().paused_ms; }

  std::string parallel_;
  std::string serial_;
};

TEST_F(ReportOutput, EveryDestinationGetsTheExactBytes) {
  struct Case {
    const char* what;
    int destination;
    PrinterSettings settings;
    std::string expected;
  };
  std::string blank_lines_to_the_page_end;
  for (int line = 4; line <= 66; ++line) blank_lines_to_the_page_end += "\n\r";
  // "Ab" at column 5 and "c" ending at 12 give four blanks, "Ab", five blanks and "c". The margin
  // comes in front: two blanks make six before "AB" in the parallel case. The blank line gets no
  // margin, only the single blank that line_advance asks for.
  const std::vector<Case> cases = {
      {"parallel", report::kParallelPrinter, {1, 1, 1, 1, 66, 2, "\x1b@"},
       "\x1b@  " "    AB     C\r\n" " \r\n" "  X\r\n" "\f"},
      {"serial", report::kSerialPrinter, {2, 0, 0, 0, 66, 0, ""},
       "    Ab     c\n\r" "\n\r" "x\n\r" + blank_lines_to_the_page_end},
      {"report file", report::kReportFile, {0, 1, 0, 0, 66, 1, "\x0f"},
       "OLD\r\n" "\x0f     Ab     c\r" "\r" " x\r" "\f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(parallel_.c_str());
    ::unlink(serial_.c_str());
    // The old report ends with the DOS end-of-file mark 0x1A. New output is appended in its place,
    // so the mark must not appear between the old and the new lines.
    Write("G-ACMECO.RPT", "OLD\r\n\x1a");
    Settings(c.destination, c.settings);
    report::OpenPrinter(company());
    report::PlaceText(5, "Ab");
    report::PlaceTextEndingAt(12, "c");
    report::PrintLine();
    report::PrintBlankLine();
    report::PlaceText(1, "x");
    report::PrintLine();
    report::SkipToTopOfForm();
    // The counter holds the next line to print, so 1 means the top of a page, whether a form feed
    // or blank lines led there.
    EXPECT_EQ(report::State().LineCounter, 1);
    report::ClosePrinter();
    const std::string printed = c.destination == report::kParallelPrinter ? FileOf(parallel_)
                                : c.destination == report::kSerialPrinter ? FileOf(serial_)
                                                                          : Read("G-ACMECO.RPT");
    EXPECT_EQ(printed, c.expected);
    EXPECT_EQ(Destination(), c.destination);
  }
}

TEST_F(ReportOutput, AnEmptyBuiltLineGetsTheBlankOfAPrinterThatNeedsOne) {
  // A line built of nothing (a check's empty second words line) goes out as an empty line does.
  for (const int margin : {0, 3}) {
    SCOPED_TRACE(margin);
    ::unlink(parallel_.c_str());
    PrinterSettings s;
    s.line_advance = 1;
    s.margin = margin;
    Settings(report::kParallelPrinter, s);
    report::OpenPrinter(company());
    report::PlaceText(1, "");
    report::PrintLine();
    report::PrintBlankLine();
    report::ClosePrinter();
    // A margin already gives the printer something to print, so the built line needs no extra
    // blank: margin 3 gives three blanks, not four. PrintBlankLine writes no margin and therefore
    // sends one blank in both cases.
    const std::string empty = margin == 0 ? " \r\n" : std::string(static_cast<size_t>(margin), ' ') + "\r\n";
    EXPECT_EQ(FileOf(parallel_), empty + " \r\n");
  }
}

TEST_F(ReportOutput, TopOfFormByBlankLinesFillsThePage) {
  report::OpenPrinter(company());
  for (int i = 0; i < 20; ++i) {
    report::PlaceText(1, "LINE");
    report::PrintLine();
  }
  report::SkipToTopOfForm();
  report::SkipToTopOfForm();  // at the top already: nothing more
  report::ClosePrinter();
  const std::string printed = FileOf(parallel_);
  // 20 printed lines and 46 blank ones make 66. If the second skip did anything, a whole further
  // page would be counted.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 66);
  EXPECT_EQ(printed.substr(printed.size() - 4), "\r\n\r\n");
}

TEST_F(ReportOutput, EndOfReportAfterEndPrintsTheTerminationTextAtTheFootOfThePage) {
  report::OpenPrinter(company());
  report::PrintingKeysOn();
  // The key is waiting before the line is printed, so PrintLine finds it during its own check of
  // the keys.
  machine().TypeAhead(TestMachine::kEscape);
  report::PlaceText(1, "FIRST");
  report::PrintLine();  // the line still prints; the caller sees the end after it
  EXPECT_EQ(report::State().Terminated, report::kEndedByOperator);
  report::EndOfReport();
  report::ClosePrinter();
  std::vector<std::string> lines;
  const std::string printed = FileOf(parallel_);
  for (size_t at = 0; at < printed.size();) {
    const size_t end = printed.find("\r\n", at);
    lines.push_back(printed.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 66u);  // one whole page
  EXPECT_EQ(lines[0], "FIRST");
  EXPECT_EQ(lines[62], std::string(41, ' ') + " ** TERMINATED BY OPERATOR **");  // line 63 of the page
  for (size_t i = 1; i < lines.size(); ++i)
    if (i != 62) EXPECT_EQ(lines[i], "") << "line " << i + 1;
}

TEST_F(ReportOutput, OperatorKeysStopGoAndEnd) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // the first pressed while the report prints, the rest for the stop
    int already;  // Terminated before the keys
    int terminated;
    // Whether the key also flushes the queue, which sets its count to 0. Only F does this, and
    // only if the report had not ended already.
    bool queue_cut;
  };
  // While stopped, a key without a meaning, such as "x", is taken and the wait goes on. Once the
  // report has ended, END and F are passed over in the same way, so "Q" and "F" change nothing and
  // only "G" leaves the stop.
  const std::vector<Case> cases = {
      {"STOP then GO", {TestMachine::F(3), TestMachine::F(4)}, report::kRunning, report::kRunning, false},
      {"STOP then END", {TestMachine::F(3), TestMachine::F(1)}, report::kRunning, report::kEndedByOperator, false},
      {"STOP then F", {TestMachine::F(3), "x", "F"}, report::kRunning, report::kEndedAndFlushed, true},
      {"ESC", {TestMachine::kEscape}, report::kRunning, report::kEndedByOperator, false},
      {"F", {"F"}, report::kRunning, report::kEndedAndFlushed, true},
      {"lower-case q is no key of the report", {"q"}, report::kRunning, report::kRunning, false},
      {"ended already: END and F wait for GO", {TestMachine::F(3), "Q", "F", "G"}, report::kEndedByOperator,
       report::kEndedByOperator, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings(report::kScreen);
    // Any count other than 0 would do. It has to be set again for each case because a flush clears
    // it.
    machine().area().SetAcct(common::acct::kQueue + 1, 12);
    report::OpenPrinter(company());
    report::PrintingKeysOn();
    // Puts the report into the ended state without pressing a key. The text is set with it, since
    // CheckOperatorKeys must leave both as they are.
    report::State().Terminated = c.already;
    if (c.already) report::State().TerminationText = " ** TERMINATED BY OPERATOR **";
    machine().TypeAhead(c.keys[0]);
    Keys(std::vector<std::string>(c.keys.begin() + 1, c.keys.end()));
    report::CheckOperatorKeys();
    EXPECT_EQ(report::State().Terminated, c.terminated);
    EXPECT_EQ(report::State().TerminationText, c.terminated ? " ** TERMINATED BY OPERATOR **" : "");
    EXPECT_EQ(machine().area().Acct(common::acct::kQueue + 1), c.queue_cut ? 0 : 12);
    EXPECT_THROW(platform::WaitKey(), platform::KeyboardExhausted);  // every key was taken
    EXPECT_EQ(machine().Row(23), "");  // the stop text is gone
    report::PrintingKeysOff();
    report::ClosePrinter();
  }
}

TEST_F(ReportOutput, StopShowsStoppedUntilAKey) {
  Settings(report::kScreen);
  report::OpenPrinter(company());
  report::PrintingKeysOn();
  EXPECT_EQ(common::KeyMode(), kProgramsPrintingMode);
  // The hints stand at columns 14, 36 and 58: 14 blanks and 10 characters reach 24, 12 blanks more
  // reach 36, the 8 of STOP reach 44, and 14 blanks reach 58. Row drops the blanks at the end.
  EXPECT_EQ(machine().Row(24), std::string(14, ' ') + " ESC: END " + std::string(12, ' ') + "3: STOP " +
                                  std::string(14, ' ') + "4: GO");
  machine().TypeAhead(TestMachine::F(3));
  // No key follows the STOP, so the wait throws and leaves the stop text on the screen for the
  // checks below.
  EXPECT_THROW(report::CheckOperatorKeys(), platform::KeyboardExhausted);
  EXPECT_EQ(machine().Row(23), std::string(65, ' ') + "==>STOPPED<==");
  // The text starts at column 65, counted from 0, and column 64 is the plain blank before it.
  EXPECT_NE(machine().Attribute(23, 65), machine().Attribute(23, 64));  // in inverse
}

TEST_F(ReportOutput, CtrlKInTheStopWaitEndsTheProgramOnlyInDiagnosticsMode) {
  struct Stopped {};
  // The hook throws a type local to this test, so ending the program can be seen without ending
  // the test run. The plus sign turns the lambda into a plain function pointer.
  common::SetDiagnosticsStop(+[] { throw Stopped{}; });
  Settings(report::kScreen);
  report::OpenPrinter(company());
  report::PrintingKeysOn();
  machine().TypeAhead(TestMachine::F(3));
  Keys({"\x0b", TestMachine::F(4)});
  report::CheckOperatorKeys();  // diagnostics off: Ctrl-K is ignored, GO goes on
  EXPECT_THROW(platform::WaitKey(), platform::KeyboardExhausted);
  // The setting is read when the key arrives, so it takes effect on a report that is already open.
  machine().area().SetAcct(common::acct::kDiagnostics, 1);
  machine().TypeAhead(TestMachine::F(3));
  Keys({"\x0b"});
  EXPECT_THROW(report::CheckOperatorKeys(), Stopped);
  // TearDown does not reset this hook, so it must be done here or it would stay set for later
  // tests.
  common::SetDiagnosticsStop(nullptr);
}

TEST_F(ReportOutput, TheDelayFactorHalvesAndDoublesUpToEight) {
  // Each "<" doubles the starting factor 0.125 and each ">" halves it. Four doublings give 2 and
  // six give 8, where further ones have no effect, and "<<<>" goes to 1 and back to 0.5.
  const std::vector<std::pair<std::string, double>> cases = {
      {"<<<<", 2}, {"<<<<<", 4}, {"<<<<<<", 8}, {"<<<<<<<<", 8}, {">", 0.0625}, {"<<<>", 0.5}};
  for (const auto& [keys, factor] : cases) {
    Settings(report::kScreen);
    // Opening sets the factor back to 0.125, so no case builds on the one before it.
    report::OpenPrinter(company());
    for (char k : keys) {
      machine().TypeAhead(std::string(1, k));
      report::CheckOperatorKeys();
    }
    EXPECT_DOUBLE_EQ(report::State().DelayFactor, factor) << keys;
    report::ClosePrinter();
  }
}

TEST_F(ReportOutput, TheScreenShowsEachLineOnThePrintRowScrollsAndPauses) {
  // The printer margin 9 must have no influence, because a screen report uses its own margin of 4.
  Settings(report::kScreen, {.margin = 9});
  report::OpenPrinter(company());
  EXPECT_EQ(report::State().LeftMargin, 4);  // the screen's own margin
  const uint64_t before = Paused();
  report::PlaceText(3, "HELLO");
  report::PrintLine();
  report::PrintBlankLine();
  // Four blanks of margin and two up to column 3 stand before the text. The blank line printed
  // after it has moved it up from row 22 to row 21.
  EXPECT_EQ(machine().Row(21), "      HELLO");
  EXPECT_EQ(machine().Row(22), "");
  EXPECT_EQ(machine().Row(23), "");
  // Delay factor 0.125 and the test machine's calibration count 100: 10 ms a line.
  EXPECT_EQ(Paused() - before, 20u);
  machine().TypeAhead(">");
  report::PrintLine();
  // The key is handled before the pause of the same line, so this line already waits half as long:
  // 20 + 5 = 25.
  EXPECT_EQ(Paused() - before, 25u);
  report::ClosePrinter();
  EXPECT_TRUE(FileOf(parallel_).empty());
}

TEST(ReportOnA40ColumnScreen, LinesShowOnTheThirdLastRowWithoutMarginAndScrollTwice) {
  TestMachine m(testing_support::TestMachineOptions{.screen_width = 40, .video_mode = 1});
  report::OpenPrinter(common::Frame().company);
  report::PlaceText(1, "HELLO");
  report::PrintLine();
  // The line is written on row 22, counted from 0, and two scrolls bring it to row 20. It starts
  // in the first column, as there is no margin at this width.
  EXPECT_EQ(m.Row(20), "HELLO");
  EXPECT_EQ(m.Row(21), "");
  EXPECT_EQ(m.Row(22), "");
}

TEST_F(ReportOutput, AParallelPrinterThatStaysNotReadyGivesThreeMessagesThenTheScreen) {
  // Each write to the port fails, from the first one on, so the retries fail too.
  platform::AddFault(platform::kFaultWrite, "LPT1", platform::kDeviceIoError, 0, -1);
  report::OpenPrinter(company());
  const uint64_t beeps = machine().Beeps();
  // One key answers each message. A fourth message would find no key and throw, and the WaitKey
  // check below shows that none is left over.
  Keys({"1", "2", "3"});
  report::PlaceText(1, "LINE ONE");
  report::PrintLine();
  EXPECT_EQ(machine().Beeps() - beeps, 3u);
  EXPECT_THROW(platform::WaitKey(), platform::KeyboardExhausted);
  // The line that could not be printed is not lost: it appears on the screen with the screen's
  // margin.
  EXPECT_EQ(machine().Row(22), "    LINE ONE");
  // The choice in the accounting block is changed as well, and that is why the report opened below
  // starts on the screen.
  EXPECT_EQ(Destination(), report::kScreen);
  report::PlaceText(1, "LINE TWO");
  report::PrintLine();
  EXPECT_EQ(machine().Row(22), "    LINE TWO");
  report::ClosePrinter();
  EXPECT_TRUE(FileOf(parallel_).empty());
  report::OpenPrinter(company());
  EXPECT_EQ(report::State().Destination, report::kScreen);  // later reports go to the screen too
  report::ClosePrinter();

  // The message itself.
  Settings(report::kParallelPrinter);
  report::OpenPrinter(company());
  EXPECT_EQ(MessageWhile([] { report::PrintLine(); }), "Printer Not Ready");
}

TEST_F(ReportOutput, ACommandThatDoesNotTakeTheRunGetsItThreeTimesMoreThenTheScreenShowsIt) {
  // The command ends without reading: seen at a write or at the end, whenever it ends.
  const std::string tries = machine().DriveDirectory('A') + "/tries";
  const struct {
    platform::PrinterPort port;
    int destination;
    const char* message;
  } cases[] = {
      {platform::PrinterPort::kParallel, report::kParallelPrinter, "Printer Not Ready"},
      {platform::PrinterPort::kSerial, report::kSerialPrinter, "Printer Not Ready, Status= 1"},  // at a write or at the end alike
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ::unlink(tries.c_str());
    // The command adds one "x" to the file each time it is started and then fails without reading
    // its input, so the file counts the starts.
    platform::Printer(c.port).Configure("pipe:echo x >> " + tries + "; exit 1");
    platform::Machine().Private().printer_wait_ms = testing_support::kEndingCommandWait;
    Settings(c.destination);
    report::OpenPrinter(company());
    const uint64_t beeps = machine().Beeps();
    Keys({"1", "2", "3"});
    // The failure may be noticed at the first line, at the second or only in FinishPrinting.
    // Wherever it is, both lines must reach the screen in order.
    for (const char* text : {"LINE ONE", "LINE TWO"}) {
      report::PlaceText(1, text);
      report::PrintLine();
    }
    report::FinishPrinting();
    EXPECT_EQ(machine().Beeps() - beeps, 3u);
    EXPECT_THROW(platform::WaitKey(), platform::KeyboardExhausted);
    // The first start and one more after each of the three answered messages.
    EXPECT_EQ(FileOf(tries), "x\nx\nx\nx\n") << "started four times";
    EXPECT_EQ(machine().Row(21), "    LINE ONE");
    EXPECT_EQ(machine().Row(22), "    LINE TWO");
    EXPECT_EQ(Destination(), report::kScreen);
    report::ClosePrinter();
    // The message itself.
    Settings(c.destination);
    report::OpenPrinter(company());
    EXPECT_EQ(MessageWhile([] {
                report::PlaceText(1, "LINE");
                report::PrintLine();  // the command may have ended already
                report::FinishPrinting();
              }),
              c.message);
    platform::Printer(c.port).Configure("");
  }
}

TEST_F(ReportOutput, ACommandThatFailsAtItsEndGivesOneMessage) {
  const std::string out = machine().DriveDirectory('A') + "/out";
  // This command reads the whole run and fails only afterwards, so no write fails and its exit
  // status is first seen in FinishPrinting.
  platform::Printer(platform::PrinterPort::kParallel).Configure("pipe:cat > " + out + "; exit 2");
  platform::Machine().Private().printer_wait_ms = testing_support::kEndingCommandWait;
  report::OpenPrinter(company());
  report::PlaceText(1, "LINE");
  report::PrintLine();
  EXPECT_EQ(MessageWhile([] { report::FinishPrinting(); }), "Printer Not Ready");
  EXPECT_EQ(FileOf(out), "LINE\r\n") << "sent once";
  // No key answered the message, so the report was left there and the choice of the printer still
  // stands.
  EXPECT_EQ(Destination(), report::kParallelPrinter);
}

TEST_F(ReportOutput, ACommandThatFailsAfterTheWaitGoesToTheDiagnosticsLogNotTheScreen) {
  const std::string gate = machine().DriveDirectory('A') + "/gate";
  // A shell that opens a named pipe for reading blocks until someone opens it for writing. The
  // test therefore decides when the command ends, and it surely outlasts the wait of 100 ms.
  ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
  platform::Printer(platform::PrinterPort::kParallel).Configure("pipe:cat > /dev/null; read x < " + gate + "; exit 5");
  platform::Machine().Private().printer_wait_ms = 100;
  report::OpenPrinter(company());
  const uint64_t beeps = machine().Beeps();
  report::PlaceText(1, "LINE");
  report::PrintLine();
  report::FinishPrinting();  // goes on without it
  report::ClosePrinter();
  EXPECT_EQ(machine().Beeps(), beeps);
  // Opening the pipe releases the command and the newline completes its read, after which it exits
  // with status 5.
  std::ofstream(gate) << "\n";  // the command ends, failing
  // With the screen chosen, the opens in the loop do not start the command again. They only give
  // the report layer a chance to notice that the old one has ended.
  Settings(report::kScreen);
  // The command ends at a moment the test cannot know, so this tries up to 1000 times at 10 ms,
  // about ten seconds, and stops as soon as the log exists.
  for (int i = 0; i < 1000 && !Exists("X-ACMECO.DIA"); ++i) {
    ::usleep(10000);
    report::OpenPrinter(company());  // a later report finds it
    report::ClosePrinter();
  }
  EXPECT_NE(Read("X-ACMECO.DIA").find("exit status 5"), std::string::npos);
  EXPECT_FALSE(Exists("G-ACMECO.LOG"));
  // The operator is not disturbed by a report that seemed finished long ago: the count is the same
  // as before printing.
  EXPECT_EQ(machine().Beeps(), beeps);
}

TEST_F(ReportOutput, ASerialPrinterNotReadyAtOpenMakesOnlyThisReportAScreenReport) {
  platform::Printer(platform::PrinterPort::kSerial).Configure("");
  Settings(report::kSerialPrinter);
  const uint64_t beeps = machine().Beeps();
  // The messages come from OpenPrinter itself here, so the keys must be queued before it is
  // called.
  Keys({"1", "2", "3"});
  report::OpenPrinter(company());
  EXPECT_EQ(machine().Beeps() - beeps, 3u);
  // Only the state of the open report changes. After a failed write to the parallel printer the
  // stored choice changes too.
  EXPECT_EQ(report::State().Destination, report::kScreen);
  EXPECT_EQ(report::State().LeftMargin, 4);
  EXPECT_EQ(Destination(), report::kSerialPrinter);  // the accounting block keeps the choice
  report::ClosePrinter();
}

TEST_F(ReportOutput, ASerialPrinterFailingAWriteNamesItsStatus) {
  // The 1 lets the first write through, so the open succeeds and the failure comes with the
  // printed line.
  platform::AddFault(platform::kFaultWrite, "COM1", platform::kDeviceIoError, 1, -1);  // ready at open
  Settings(report::kSerialPrinter);
  report::OpenPrinter(company());
  report::PlaceText(1, "X");
  EXPECT_EQ(MessageWhile([] { report::PrintLine(); }), "Printer Not Ready, Status= 1");
}

TEST_F(ReportOutput, AFullDiskGivesOneMessageThenTheScreen) {
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.RPT", platform::kDiskFull, 0, -1);
  Settings(report::kReportFile);
  report::OpenPrinter(company());
  const uint64_t beeps = machine().Beeps();
  // One key is enough, because a full disk is not tried again as a printer is. The report goes to
  // the screen after the first message.
  Keys({"1"});
  report::PlaceText(1, "TOTAL");
  report::PrintLine();
  EXPECT_EQ(machine().Beeps() - beeps, 1u);
  EXPECT_THROW(platform::WaitKey(), platform::KeyboardExhausted);
  EXPECT_EQ(machine().Row(22), "    TOTAL");
  EXPECT_EQ(Destination(), report::kScreen);
  report::ClosePrinter();

  // The report file must be chosen again after the change to the screen. The fault has no end, so
  // the new report meets it as well.
  Settings(report::kReportFile);
  report::OpenPrinter(company());
  EXPECT_EQ(MessageWhile([] { report::PrintLine(); }), "Data Disk is Full");
}

TEST_F(ReportOutput, AReportFileThatCannotBeClosedSaysTheDiskIsFull) {
  Write("G-ACMECO.RPT", "OLD\r\n");
  Settings(report::kReportFile);
  report::OpenPrinter(company());
  report::PlaceText(1, "TOTAL");
  report::PrintLine();  // held in the file's buffer until the close
  std::string message;
  {
    // The old line has 5 bytes and "TOTAL" with its line end 7, together 12, which is more than
    // the 8 allowed. The limit holds only inside this block, so it cannot disturb anything after
    // it.
    testing_support::FileSizeLimit limit(8);
    message = MessageWhile([] { report::ClosePrinter(); });
  }
  EXPECT_EQ(message, "Data Disk is Full");
  // The destination is the screen already, although the key for the message never came.
  EXPECT_EQ(Destination(), report::kScreen);
}

}  // namespace
