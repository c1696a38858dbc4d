// The operator's keys during a report ("361"): STOP, GO, END, F and the screen speed.
#include <string>

#include "common/area.h"
#include "common/command_queue.h"
#include "common/input.h"
#include "common/report_output.h"
#include "common/routine.h"
#include "common/screen.h"
#include "platform/bios_keys.h"
#include "platform/console.h"

namespace common::report {
namespace {

constexpr int kStop = kStopKeyCode;
constexpr int kGo = kGoKeyCode;
constexpr int kEnd = kEndKeyCode;
constexpr int kFlush = 'F';

// The program's printing key mode; 0 until it names one (the report then takes its keys
// typed only: "F", "<", ">").
int g_printing_mode = 0;

// A key as the report sees it: ESC and the function keys give their key-table codes, other
// extended keys nothing, every other key its character code.
int CodeOf(const std::string& key) {
  if (key.empty()) return 0;
  const auto& s = Screen();
  if (key.size() == 2 && static_cast<uint8_t>(key[0]) == s.ExtendedKeyPrefix) {
    const int f = static_cast<uint8_t>(key[1]) - s.FunctionKeyBase;
    return f >= 1 && f <= 10 ? KeyTable()[f] : 0;
  }
  if (key[0] == platform::kEscapeKey) return KeyTable()[1];
  return static_cast<uint8_t>(key[0]);
}

// ">" shows the screen faster, "<" slower, whatever else the key does.
void AdjustSpeed(int code) {
  double& factor = State().DelayFactor;
  if (code == '>') factor /= 2;
  if (code == '<') factor = factor * 2 > kLargestDelayFactor ? kLargestDelayFactor : factor * 2;
}

bool DiagnosticsOn() {
  Area a = Area::Locate();
  return a.HasAccountingBlock() && a.Acct(acct::kDiagnostics) != 0;
}

// STOP: the report waits (using no processor) until GO, or until END or "F" while it runs.
int WaitWhileStopped() {
  const int row = 23;
  const int column = Screen().ScreenWidth - 15;
  MoveCursor(row, column);
  UseInverse();
  Print(kStoppedText);
  RestoreColour();
  int code = kStop;
  for (;;) {
    const int k = CodeOf(platform::WaitKey());
    AdjustSpeed(k);
    if (k == kGo) break;
    if ((k == kEnd || k == kFlush) && State().Terminated == kRunning) {
      code = k;
      break;
    }
    if (k == platform::kCtrlKKey && DiagnosticsOn()) StopForDiagnostics();
  }
  MoveCursor(row, column);
  Print(std::string(kStoppedText.size(), ' '));
  return code;
}

}  // namespace

void CheckOperatorKeys() {
  SetRoutine("361");
  int code = CodeOf(platform::TypedAheadKey());
  if (code == 0) return;
  AdjustSpeed(code);
  if (code == kStop) code = WaitWhileStopped();
  ReportState& r = State();
  if (r.Terminated != kRunning) return;
  if (code == kFlush) {
    r.Terminated = kEndedAndFlushed;
    Area a = Area::Locate();
    if (a.HasAccountingBlock()) AreaQueue(a).CutAfterCurrent();
  } else if (code == kEnd) {
    r.Terminated = kEndedByOperator;
  }
  if (r.Terminated != kRunning) r.TerminationText = std::string(kTerminationText);
}

void UsePrintingKeyMode(int mode) { g_printing_mode = mode; }

void PrintingKeysOn() {
  SetKeyMode(g_printing_mode);
  ShowKeyHints();
}

void PrintingKeysOff() {
  SetKeyMode(0);
  ShowKeyHints();
}

}  // namespace common::report
