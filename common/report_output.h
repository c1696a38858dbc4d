#pragma once
// Report output: the one way the programs print. A report goes to the screen, to the parallel
// printer (the DOS device "LPT1"), to the serial printer (the resident printer services) or to
// the company's disk report file ".RPT", as the print destination of the accounting block says.
// The caller builds a line by placing texts at columns, prints it, and tests Terminated after
// every line: the operator may stop, go on or end the report from the keyboard.
//
// Printer settings, read from the accounting block at every Open:
//
// | offset | width | use here                                                                |
// |--------|-------|-------------------------------------------------------------------------|
// | 32     | byte  | non-zero: the printer takes upper case only; lines are upper-cased      |
// | 33     | word  | baud rate, passed to the serial printer's status service                |
// | 37     | byte  | line ending: 1 CR LF, 2 LF CR, any other value CR                       |
// | 38     | byte  | 1: top of form by form feed, else by blank lines                        |
// | 39     | byte  | 1: an empty line is sent as a blank and the line ending                 |
// | 41     | byte  | lines per page                                                          |
// | 42     | byte  | left margin (blanks in front of every line)                             |
// | 43     | byte  | print destination: 0 screen, 2 parallel, 3 serial, 4 disk report file   |
// | 44     | byte  | number of printer control characters (0..5), sent once at Open          |
// | 45..49 | 5     | the control characters                                                  |
//
// Output errors never end the program: a printer is tried again (three "Printer Not Ready"
// messages), the disk is not ("Data Disk is Full"); then the rest of the report goes to the
// screen, and the destination 0 written into the accounting block keeps later reports there
// until the operator chooses a printer again.
//
// On the screen a line shows on the print row (row 23, on a 40-column screen row 22), the
// report window scrolls, and the program pauses so the operator can read along. The pause is a
// timed wait: ScreenPauseMilliseconds(delay factor, the calibration count of area header
// offset 81) = factor x count x 0.8 ms. That is the old counted loop of factor x count x 2.5
// turns at 0.32 ms a turn, so the defaults (0.125 and 1000) give 100 ms, ten lines a second.
#include <string>
#include <string_view>
#include <vector>

#include "common/company.h"

namespace common::report {

enum Destination : int {
  kScreen = 0,
  kParallelPrinter = 2,  // the DOS device "LPT1", file number 17
  kSerialPrinter = 3,    // the resident printer services
  kReportFile = 4,       // data drive + "G-" + company + ".RPT", appended, file number 4
};

// Terminated: how the operator ended the report.
enum Termination : int {
  kRunning = 0,
  kEndedByOperator = 1,   // END ("Q")
  kEndedAndFlushed = 2,   // "F": the rest of the command queue is dropped too
};

inline constexpr int kPrinterFileNumber = 17;
inline constexpr int kReportFileNumber = 4;
inline constexpr std::string_view kTerminationText = " ** TERMINATED BY OPERATOR **";
inline constexpr std::string_view kStoppedText = "==>STOPPED<==";
inline constexpr double kInitialDelayFactor = 0.125;
inline constexpr double kLargestDelayFactor = 8;

// The codes the report's operator keys give in the key mode of the program that prints: END
// (ESC and F1 in the cash journals), STOP (F3), GO (F4). "F" typed flushes, "<" and ">" set the
// screen's speed.
inline constexpr int kEndKeyCode = 'Q';
inline constexpr int kStopKeyCode = 'S';
inline constexpr int kGoKeyCode = 'G';

struct ReportState {
  Company company;               // the report file's and the diagnostics log's
  int Destination = kScreen;
  std::string PrintBuffer;       // the line being built
  int LineWidth = 72;            // the end-of-report text is right-aligned to it
  int LineCounter = 0;           // the number of the next line on the page (1 = top of form)
  int LinesPerPage = 66;
  int LeftMargin = 0;
  std::string LineEnding = "\r";
  std::string EmptyLineText;     // "" or " "
  bool UpperCase = false;
  bool FormFeeds = false;
  int Terminated = kRunning;
  std::string TerminationText;
  double DelayFactor = kInitialDelayFactor;
  int RetryCount = 0;            // failed attempts of the output in hand
  // The lines given to a printer command since its run began, for the screen should the
  // command not print them. A command's output in hand is its whole run: it is sent again
  // whole, and its failed attempts count for the run.
  std::vector<std::string> Run;
};
ReportState& State();

// "9011 Open printer": reads the settings and starts a report; a report to a file goes to
// the company's ".RPT".
void OpenPrinter(const common::Company& company);
// "9031 Close Printer".
void ClosePrinter();
// Ends a run of output (a sample, the checks): a printer command's input ends and the command
// is awaited, a bounded time. A command that did not take the whole run is not ready: after
// each of three "Printer Not Ready" it gets the run again, then the run shows on the screen
// and the destination becomes the screen. One that took the run and failed at its end gets
// one "Printer Not Ready" (what it took cannot be sent again). One still running after the
// wait is left to end by itself. Other destinations have nothing to end.
void FinishPrinting();

// "Build Print Line": the text starts in column `column` / ends in column `column` (1-based).
void PlaceText(int column, std::string_view text);
void PlaceTextEndingAt(int column, std::string_view text);

// Prints the line built (left margin, line ending) and starts a new one.
void PrintLine();
void PrintBlankLine();
// Sends the text as it is (control characters, a form feed).
void OutputString(std::string_view text);
// "9061 Skip TOF": to the top of the next form, by a form feed or by blank lines.
void SkipToTopOfForm();
// "9051 End of Report": the termination text when the operator ended the report, then the
// top of form.
void EndOfReport();

// "361": the operator's keys, read without waiting before every printed line.
void CheckOperatorKeys();
// The program's key mode for its reports: the keys with the codes above, and their hints on
// the program's own columns. The program names it once, at its start.
void UsePrintingKeyMode(int mode);
// That mode on the key table and the hint line, and off again (key mode 0).
void PrintingKeysOn();
void PrintingKeysOff();

// The screen pause after a report line, in milliseconds (see above).
int ScreenPauseMilliseconds(double delay_factor, int calibration_count);
// Shows a line on the screen as a report line: on the print row from the left margin, the rest
// of the row blanked, then the report window scrolled and the pause.
void ShowOnScreen(std::string_view text);

}  // namespace common::report
