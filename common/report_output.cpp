#include "common/report_output.h"

#include <cstdint>

#include "common/area.h"
#include "common/diagnostics_log.h"
#include "common/print_line.h"
#include "common/routine.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/printer.h"
#include "platform/services.h"

namespace common::report {
namespace {

constexpr int kPrinterRetries = 3;
constexpr std::string_view kPrinterNotReady = "Printer Not Ready";
constexpr std::string_view kDataDiskFull = "Data Disk is Full";

// What the screen shows of an output when the printer or the disk gave up on it.
enum class Kind { kLine, kBlankLine, kRaw };

int ScreenMargin() { return Screen().ScreenWidth == 80 ? 4 : 0; }

void CloseQuietly(int number) {
  try {
    platform::Close(number);
  } catch (const platform::Error&) {
    // The device or file has failed already; what it could not take is on the screen.
  }
}

// The printer command the report goes to, if it goes to one: it prints a run only once it has
// taken the whole of it.
platform::PrinterDevice* CommandPrinter() {
  const int d = State().Destination;
  if (d != kParallelPrinter && d != kSerialPrinter) return nullptr;
  platform::PrinterDevice& printer =
      platform::Printer(d == kParallelPrinter ? platform::PrinterPort::kParallel : platform::PrinterPort::kSerial);
  return printer.IsCommand() ? &printer : nullptr;
}
bool ToCommand() { return CommandPrinter() != nullptr; }

// "Printer Not Ready", for the serial printer with the status of the resident service.
std::string NotReadyText(int status) {
  if (State().Destination == kSerialPrinter) return std::string(kPrinterNotReady) + ", Status=" + StrNumber(status);
  return std::string(kPrinterNotReady);
}

// Printer commands left running at the end of an earlier run that have failed since: the
// operator has booked on, so they go to the diagnostics log, never to the screen.
void LogLatePrinterFailures(const Company& company) {
  for (const platform::PrinterPort port : {platform::PrinterPort::kParallel, platform::PrinterPort::kSerial})
    for (const std::string& failure : platform::Printer(port).TakeLateFailures()) AppendDiagnostics(company, failure);
}

// The rest of the report, and every later one, goes to the screen; so does what a printer
// command was given of the run, since it did not print it.
void FallBackToScreen() {
  ReportState& r = State();
  const std::vector<std::string> lost = ToCommand() ? std::move(r.Run) : std::vector<std::string>{};
  r.Run.clear();
  if (r.Destination == kParallelPrinter) CloseQuietly(kPrinterFileNumber);
  if (r.Destination == kReportFile) CloseQuietly(kReportFileNumber);
  r.Destination = kScreen;
  r.LeftMargin = ScreenMargin();
  Area a = Area::Locate();
  if (a.HasAccountingBlock()) a.SetAcct(acct::kPrintDestination, kScreen);
  for (const std::string& line : lost) ShowOnScreen(line);
}

// One attempt at sending the text: 0 when it went out, else the printer's status or the error
// number of the write.
int Attempt(std::string_view text) {
  const ReportState& r = State();
  if (r.Destination == kSerialPrinter) {
    for (char c : text) {
      // Going through uint8_t keeps codes above 127 positive where char is signed: the byte E9 hex
      // is passed as 233, not as -23.
      int16_t character = static_cast<uint8_t>(c);
      int16_t status = 0;
      platform::CallService(platform::kServicePrintCharacter, {&character, &status});
      if (status != 0) return status;
    }
    return 0;
  }
  try {
    platform::WriteText(r.Destination == kReportFile ? kReportFileNumber : kPrinterFileNumber, text);
  } catch (const platform::Error& e) {
    // Send takes 0 for success, so an error without a number is passed on as a device error.
    return e.number() != 0 ? e.number() : platform::kDeviceIoError;
  }
  return 0;
}

// The output trap: a printer is tried again after each of three "Printer Not Ready", a full
// disk is not; then the output goes to the screen.
void Send(std::string_view text, Kind kind, std::string_view screen_text) {
  ReportState& r = State();
  const bool command = ToCommand();
  if (!command) r.RetryCount = 0;
  for (;;) {
    const int failure = Attempt(text);
    if (failure == 0) {
      if (command && kind != Kind::kRaw) r.Run.emplace_back(kind == Kind::kLine ? screen_text : "");
      return;
    }
    ++r.RetryCount;
    const bool disk = r.Destination == kReportFile;
    if (r.RetryCount <= kPrinterRetries) {
      if (disk) {
        ShowErrorLine(kDataDiskFull);
      } else {
        ShowErrorLine(NotReadyText(failure));
      }
      if (!disk) continue;
    }
    FallBackToScreen();
    if (kind == Kind::kLine) ShowOnScreen(screen_text);
    if (kind == Kind::kBlankLine) ShowOnScreen("");
    return;
  }
}

// The serial printer's status service, asked until it is ready; the fourth "not ready" in a
// row makes this report (only) a screen report.
void PrepareSerialPrinter() {
  ReportState& r = State();
  Area a = Area::Locate();
  int16_t baud = static_cast<int16_t>(a.AcctWord(acct::kBaudRate));
  for (int failures = 0;;) {
    int16_t status = 0;
    platform::CallService(platform::kServiceSerialStatus, {&baud, &status});
    if (status == 0) return;
    if (++failures > kPrinterRetries) {
      // The accounting block keeps its serial destination, unlike in FallBackToScreen, so the next
      // OpenPrinter asks the printer again.
      r.Destination = kScreen;
      r.LeftMargin = ScreenMargin();
      return;
    }
    ShowErrorLine(kPrinterNotReady);
  }
}

std::string LineEndingOf(int option) {
  if (option == 1) return "\r\n";
  if (option == 2) return "\n\r";
  return "\r";
}

}  // namespace

ReportState& State() {
  static ReportState state;
  return state;
}

void OpenPrinter(const common::Company& company) {
  SetRoutine("9011 Open printer");
  LogLatePrinterFailures(company);
  ReportState& r = State();
  r = ReportState{};
  r.company = company;
  Area a = Area::Locate();
  std::string control;
  if (a.HasAccountingBlock()) {
    r.UpperCase = a.Acct(acct::kPrinterUpperCase) != 0;
    r.LineEnding = LineEndingOf(a.Acct(acct::kCrLfOption));
    r.FormFeeds = a.Acct(acct::kTopOfForm) == 1;
    r.EmptyLineText = a.Acct(acct::kLineAdvance) == 1 ? " " : "";
    r.LinesPerPage = a.Acct(acct::kLinesPerPage);
    r.LeftMargin = a.Acct(acct::kLeftMargin);
    r.Destination = a.Acct(acct::kPrintDestination);
    int count = a.Acct(acct::kControlCount);
    if (count > 5) count = 5;
    for (int i = 0; i < count; ++i) control.push_back(static_cast<char>(a.Acct(acct::kControlChars + i)));
  }
  if (r.Destination != kParallelPrinter && r.Destination != kSerialPrinter && r.Destination != kReportFile)
    r.Destination = kScreen;
  r.LineCounter = r.LinesPerPage + 1;
  if (r.Destination == kScreen) r.LeftMargin = ScreenMargin();

  if (r.Destination == kParallelPrinter) platform::Open(kPrinterFileNumber, "LPT1", platform::FileMode::kOutput);
  if (r.Destination == kSerialPrinter) PrepareSerialPrinter();
  if (r.Destination == kReportFile) {
    // The file is open before the control characters go into it.
    try {
      platform::Open(kReportFileNumber, company.Report(), platform::FileMode::kAppend);
    } catch (const platform::Error&) {
      r.RetryCount = 1;
      ShowErrorLine(kDataDiskFull);
      FallBackToScreen();
    }
  }
  if (r.Destination != kScreen) {
    for (char c : control) OutputString(std::string_view(&c, 1));
  }
  platform::CallService(platform::kServiceBeginReport);
}

void FinishPrinting() {
  ReportState& r = State();
  if (platform::PrinterDevice* command = CommandPrinter()) {
    platform::PrinterDevice& printer = *command;
    for (;;) {
      const platform::PrinterEnding ending = printer.Finish();
      if (ending == platform::PrinterEnding::kFailedAtEnd) ShowErrorLine(NotReadyText(platform::kSerialCharacterNotTaken));
      if (ending != platform::PrinterEnding::kNotTaken) break;
      if (++r.RetryCount > kPrinterRetries) {
        FallBackToScreen();
        break;
      }
      ShowErrorLine(NotReadyText(platform::kSerialCharacterNotTaken));
      try {
        printer.Open();  // a command again, with the whole run
      } catch (const platform::Error&) {
        // Still not ready: its end tells so.
      }
    }
  }
  r.Run.clear();
  r.RetryCount = 0;
  LogLatePrinterFailures(r.company);
}

void ClosePrinter() {
  SetRoutine("9031 Close Printer");
  LogLatePrinterFailures(State().company);
  ReportState& r = State();
  if (r.Destination == kReportFile) {
    try {
      platform::Close(kReportFileNumber);
    } catch (const platform::Error&) {
      r.Destination = kScreen;
      Area a = Area::Locate();
      if (a.HasAccountingBlock()) a.SetAcct(acct::kPrintDestination, kScreen);
      ShowErrorLine(kDataDiskFull);
    }
    return;
  }
  platform::CallService(platform::kServiceEndReport);
  if (r.Destination == kParallelPrinter) CloseQuietly(kPrinterFileNumber);
}

void PlaceText(int column, std::string_view text) {
  SetRoutine("Build Print Line");
  PlaceAt(State().PrintBuffer, column, text);
}

void PlaceTextEndingAt(int column, std::string_view text) {
  SetRoutine("Build Print Line");
  PlaceEndingAt(State().PrintBuffer, column, text);
}

void PrintLine() {
  CheckOperatorKeys();
  ReportState& r = State();
  ++r.LineCounter;
  if (r.UpperCase) r.PrintBuffer = UpperCaseText(r.PrintBuffer);
  const std::string line = std::move(r.PrintBuffer);
  r.PrintBuffer.clear();
  if (r.Destination == kScreen) {
    ShowOnScreen(line);
    return;
  }
  const int margin = r.LeftMargin > 0 ? r.LeftMargin : 0;
  // An empty line is an empty line, however it was built: a printer that needs a blank to
  // advance gets one.
  const std::string text = std::string(static_cast<size_t>(margin), ' ') + line;
  Send((text.empty() ? r.EmptyLineText : text) + r.LineEnding, Kind::kLine, line);
}

// Leaves PrintBuffer alone, so a half-built line survives, but counts on the page like PrintLine.
// No left margin is sent.
void PrintBlankLine() {
  CheckOperatorKeys();
  ReportState& r = State();
  ++r.LineCounter;
  if (r.Destination == kScreen) {
    ShowOnScreen("");
    return;
  }
  Send(r.EmptyLineText + r.LineEnding, Kind::kBlankLine, "");
}

void OutputString(std::string_view text) {
  if (State().Destination == kScreen) {
    ShowOnScreen(text);
    return;
  }
  Send(text, Kind::kRaw, "");
}

void SkipToTopOfForm() {
  SetRoutine("9061 Skip TOF");
  ReportState& r = State();
  if (r.LineCounter + 1 > r.LinesPerPage) r.LineCounter -= r.LinesPerPage;
  if (r.LineCounter == 1) return;
  // The screen gets blank lines instead of a form feed. PrintBlankLine advances the counter, which
  // is what ends that loop.
  if (r.FormFeeds && r.Destination != kScreen) {
    OutputString("\f");
  } else {
    while (r.LineCounter < r.LinesPerPage + 1) PrintBlankLine();
  }
  r.LineCounter = 1;
}

void EndOfReport() {
  SetRoutine("9051 End of Report");
  ReportState& r = State();
  if (r.Terminated == kRunning && r.Destination != kScreen) {
    SkipToTopOfForm();
    return;
  }
  // Gives the screen a short page end: with 66 lines the counter starts at 58, five blank lines
  // take it to 63, and SkipToTopOfForm goes on to 67, nine lines in all with or without the
  // termination text.
  if (r.Destination == kScreen) r.LineCounter = r.LinesPerPage - 8;
  if (r.LineCounter == r.LinesPerPage + 1) return;
  if (r.LineCounter > r.LinesPerPage) r.LineCounter -= r.LinesPerPage;
  while (r.LineCounter < r.LinesPerPage - 3) PrintBlankLine();
  if (r.Terminated != kRunning) {
    // A text of 29 characters on a width of 72 starts in column 42.
    PlaceText(r.LineWidth - static_cast<int>(r.TerminationText.size()) - 1, r.TerminationText);
    PrintLine();
  }
  SkipToTopOfForm();
}

}  // namespace common::report
