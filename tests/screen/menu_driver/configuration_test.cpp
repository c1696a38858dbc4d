// Print destination, the printer configuration and the screen configuration, and the file
// that keeps both.
#include "tests/screen/menu_driver/hub_fixture.h"

#include "common/screen.h"
#include "menu_driver/menu_bar.h"
#include "menu_driver/print_destination.h"
#include "menu_driver/printer_config.h"
#include "menu_driver/printer_settings.h"
#include "menu_driver/screen_config.h"
#include "menu_driver/screen_text.h"

namespace hub_test {
namespace {

using namespace common;
using namespace menu_driver;

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";
// The tests send Backspace as DEL (0x7F), not as 0x08.
const std::string kBack = "\x7f";

// The launcher's usual layout: item i shows `kind` on `row`.
constexpr int kLayout[10][2] = {{1, 4}, {2, 7}, {3, 8}, {4, 10}, {5, 12}, {7, 14}, {8, 17}, {9, 18}, {6, 19}, {10, 21}};

// The screen part of the file: a count, then that many values, one to a line. The 7 is followed by
// the normal, heading, data, background and inverse colours, the width and the mode. A part that
// is absent is written as a single 0 in place of its count.
const char* kScreenPart = " 7 \r\n 7 \r\n 15 \r\n 14 \r\n 1 \r\n 7 \r\n 80 \r\n 1 \r\n";
// The printer part follows the same scheme. After the 16 come the ID line, value36, CR/LF option,
// top-of-form, line advance, printer type, lines per page, left margin, baud rate, uppercase flag,
// number of control characters and five code slots, unused ones being 0. The ID line holds a comma
// on purpose: it has to be read as a whole line, not as a list.
const char* kPrinterPart =
    " 16 \r\nACME WIDGETS, REPORTS\r\n 9 \r\n 2 \r\n 1 \r\n 1 \r\n 3 \r\n 60 \r\n 5 \r\n 9600 \r\n 1 \r\n 2 \r\n"
    " 27 \r\n 15 \r\n 0 \r\n 0 \r\n 0 \r\n";

class ConfigurationTest : public HubTest {
 protected:
  // The layout and the settings go into the shared area before Start, so that the driver starts
  // with them in place. Tests that write other settings or a new layout call Start again for the
  // same reason.
  void SetUp() override {
    HubTest::SetUp();
    SetLayout(kLayout);
    PrinterSettings p;
    p.printer_type = 2;
    p.lines_per_page = 66;
    p.crlf = 1;
    p.baud = 1200;
    p.destination = 0;
    WritePrinterSettings(p);
    Start();
  }
  // Each item takes two bytes, the kind and then the row, so item i lies at kPrinterLayout + 2 *
  // i. Exactly ten pairs are read; a caller with fewer items must still pass ten, with kind 0 for
  // the rest.
  void SetLayout(const int layout[10][2]) {
    for (int i = 0; i < 10; ++i) {
      area().SetByte(header::kPrinterLayout + 2 * i, static_cast<uint8_t>(layout[i][0]));
      area().SetByte(header::kPrinterLayout + 2 * i + 1, static_cast<uint8_t>(layout[i][1]));
    }
  }
  // The result tells how the run ended: the tests expect -2 when the screen returned to its
  // caller. When the typed keys run out first, the screen is still up and its rows, message and
  // cursor can be checked.
  int Printer() { return RunUntilStopped([&] { SelectPrinter(s_); }); }
  int Colours() { return RunUntilStopped([&] { ScreenConfiguration(s_); }); }
  std::string File() const { return machine_->ReadFile('C', "Q99CPCNF.ZAL"); }
};

// The number typed is not the number stored: option 1 stores 0 and option 3 stores 4. Option 2
// stores the printer type, as the next test shows. In the last check the stored 0 is offered as
// the default 1.
TEST_F(ConfigurationTest, PrintDestinationChoices) {
  Type("3" + kEnter);
  EXPECT_EQ(Printer(), -2);
  EXPECT_EQ(area().Acct(acct::kPrintDestination), 4);
  EXPECT_EQ(s_.print_destination, 4);
  Type("1" + kEnter);
  EXPECT_EQ(Printer(), -2);
  EXPECT_EQ(area().Acct(acct::kPrintDestination), 0);
  // Anything above 3 beeps; Backspace leaves.
  const uint64_t beeps = Beeps();
  Type("7" + kEnter + kBack + kBack);
  EXPECT_EQ(Printer(), -2);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(Row(0), std::string(25, ' ') + " Print To Screen/Printer/Disk");
  EXPECT_EQ(Row(10).substr(30, 19), " 2 Print to Printer");
  EXPECT_EQ(Row(14).substr(23), "Enter option number or press  ESC  1");
}

TEST_F(ConfigurationTest, PrinterChoiceTakesThePrinterTypeAndBackspaceReturns) {
  // Type 3 is RS232, so option 2 must store 3 as the destination. The store happens before the
  // retrieve question, which is why Backspace there returns to the destination screen without
  // undoing it.
  s_.printer_type = 3;
  Type("2" + kEnter + kBack);
  Printer();
  EXPECT_EQ(area().Acct(acct::kPrintDestination), 3);
  EXPECT_NE(Row(14).find("Enter option number"), std::string::npos);  // the destination screen again
  EXPECT_EQ(Row(18), "");
}

// Shown numbers differ from stored ones, and not all by the same step. The printer type is shown
// one lower (stored 2 appears as 1), while the CR/LF option is shown one higher (stored 1 appears
// as 2). The explanations line up because label, value and colon take 26 characters, so a
// continuation row starts with 26 blanks after the left edge at column 12.
TEST_F(ConfigurationTest, EditorShowsTheLayoutWithItsExplanations) {
  Type("2" + kEnter + kEnter);
  Printer();
  EXPECT_EQ(Row(2), std::string(CentredColumn(24), ' ') + " Printer  Configuration");
  EXPECT_EQ(Row(4).substr(12), "Printer Type......... 1 : 1 = Parallel Interface");
  EXPECT_EQ(Row(5).substr(12), std::string(26, ' ') + "2 = RS232 Interface");
  EXPECT_EQ(Row(7).substr(12), "Lines per Page....... 66");
  EXPECT_EQ(Row(8).substr(12), "Left Margin.......... 0");
  EXPECT_EQ(Row(10).substr(12), "Line Advance Char.... 1 : 1 = Null");
  EXPECT_EQ(Row(11).substr(12), std::string(26, ' ') + "2 = Space");
  EXPECT_EQ(Row(12).substr(12), "Printer Top-of-Form.. 1 : 1 = Count Lines");
  EXPECT_EQ(Row(13).substr(38), "2 = Form Feeds");
  EXPECT_EQ(Row(14).substr(12), "CR / LF Option ...... 2 : 1 = CR Only");
  EXPECT_EQ(Row(15).substr(12), std::string(26, ' ') + "2 = CR, Then LF");
  EXPECT_EQ(Row(16).substr(12), std::string(26, ' ') + "3 = LF, Then CR");
  EXPECT_EQ(Row(17).substr(12), "Baud Rate............ 1200");
  EXPECT_EQ(Row(18).substr(12), "Convert to Uppercase? N : (Y/N)");
  EXPECT_EQ(Row(19).substr(12), "Control Characters... :  None");
  EXPECT_EQ(Row(21).substr(12), "ID Line:  None");
  // 0x71 is background 7 with foreground 1. Column 37 holds the N of None.
  EXPECT_EQ(machine_->Attribute(19, 37), 0x71);  // " None " in inverse
  EXPECT_EQ(platform::CursorRow(), 5);           // editing starts on the printer type
  // platform:: positions count from 1, Row and Attribute from 0. The field starts 22 characters
  // after column 12, at 34 counted from 0, hence 35 here.
  EXPECT_EQ(platform::CursorColumn(), 35);
}

// The keys stop at the OK question, which is never answered, yet the shared area already holds the
// new values. A refused entry shows a message that takes one key, the x, before the field accepts
// input again. Choosing RS232 changes the destination along with the printer type.
TEST_F(ConfigurationTest, EditingWritesEachValueAtOnceAndChecksIt) {
  Type("2" + kEnter + kEnter);       // printer, no retrieve
  Type("2" + kEnter);                // RS232
  Type("5" + kEnter + "x" + "72" + kEnter);  // lines per page: refused (x dismisses), then 72
  Type(kEnter + kEnter + "2" + kEnter + "3" + kEnter);  // margin, line advance, form feeds, LF CR
  Type("1234" + kEnter + "x" + "9600" + kEnter);  // baud: refused, then 9600
  Type("Y" + kEnter);
  Type("300" + kEnter + "x" + "1,2,3,4,5,6" + kEnter);  // control characters: refused, then the first five
  Type("MONTHLY REPORTS" + kEnter);
  Printer();
  EXPECT_EQ(Row(23).substr(12), "OK? (Y/N) Y");
  const PrinterSettings p = ReadPrinterSettings();
  EXPECT_EQ(p.printer_type, 3);
  EXPECT_EQ(p.destination, 3);
  EXPECT_EQ(p.lines_per_page, 72);
  EXPECT_EQ(p.top_of_form, 1);
  EXPECT_EQ(p.crlf, 2);
  EXPECT_EQ(p.baud, 9600);
  // The baud rate is kept as two bytes, low byte first: 9600 is 0x2580, so 0x80 comes before 0x25.
  EXPECT_EQ(area().Acct(acct::kBaudRate), 0x80);
  EXPECT_EQ(area().Acct(acct::kBaudRate + 1), 0x25);
  EXPECT_EQ(p.upper_case, 1);
  EXPECT_EQ(p.control_count, 5);
  EXPECT_EQ(ControlCharacterText(p), "1,2,3,4,5");
  EXPECT_EQ(p.report_id, "MONTHLY REPORTS");
  EXPECT_EQ(Row(19).substr(12), "Control Characters... : 1,2,3,4,5");
  EXPECT_EQ(Row(21).substr(12), "ID Line: MONTHLY REPORTS");
  EXPECT_EQ(Row(4).substr(12, 38), "Printer Type......... 2 : 1 = Parallel");
}

// The ID line is longer than the row has room for after its label: typed in full, it scrolls
// within its row in 80 and in 40 columns and never writes the last column; shown again, it
// stays within its two rows; and while it is edited no part of the old text stays beside it.
TEST_F(ConfigurationTest, TheIdLineStaysWithinItsRows) {
  // The eight pairs left out are zero and so hidden. With just two items, a single Enter on the
  // uppercase setting reaches the ID line.
  const int uppercase_then_id_line[10][2] = {{9, 18}, {10, 21}};
  for (const int width : {80, 40}) {
    // Make sets up a machine with another screen, so the layout has to be written again after it.
    // Mode 3 is 80-column colour text, mode 1 the 40-column one.
    Make({.screen_width = width, .video_mode = width == 80 ? 3 : 1});
    SetLayout(uppercase_then_id_line);
    // At 40 columns 66 is exactly what the two rows show: 28 characters beside the label and 38
    // below it.
    const int length = width == 80 ? 70 : 66;
    // The column where the field starts, counted from 0: after the 9 characters of label and
    // blank, which begin at column 12 on the wide screen and at column 0 on the narrow one.
    const int column = width == 80 ? 21 : 9;
    std::string id;
    for (int i = 0; i < length; ++i) id += static_cast<char>('A' + i % 26);
    // Shown: centred on the next row at 80 columns; at 40 its first 28 characters after the
    // label and a blank and the rest on the next row.
    const std::string label_row = width == 80 ? std::string(12, ' ') + "ID Line:" : "ID Line: " + id.substr(0, 28);
    const std::string next_row = width == 80 ? std::string(CentredColumn(length), ' ') + id : " " + id.substr(28);

    PrinterSettings p;
    // Dashes occur nowhere in the typed text, so any remainder of the old line would show up in
    // the comparisons.
    p.report_id = std::string(length, '-');
    WritePrinterSettings(p);
    Start();
    // No Enter ends the text, so the run stops in the middle of editing. Of the text, width -
    // column - 2 characters remain visible: 57 at 80 columns and 29 at 40. That leaves one place
    // for the cursor and keeps the last column free.
    Type("2" + kEnter + kEnter + kEnter + id);
    Printer();
    // The end typed, the cursor after it, the last column free.
    EXPECT_EQ(Row(21), std::string(column - 9, ' ') + "ID Line: " + id.substr(id.size() - (width - column - 2))) << width;
    EXPECT_EQ(platform::CursorColumn() - 1, width - 2) << width;
    // At 80 columns the old text stands on the next row alone and stays there while the field is
    // edited. At 40 the next row holds the second half of the old text, so it has to be blank by
    // now.
    EXPECT_EQ(Row(22), width == 80 ? std::string(CentredColumn(length), ' ') + p.report_id : "") << width;

    Start();
    Type("2" + kEnter + kEnter + kEnter + id + kEnter);
    Printer();
    EXPECT_EQ(ReadPrinterSettings().report_id, id) << width;
    EXPECT_EQ(Row(21), label_row) << width;
    EXPECT_EQ(Row(22), next_row) << width;

    // Backspace from the field to the setting before it leaves the line shown whole.
    if (width == 40) {
      // The line was cleared for editing, so stepping back with nothing typed must draw the stored
      // text again on both rows.
      Start();
      Type("2" + kEnter + kEnter + kEnter + kBack);
      Printer();
      EXPECT_EQ(Row(21), label_row);
      EXPECT_EQ(Row(22), next_row);
    }
  }
  // A text of 70 characters kept from 80 columns shows at 40 what fits on its two rows.
  PrinterSettings p;
  // The machine is still the 40-column one from the last pass of the loop. Of the 70 characters 28
  // + 38 = 66 are shown; the last four must not run on into row 23.
  p.report_id = std::string(70, 'W');
  WritePrinterSettings(p);
  Start();
  Type("2" + kEnter + kEnter);
  Printer();
  EXPECT_EQ(Row(22), " " + std::string(38, 'W'));
  EXPECT_EQ(Row(23), "");
}

// At 40 columns every setting, with the narrow explanations, ends within its row, and so do
// the questions that end the editor.
TEST_F(ConfigurationTest, TheFortyColumnEditorKeepsEachRowWithinTheScreen) {
  Make({.screen_width = 40, .video_mode = 1});
  SetLayout(kLayout);
  PrinterSettings p;
  // Five codes of three digits make 19 characters with their commas. After the 24 characters of
  // the label just 16 fit, so the row is full and row 20 shows whether anything wrapped.
  p.control = {255, 255, 255, 255, 255};
  p.control_count = 5;
  WritePrinterSettings(p);
  Start();
  Type("2" + kEnter + kEnter);
  Printer();
  const std::pair<int, std::string> rows[] = {
      {4, "Printer Type......... 1 : 1 = Parallel"},
      {5, std::string(26, ' ') + "2 = RS232"},
      {7, "Lines per Page....... 66"},
      {10, "Line Advance Char.... 1 : 1 = Null"},
      {11, std::string(26, ' ') + "2 = Space"},
      {12, "Printer Top-of-Form.. 1 : 1 = Count"},
      {13, std::string(26, ' ') + "2 = FF's"},
      {14, "CR / LF Option ...... 1 : 1 = CR Only"},
      {15, std::string(26, ' ') + "2 = CR + LF"},
      {16, std::string(26, ' ') + "3 = LF + CR"},
      {18, "Convert to Uppercase? N : (Y/N)"},
      {19, "Control Characters... : 255,255,255,255,"},  // what fits of the five codes
      {20, ""},
      {21, "ID Line:  None"},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(Row(row), text) << row;
  // The narrow screen has no left margin, so the field begins straight after the 22 characters of
  // its label.
  EXPECT_EQ(platform::CursorColumn() - 1, 22);  // the printer type's field

  // The control characters scroll within their row; then OK? and the save question.
  Start();
  // Eight Enters pass the settings above the control characters. Of the 15 characters typed, 40 -
  // 24 - 2 = 14 stay visible, so the leading 1 has scrolled out.
  Type("2" + kEnter + kEnter + std::string(8, '\r') + "1,2,3,4,5,6,7,8");
  Printer();
  EXPECT_EQ(Row(19), "Control Characters... : ,2,3,4,5,6,7,8");
  EXPECT_EQ(Row(20), "");
  Start();
  // Ten Enters accept the ten settings and one more accepts OK. The save question is too long for
  // one narrow row and is split over rows 23 and 24.
  Type("2" + kEnter + kEnter + std::string(10, '\r') + kEnter);
  Printer();
  EXPECT_EQ(Row(23), std::string(9, ' ') + "Save  configuration  on");
  EXPECT_EQ(Row(24), std::string(9, ' ') + "program disk? (Y/N) N");
}

// One refused entry: the keys that lead to the field and fill it, and the message expected there.
struct FieldError {
  std::string keys;  // after the destination and the retrieve question
  const char* message;
};

TEST_F(ConfigurationTest, FieldMessages) {
  // The leading Enters choose the field: none for the printer type, one for lines per page, two
  // for the left margin, five for CR/LF, six for baud and eight for control characters. Lines per
  // page is tried on both sides of its range, and 256 is the first code that no longer fits a
  // byte.
  const FieldError cases[] = {
      {"3" + kEnter, "Invalid Option"},
      {kEnter + "200" + kEnter, "Invalid Option"},
      {kEnter + "10" + kEnter, "Invalid Option"},
      {kEnter + kEnter + "41" + kEnter, "Invalid Option"},
      {kEnter + kEnter + kEsc, "Invalid Option"},  // Esc in the left margin
      {kEnter + kEnter + kEnter + kEnter + kEnter + "4" + kEnter, "Invalid Option"},
      {std::string(6, '\r') + "19200" + kEnter, "Invalid Baud Rate"},
      {std::string(8, '\r') + "27,256" + kEnter, "Invalid Control Character"},
  };
  for (const FieldError& c : cases) {
    // The previous case ended with its message still waiting, so each one begins from a fresh
    // start.
    Start();
    Type("2" + kEnter + kEnter);
    if (c.keys.size() > 1 && c.keys[c.keys.size() - 1] == '\x1b') {
      Type(c.keys.substr(0, c.keys.size() - 1));
      Type(kEsc);
    } else {
      Type(c.keys);
    }
    Printer();
    EXPECT_EQ(Message(), c.message) << c.keys;
  }
}

// ReadControlCharacters returns an empty string on success and the message otherwise. Blanks after
// a comma are skipped, the word none empties the list, and fractions are cut off, so 12.7 becomes
// 12. A negative code is refused.
TEST_F(ConfigurationTest, ControlCharactersNoneAndKeep) {
  PrinterSettings p = ReadPrinterSettings();
  EXPECT_EQ(ReadControlCharacters("27, 15", p), "");
  EXPECT_EQ(ControlCharacterText(p), "27,15");
  EXPECT_EQ(ReadControlCharacters("none", p), "");
  EXPECT_EQ(p.control_count, 0);
  EXPECT_EQ(ReadControlCharacters("12.7,-1", p), "Invalid Control Character");
  EXPECT_EQ(ReadControlCharacters("12.7,65", p), "");
  EXPECT_EQ(ControlCharacterText(p), "12,65");
  // F3 in the field clears them, Enter keeps them.
  WritePrinterSettings(p);
  Start();
  Type("2" + kEnter + kEnter + std::string(8, '\r') + kEnter);
  Printer();
  EXPECT_EQ(ReadPrinterSettings().control_count, 2);
  Start();
  // F3 takes effect at once: no Enter follows it, and the stored count is already 0.
  Type("2" + kEnter + kEnter + std::string(8, '\r') + TestMachine::F(3));
  Printer();
  EXPECT_EQ(ReadPrinterSettings().control_count, 0);
}

TEST_F(ConfigurationTest, RetrieveWithAndWithoutAPrinterPart) {
  // The leading 0 stands for a missing screen part, so the reader has to step over it to find the
  // printer part.
  machine_->WriteFile('C', "Q99CPCNF.ZAL", std::string(" 0 \r\n") + kPrinterPart + " 0 \r\n");
  Type("2" + kEnter + "Y" + kEnter);
  Printer();
  const PrinterSettings p = ReadPrinterSettings();
  EXPECT_EQ(p.report_id, "ACME WIDGETS, REPORTS");
  EXPECT_EQ(p.value36, 9);
  EXPECT_EQ(p.crlf, 2);
  EXPECT_EQ(p.top_of_form, 1);
  EXPECT_EQ(p.line_advance, 1);
  EXPECT_EQ(p.printer_type, 3);
  EXPECT_EQ(p.destination, 3);
  EXPECT_EQ(p.lines_per_page, 60);
  EXPECT_EQ(p.left_margin, 5);
  EXPECT_EQ(p.baud, 9600);
  EXPECT_EQ(p.upper_case, 1);
  EXPECT_EQ(ControlCharacterText(p), "27,15");
  EXPECT_EQ(Row(21).substr(12), "ID Line: ACME WIDGETS, REPORTS");

  // The reverse case: the file exists and has a screen part, but 0 in place of the printer part
  // counts as no configuration.
  machine_->WriteFile('C', "Q99CPCNF.ZAL", std::string(kScreenPart) + " 0 \r\n 0 \r\n");
  Start();
  Type("2" + kEnter + "Y" + kEnter);
  Printer();
  EXPECT_EQ(Message(), "No Configuration on Disk");
}

// A stored printer part with a value the editor would refuse is no configuration: nothing of it
// is taken, as a damaged screen part is not.
TEST_F(ConfigurationTest, ARetrievedPrinterPartOutOfRangeIsRefused) {
  // The lines of kPrinterPart after its count: 0 the ID line, 1 the kept value, 2 CR/LF,
  // 3 top of form, 4 line advance, 5 printer type, 6 lines per page, 7 left margin, 8 baud.
  const std::vector<std::pair<int, std::string>> damages = {
      {5, " 6 "}, {4, "-4 "}, {8, " 99999 "}, {8, " 1000 "}, {6, "SIXTY"}, {6, " 1E+30 "}, {7, " 2.5 "}, {2, " 3 "},
      {12, " 256 "}, {0, std::string(71, 'X')},
  };
  for (const auto& [line, value] : damages) {
    std::vector<std::string> lines;
    const std::string part = std::string(kPrinterPart).substr(std::string(" 16 \r\n").size());
    for (size_t at = 0; at < part.size();) {
      const size_t end = part.find("\r\n", at);
      lines.push_back(part.substr(at, end - at));
      at = end + 2;
    }
    lines[static_cast<size_t>(line)] = value;
    std::string file = " 0 \r\n 16 \r\n";
    for (const std::string& l : lines) file += l + "\r\n";
    machine_->WriteFile('C', "Q99CPCNF.ZAL", file + " 0 \r\n");
    const PrinterSettings before = ReadPrinterSettings();
    Start();
    Type("2" + kEnter + "Y" + kEnter);
    Printer();
    EXPECT_EQ(Message(), "No Configuration on Disk") << "line " << line << " = " << value;
    const PrinterSettings after = ReadPrinterSettings();
    EXPECT_EQ(after.printer_type, before.printer_type) << value;
    EXPECT_EQ(after.baud, before.baud) << value;
    EXPECT_EQ(after.report_id, before.report_id) << value;
  }
}

// The screen part is copied as text, not read and written again, so its uneven blanks must
// survive. The printer part is built anew: numbers get a blank on either side, an empty ID line
// becomes an empty line, and all five code slots are written even when none is used.
TEST_F(ConfigurationTest, SavingThePrinterPartKeepsTheScreenPartLineForLine) {
  const std::string odd_screen = " 7 \r\n7\r\n 15\r\n  14 \r\n1\r\n 7 \r\n80\r\n 2 \r\n";
  machine_->WriteFile('C', "Q99CPCNF.ZAL", odd_screen + kPrinterPart + " 0 \r\n");
  Type("2" + kEnter + kEnter + std::string(10, '\r') + kEnter + "Y" + kEnter);
  EXPECT_EQ(Printer(), -2);
  EXPECT_EQ(File(), odd_screen +
                        " 16 \r\n\r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n 2 \r\n 66 \r\n 0 \r\n 1200 \r\n 0 \r\n 0 \r\n"
                        " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
}

// The error decides the outcome: a denied write is reported as write protection. After a full disk
// the question is asked again instead of leaving the editor, and no file may remain behind.
TEST_F(ConfigurationTest, SaveFailuresAskAgain) {
  platform::AddFault(platform::kFaultWrite, "Q99CPCNF.ZAL", platform::kPermissionDenied, 0, 1);
  Type("2" + kEnter + kEnter + std::string(10, '\r') + kEnter + "Y" + kEnter);
  Printer();
  EXPECT_EQ(Message(), "Program Disk Write Protected");
  platform::ClearFaults();

  // After the message the question comes again; "N" leaves without a file.
  platform::AddFault(platform::kFaultWrite, "Q99CPCNF.ZAL", platform::kDiskFull, 0, 1);
  Start();
  const uint64_t beeps = Beeps();
  Type("2" + kEnter + kEnter + std::string(10, '\r') + kEnter + "Y" + kEnter + "x" + "N" + kEnter);
  EXPECT_EQ(Printer(), -2);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_FALSE(machine_->FileExists('C', "Q99CPCNF.ZAL"));
  platform::ClearFaults();
}

// Hiding an item affects the editor alone. The file has fixed positions, so the hidden baud rate
// must still be written with its stored value.
TEST_F(ConfigurationTest, AKindZeroSettingIsHiddenButSaved) {
  int layout[10][2];
  for (int i = 0; i < 10; ++i) {
    layout[i][0] = kLayout[i][0];
    layout[i][1] = kLayout[i][1];
  }
  layout[6][0] = 0;  // the baud rate
  SetLayout(layout);
  PrinterSettings p = ReadPrinterSettings();
  p.baud = 4800;
  WritePrinterSettings(p);
  Start();
  // Nine settings now: Backspace from the ninth goes back over the eighth, not to a baud rate.
  Type("2" + kEnter + kEnter + std::string(9, '\r') + kEnter + "Y" + kEnter);
  EXPECT_EQ(Printer(), -2);
  EXPECT_EQ(Row(17), "");
  EXPECT_NE(File().find(" 4800 \r\n"), std::string::npos);
}

TEST_F(ConfigurationTest, OkNoGoesBackToTheLastItem) {
  // N at the OK question reopens the ID line, the tenth item, and not the first one. After the new
  // text the question appears again with Y as its default.
  Type("2" + kEnter + kEnter + std::string(10, '\r') + "N" + kEnter + "LAST" + kEnter);
  Printer();
  EXPECT_EQ(ReadPrinterSettings().report_id, "LAST");
  EXPECT_EQ(Row(23).substr(12), "OK? (Y/N) Y");
}

// ---- Screen configuration ------------------------------------------------------------------

TEST_F(ConfigurationTest, ScreenConfigurationIsRefusedOnAMonochromeAdapter) {
  // Video mode 7 is the monochrome text mode, which has no colours to choose. No key is typed, so
  // the run stops with -1 while the message is waiting.
  Make({.video_mode = 7});
  Start();
  EXPECT_EQ(Colours(), -1);
  EXPECT_EQ(Message(), "Screen Configuration Cannot Be Changed On This Monitor");
}

// The samples come in two groups, 1 to 7 and 9 to 15; 8 is left out because it is not accepted as
// a colour. The low four bits of an attribute are the foreground, so each block has to carry its
// own number there.
TEST_F(ConfigurationTest, ScreenEditorShowsTheSamples) {
  Type(kEnter);  // no retrieve
  Colours();
  EXPECT_EQ(Row(2), std::string(CentredColumn(22), ' ') + " Screen Configuration");
  EXPECT_EQ(Row(5).substr(28), "Screen Intensity/Colors");
  EXPECT_EQ(Row(7).substr(29), " 1  2  3  4  5  6  7");
  EXPECT_EQ(Row(10).substr(29), " 9 10 11 12 13 14 15");
  // ScreenRow counts from 1, so its row 9 is row 8 for Attribute on the next line.
  EXPECT_EQ(static_cast<uint8_t>(platform::ScreenRow(9)[30]), 0xDB);  // the block under colour 1
  EXPECT_EQ(machine_->Attribute(8, 30) & 0x0F, 1);
  EXPECT_EQ(machine_->Attribute(11, 48) & 0x0F, 15);
  EXPECT_EQ(Row(13).substr(25), "Heading    Intensity/Color: 15");
  EXPECT_EQ(Row(14).substr(25), "Background Intensity/Color: 7");
  EXPECT_EQ(Row(15).substr(25), "Foreground Intensity/Color: 14");
  EXPECT_EQ(Row(16).substr(25), "Inverse    Intensity/Color: 7");
  EXPECT_EQ(Row(18).substr(27), " Mode (1=Color, 2=B/W) : 1");
  EXPECT_EQ(machine_->Attribute(13, 25) & 0x0F, 15);
  EXPECT_EQ(machine_->Attribute(16, 25), 0x71);
}

// 0 and 16 lie just outside the range and 8 lies in the gap between the two groups. Four Enters
// pass the colours to reach the mode, which takes 1 or 2.
TEST_F(ConfigurationTest, ColourAndModeRules) {
  const std::pair<std::string, const char*> cases[] = {
      {"0" + kEnter, "Invalid Intensity/Color"},
      {"8" + kEnter, "Invalid Intensity/Color"},
      {"16" + kEnter, "Invalid Intensity/Color"},
      {std::string(4, '\r') + "3" + kEnter, "Invalid Screen Mode"},
  };
  for (const auto& [keys, message] : cases) {
    Start();
    Type(kEnter + keys);
    Colours();
    EXPECT_EQ(Message(), message) << keys;
  }
  // An eight-colour display offers 1 to 7 only.
  area().SetSys(sysblock::kEightColours, 1);
  Start();
  Type(kEnter + "9" + kEnter);
  Colours();
  EXPECT_EQ(Message(), "Invalid Intensity/Color");
  EXPECT_EQ(Row(10), "");  // no second group of samples
}

TEST_F(ConfigurationTest, AcceptedScreenConfigurationIsAppliedAndSaved) {
  machine_->WriteFile('C', "Q99CPCNF.ZAL", std::string(" 0 \r\n") + kPrinterPart + " 0 \r\n");
  Type(kEnter + "11" + kEnter + "3" + kEnter + kEnter + "5" + kEnter + "2" + kEnter);
  Type(kEnter + "Y" + kEnter);  // OK, save
  EXPECT_EQ(Colours(), -2);
  EXPECT_EQ(area().Sys(sysblock::kHeadingColour), 11);
  EXPECT_EQ(area().Sys(sysblock::kNormalColour), 3);
  EXPECT_EQ(area().Sys(sysblock::kDataColour), 14);
  EXPECT_EQ(area().Sys(sysblock::kInverseColour), 5);
  EXPECT_EQ(area().Sys(sysblock::kVideoMode), 2);
  EXPECT_EQ(area().Acct(acct::kVideoMode), 2);
  EXPECT_EQ(area().Acct(acct::kColours + 1), 11);
  EXPECT_EQ(area().Acct(acct::kInverseColour), 5);
  EXPECT_EQ(platform::VideoMode(), 2);
  EXPECT_EQ(Screen().colours.heading, 11);
  EXPECT_EQ(File(), std::string(" 7 \r\n 3 \r\n 11 \r\n 14 \r\n 1 \r\n 5 \r\n 80 \r\n 2 \r\n") + kPrinterPart + " 0 \r\n");
}

// Setting the video mode clears the screen in black; what is cleared after it must take the
// screen's own background again, in the editor and in the menu drawn after it.
TEST_F(ConfigurationTest, AfterTheVideoModeTheScreenKeepsItsBackground) {
  // The 2 after 14 is the background. It appears in bits 4 to 6 of an attribute, so masking with
  // 0x70 gives 0x20.
  machine_->WriteFile('C', "Q99CPCNF.ZAL", " 7 \r\n 7 \r\n 15 \r\n 14 \r\n 2 \r\n 7 \r\n 80 \r\n 1 \r\n 0 \r\n 0 \r\n");
  Type("Y" + kEnter);  // retrieve: background 2
  Colours();
  for (const auto [row, column] : {std::pair{0, 0}, {12, 40}, {22, 79}})
    EXPECT_EQ(machine_->Attribute(row, column) & 0x70, 0x20) << "editor " << row << "," << column;

  Start();
  // Accepting with OK applies the configuration even when nothing was changed and nothing is
  // saved, so the menu is drawn after the mode was set.
  Type(kEnter + std::string(5, '\r') + kEnter + "N" + kEnter);  // nothing changed, OK, not saved
  EXPECT_EQ(Colours(), -2);
  RunUntilStopped([&] { MainMenuLoop(s_); });
  for (const auto [row, column] : {std::pair{0, 5}, {20, 3}, {22, 0}, {24, 11}})
    EXPECT_EQ(machine_->Attribute(row, column) & 0x70, 0x20) << "menu " << row << "," << column;
}

TEST_F(ConfigurationTest, RetrieveScreenWithoutAScreenPart) {
  machine_->WriteFile('C', "Q99CPCNF.ZAL", std::string(" 0 \r\n") + kPrinterPart + " 0 \r\n");
  Type("Y" + kEnter);
  Colours();
  EXPECT_EQ(Message(), "No Configuration on Disk");
}

// One unreadable value rejects the whole part. The heading 3 is valid on its own, but nothing may
// be applied piecemeal, so the colours stay at 7 and 15.
TEST_F(ConfigurationTest, RetrievingAScreenPartWithABadValueFindsNone) {
  machine_->WriteFile('C', "Q99CPCNF.ZAL", std::string(" 7 \r\nzz\r\n 3 \r\n 4 \r\n 0 \r\n 6 \r\n 80 \r\n 1 \r\n") +
                                               kPrinterPart + " 0 \r\n");
  Type("Y" + kEnter);
  Colours();
  EXPECT_EQ(Message(), "No Configuration on Disk");
  EXPECT_EQ(area().Sys(sysblock::kNormalColour), 7);
  EXPECT_EQ(area().Sys(sysblock::kHeadingColour), 15);
}

TEST_F(ConfigurationTest, RetrievedScreenPartIsApplied) {
  machine_->WriteFile('C', "Q99CPCNF.ZAL", " 7 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n 6 \r\n 80 \r\n 1 \r\n 0 \r\n 0 \r\n");
  Type("Y" + kEnter);
  Colours();
  EXPECT_EQ(area().Sys(sysblock::kHeadingColour), 3);
  EXPECT_EQ(Row(13).substr(25), "Heading    Intensity/Color: 3");
}

// The width comes from the file, so the screen changes to 40 columns while the editor is running.
// What follows must use the new width: the headings move from column 25 to 5, and the save
// question is split as in the printer editor.
TEST_F(ConfigurationTest, ARetrievedFortyColumnPartPutsTheQuestionsOnTheNarrowScreen) {
  machine_->WriteFile('C', "Q99CPCNF.ZAL", " 7 \r\n 7 \r\n 15 \r\n 14 \r\n 1 \r\n 7 \r\n 40 \r\n 1 \r\n 0 \r\n 0 \r\n");
  // Retrieve, the four colours and the mode as they are, OK: the save question waits.
  Type("Y" + kEnter + std::string(5, '\r') + kEnter);
  Colours();
  EXPECT_EQ(platform::ScreenColumns(), 40);
  EXPECT_EQ(Row(13).substr(5), "Heading    Intensity/Color: 15");
  EXPECT_EQ(Row(21), std::string(13, ' ') + "OK? (Y/N) Y");
  EXPECT_EQ(Row(23), std::string(7, ' ') + "Save  configuration  on");
}

// The first Enter declines the retrieve, and Backspace in the first field then returns without a
// question or a change.
TEST_F(ConfigurationTest, BackspaceLeavesTheScreenEditor) {
  Type(kEnter + kBack);
  EXPECT_EQ(Colours(), -2);
  EXPECT_EQ(area().Sys(sysblock::kHeadingColour), 15);
}

}  // namespace
}  // namespace hub_test
