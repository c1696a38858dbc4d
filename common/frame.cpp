#include "common/frame.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/area.h"
#include "common/command_queue.h"
#include "common/diagnostics_log.h"
#include "common/error_log.h"
#include "common/input.h"
#include "common/routine.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "platform/bench_stamps.h"
#include "platform/bios_keys.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/loader.h"
#include "platform/machine_image.h"

namespace common {
namespace {

// Thrown by Restart and caught in RunProgram. It is not a platform::Error, so handlers for errors
// let it pass; a catch (...) on the way must rethrow it.
struct RestartSignal {};

[[noreturn]] void EndNow(int status) {
  platform::FlushScreen();
  std::fflush(nullptr);
  std::exit(status);
}

// Ctrl-K with diagnostics on: stop at once, leaving files and status as they are.
void DiagnosticsStop() {
  // _exit runs no exit handlers and flushes no streams, so both flushes must come first.
  platform::FlushScreen();
  std::fflush(nullptr);
  ::_exit(3);
}

}  // namespace

FrameState& Frame() {
  static FrameState state;
  return state;
}

int ProgramNumber() { return Frame().program.number; }

bool StartProgram(const ProgramIdentity& program) {
  const ProgramIdentity identity = program;  // may be Frame().program itself
  FrameState& f = Frame();
  f = FrameState{};
  f.program = identity;
  Area a = Area::Locate();
  const bool is_conversion = std::strcmp(identity.code, kConversion.code) == 0;
  if (!is_conversion && !a.SignatureValid()) return false;

  LoadScreenSettings();
  f.ProgramPrefix = std::string(1, static_cast<char>(a.Sys(sysblock::kProgramDrive))) + ":" +
                    std::string(1, static_cast<char>(a.Sys(sysblock::kProgramPrefix)));
  f.SystemNumber = "01";
  KeyMode() = 0;
  ShownKeyMode() = 0;
  KeyTable().fill(0);
  SetDiagnosticsStop(&DiagnosticsStop);

  f.HasAccountingBlock = a.HasAccountingBlock();
  if (f.HasAccountingBlock) {
    const AreaQueue queue(a);
    const QueueEntry current = queue.Current();
    f.CurrentFlags = current.flags;
    f.CurrentCommand = current.command;
    f.CurrentOption = current.option;
    f.CommandLabel = queue.CurrentLabel();
    f.company.drive = static_cast<char>(a.Acct(acct::kDataDrive));
    f.company.code = a.AcctText(acct::kCompany, 6);
  }
  if (std::strcmp(identity.code, kDispatcher.code) != 0) {
    SetRoutine("9001 Set BA$");
    SetBackArrow();
  }
  return true;
}

int ErrorLineOf(const platform::Error& e) {
  if (e.line() != 0) return e.line();
  const std::string_view name = RoutineName();
  int line = 0;
  for (char c : name) {
    if (c < '0' || c > '9') break;
    line = line * 10 + (c - '0');
    if (line > 65000) break;
  }
  return line;
}

std::string ErrorLogEntry(const ErrorLogFacts& x) {
  std::string dos = StrNumber(x.dos_major) + ".";
  const std::string minor = StrNumber(x.dos_minor);
  dos += minor.size() >= 2 ? minor.substr(minor.size() - 2) : minor;
  const char* crlf = "\r\n";
  std::string s;
  s += "Error #     :" + ListNumber(x.error_number) + crlf;
  s += "Error Line  :" + ListNumber(x.error_line) + crlf;
  s += "Routine     : " + x.routine + crlf;
  s += "Command #   :" + x.command_label + crlf;
  s += "Program #   :" + ListNumber(x.program_number) + crlf;
  s += "System #    : " + x.system_number + crlf;
  s += "Version #   : " + x.version + crlf;
  s += "Mfg. Date   : " + x.mfg_date + crlf;
  s += "DOS Version :" + dos + crlf;
  s += "Today's Date: " + x.today + crlf;
  s += std::string("------------------------") + crlf;
  return s;
}

namespace {
// While this is null, the log entry keeps the default version and date of ErrorLogFacts.
VersionReader g_version_reader = nullptr;
}
void SetVersionReader(VersionReader reader) { g_version_reader = reader; }

void HandleError(int number, int line, std::string_view detail) {
  FrameState& f = Frame();
  // The routine that failed; the report's own text routines rename the one running.
  const std::string routine(RoutineName());
  platform::AbandonAll();
  UseLabelColour();
  Beep();
  ClearToBottom(18, 0);
  MoveCursor(18, 0);
  PrintLine();
  PrintLine("Terminal error " + ListNumber(number) + " at line " + ListNumber(line) + " of program " +
            ListNumber(f.program.number));
  PrintLine("Error in Routine: " + routine);
  if (number == platform::kPermissionDenied) PrintLine("Data " + f.DiskWord + " Write Protected");
  ShowPressToContinue(0);

  auto& priv = platform::Machine().Private();
  const bool had_input = priv.input_taken != 0;
  for (;;) {
    const std::string key = platform::WaitKey();
    if (key.size() == 1 && key[0] == platform::kEnterKey) break;
  }
  priv.input_taken = 0;

  // Logging: any error here abandons the log entry.
  bool logged = false;
  try {
    ErrorLogFacts x;
    x.error_number = number;
    x.error_line = line;
    x.routine = routine;
    x.command_label = f.CommandLabel;
    x.program_number = f.program.number;
    x.system_number = f.SystemNumber;
    if (f.SystemNumber != "99" && g_version_reader != nullptr) g_version_reader(x.version, x.mfg_date);
    Area a = Area::Locate();
    x.dos_major = a.Sys(sysblock::kDosMajor);
    x.dos_minor = a.Sys(sysblock::kDosMinor);
    x.today = f.HasAccountingBlock ? a.AcctText(acct::kTodayDate, 8) : std::string(8, ' ');
    AppendErrorLog(f.company.Log(), ErrorLogEntry(x));
    logged = true;
  } catch (const platform::Error&) {
  }
  // The error's own text (which number of which file, a host path) goes to the diagnostics
  // log, whose lines may be of any length; the error log's entry keeps its eleven lines.
  // What the launcher says when the error recurs and the top menu comes instead: whether the
  // errors are in the log.
  if (had_input) priv.errors_reported = priv.errors_logged = 0;
  if (priv.errors_reported < 255) {
    ++priv.errors_reported;
    if (logged) ++priv.errors_logged;
  }
  if (!detail.empty()) {
    std::string command = TrimRight(f.CommandLabel);
    command.erase(0, command.find_first_not_of(' '));
    std::string text = "Program " + std::to_string(f.program.number) + " error " + std::to_string(number) +
                       " at line " + std::to_string(line) + " in " + routine;
    if (!command.empty()) text += " (command " + command + ")";
    text += ": " + std::string(detail);
    AppendDiagnostics(f.company, text);
  }
  platform::AbandonAll();

  Area a = Area::Locate();
  if (f.HasAccountingBlock && a.Acct(acct::kDiagnostics) != 0) {
    // Diagnostics mode: the platform reports the error in its own words and the program ends.
    // Two short lines, so that the launcher's screen breaks neither.
    std::string command = TrimRight(f.CommandLabel);
    command.erase(0, command.find_first_not_of(' '));
    std::string report = "Program " + std::to_string(f.program.number) + " stopped: error " + std::to_string(number) +
                         " at line " + std::to_string(line);
    if (!command.empty()) report += " (command " + command + ")";
    report += ".\nRoutine: " + routine;
    std::snprintf(priv.exit_report, sizeof priv.exit_report, "%s", report.c_str());
    EndNow(2);
  }

  if (f.program.number == kMenuDriver.number || f.program.number == kDispatcher.number) {
    // An error that recurs at every start would trap the operator in this report for ever:
    // the third restart in a row without any input in between leaves to the top menu.
    priv.error_restarts = had_input ? 1 : static_cast<uint8_t>(priv.error_restarts + 1);
    if (priv.error_restarts >= 3) {
      priv.error_restarts = 0;
      priv.left_after_errors = 1;  // the top menu says why it appears
      MoveCursor(24, 79);
      CursorOff();
      RequestLaunch(kBackToTopMenu, f.ProgramPrefix + "99HOME.EXE", " ", 0, 0, 0);
    }
    Restart();
  }
  if (f.HasAccountingBlock) AreaQueue(a).CutAfterCurrent();
  if (f.SystemNumber != "99") ChainTo("NXT");
  MoveCursor(24, 79);
  CursorOff();
  RequestLaunch(kBackToTopMenu, f.ProgramPrefix + "99HOME.EXE", "", 0, 0, 0);
}

void ChainTo(std::string_view code) {
  SetRoutine("9801 Run/Chain");
  FrameState& f = Frame();
  const std::string name = f.SystemNumber + std::string(code);
  ShowWaitMessage(Screen().MessageRow);
  CursorOff();
  MoveCursor(0, 0);
  const std::string full = f.ProgramPrefix + name;
  {
    Area a = Area::Locate();
    // A name longer than the field is cut to fit. Drive C, prefix Q and code NXT under system 01
    // give "C:Q01NXT".
    const int n = static_cast<int>(std::min<size_t>(full.size(), sysblock::kStartNameSize));
    a.SetSys(sysblock::kStartNameLength, static_cast<uint8_t>(n));
    for (int i = 0; i < n; ++i) a.SetSys(sysblock::kStartName + i, static_cast<uint8_t>(full[i]));
  }
  // CloseAll is used here, not AbandonAll as on the error paths; an error it throws leaves ChainTo
  // before anything is started.
  platform::CloseAll();
  auto read_back = [] {
    Area a = Area::Locate();
    return a.CountedText(a.BlockStart(1) + sysblock::kStartNameLength, a.BlockStart(1) + sysblock::kStartName);
  };
  platform::FlushScreen();
  try {
    platform::ExecProgram(read_back());
  } catch (const platform::Error&) {
  }
  // Set again in case the first attempt changed it: ErrorLineOf can take 9801 from this name if
  // the second attempt fails.
  SetRoutine("9801 Run/Chain");
  platform::ExecProgramAlternate(read_back());
  // ExecProgramAlternate throws on failure; reaching here means it returned without starting.
  throw platform::Error(platform::kFileNotFound, "program file " + read_back() + ".EXE not started");
}

void RequestLaunch(int request, std::string_view file_name, std::string_view parameter, int word1, int word2,
                   int word3) {
  Area a = Area::Locate();
  a.SetByte(header::kRequestCode, static_cast<uint8_t>(request));
  // Up to 13 characters; the zero after a name of full length falls on the first byte of the
  // parameter text, which follows, so readers take at most 13.
  a.SetZeroText(header::kProgramName, file_name.substr(0, header::kProgramNameSize));
  // Must follow the name: written earlier, its first byte would be overwritten by the closing zero
  // of a 13-character name. One byte is kept for its own zero.
  a.SetZeroText(header::kParameterText, parameter.substr(0, header::kParameterTextSize - 1));
  a.SetWord(header::kParameterWords, static_cast<uint16_t>(word1));
  a.SetWord(header::kParameterWords + 2, static_cast<uint16_t>(word2));
  a.SetWord(header::kParameterWords + 4, static_cast<uint16_t>(word3));
  platform::AbandonAll();
  EndNow(0);
}

void Restart() { throw RestartSignal{}; }

ProgramEnd ProgramEnd::Chain(std::string program_code, bool cut) {
  ProgramEnd e;
  e.kind = kChain;
  e.code = std::move(program_code);
  e.cut_queue = cut;
  return e;
}

ProgramEnd ProgramEnd::Launch(int request, std::string file, std::string parameter, int word1) {
  ProgramEnd e;
  e.kind = kLaunch;
  e.request = request;
  e.code = std::move(file);
  e.parameter = std::move(parameter);
  e.word1 = word1;
  return e;
}

ProgramEnd ProgramEnd::Restart() {
  ProgramEnd e;
  e.kind = kRestart;
  return e;
}

ProgramEnd ProgramEnd::End() { return ProgramEnd{}; }

ProgramEnd ProgramEnd::EndWithReport(std::string message) {
  ProgramEnd e;
  e.message = std::move(message);
  return e;
}

namespace {

// Carries out how the body said the program ends; returns only for kEnd.
void CarryOut(const ProgramEnd& e) {
  switch (e.kind) {
    case ProgramEnd::kChain:
      if (e.cut_queue) {
        Area a = Area::Locate();
        if (a.HasAccountingBlock()) AreaQueue(a).CutAfterCurrent();
      }
      ChainTo(e.code);
    case ProgramEnd::kLaunch: RequestLaunch(e.request, e.code, e.parameter, e.word1, 0, 0);
    case ProgramEnd::kRestart: Restart();
    case ProgramEnd::kEnd: break;
  }
  if (e.message) {
    // The top menu shows what the program said until the operator has read it.
    auto& report = platform::Machine().Private().exit_report;
    std::snprintf(report, sizeof report, "%s", e.message->c_str());
  }
}

}  // namespace

int RunProgram(const ProgramIdentity& identity, const std::function<ProgramEnd()>& body) {
  if (!platform::HaveMachine() && !platform::AttachMachineFromEnvironment()) {
    std::fprintf(stderr,
                 "Q%s%s: no machine image (environment variable %s unset or stale); "
                 "start the system with Q99HOME.\n",
                 "01", identity.code, platform::kImageEnvironment);
    return 1;
  }
  platform::StampStart(identity.number);
  platform::UseTerminal(::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO));
  bool error_pending = false;
  int pending_number = 0, pending_line = 0;
  std::string pending_detail;
  int errors_in_trap = 0;
  for (;;) {
    try {
      if (error_pending) {
        error_pending = false;
        HandleError(pending_number, pending_line, pending_detail);
      }
      if (!StartProgram(identity)) {
        std::fflush(nullptr);
        return 0;
      }
      errors_in_trap = 0;
      CarryOut(body());
      platform::FlushScreen();
      return 0;
    } catch (const RestartSignal&) {
      platform::AbandonAll();
    } catch (const platform::Error& e) {
      // An error that the trap's own recovery raises again and again (a dispatcher that cannot
      // be started) must not keep the operator in the report: leave to the top menu.
      if (++errors_in_trap > 3) {
        platform::Machine().Private().left_after_errors = 1;
        RequestLaunch(kBackToTopMenu, Frame().ProgramPrefix + "99HOME.EXE", " ", 0, 0, 0);
      }
      error_pending = true;
      pending_number = e.number();
      pending_line = ErrorLineOf(e);
      pending_detail = e.detail();
    }
  }
}

}  // namespace common
