#pragma once
// The program frame every program runs in: start-up, the one error trap, the error log, and the
// hand-over from one program to the next.
//
// Which failures throw and which return:
//
// - Every failure is a platform::Error carrying its number (platform/error.h), thrown. It runs
//   up to RunProgram, whose one error trap (HandleError) reports it, logs it and recovers. A
//   number nobody expects, damaged stored data, a file that must be there and is not: all of
//   these are thrown and never caught on the way, except to put back state (a booking run's
//   counters) before throwing on.
// - A routine returns a failure instead, as a status (0 = done, else the error number), only
//   where the system answers that failure with an operator's message and goes on: it catches
//   that one number around that one operation and returns it. These are the journal writer
//   and the standard entries writer (kJournalDiskFull on a full disk), ReadConfig
//   (kConfigUnreadable) and ReadStatus2 / WriteStatus2 (the number). The caller answers every
//   status: with the message the screen shows for it, or by throwing it on when it has none.
// - A value the operator typed that a field refuses is neither: the screen shows its message
//   on the error line and asks the field again.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/company.h"
#include "platform/error.h"

namespace common {

struct ProgramIdentity {
  const char* code;    // "HUB", "NXT", "BOOK", "TILL", "XFORM"
  int number;          // ProgramNumber: 102, 103, 104, 106, 199
};
inline constexpr ProgramIdentity kMenuDriver{"HUB", 102};
inline constexpr ProgramIdentity kDispatcher{"NXT", 103};
inline constexpr ProgramIdentity kGeneralJournal{"BOOK", 104};
inline constexpr ProgramIdentity kCashJournals{"TILL", 106};
inline constexpr ProgramIdentity kConversion{"XFORM", 199};

// What the frame read from the area at start.
struct FrameState {
  ProgramIdentity program{"", 0};
  std::string SystemNumber = "01";
  std::string ProgramPrefix;   // program drive letter, ":", prefix character
  Company company;             // the one the program works on: data drive and code
  int CurrentFlags = 0;
  int CurrentCommand = 0;
  int CurrentOption = 0;       // the sub-number
  std::string CommandLabel;    // " 32.3 ", " 11 ", empty without an accounting block
  bool HasAccountingBlock = false;
  std::string DiskWord = "Disk";
  std::string DiskWordLower = "disk";
};
FrameState& Frame();
int ProgramNumber();

// How a program ends: the one value every program's body returns, which RunProgram carries
// out. The screens decide; only the frame acts, so that a body can be run and checked in a test
// without ending the process.
struct ProgramEnd {
  enum Kind {
    kChain,    // ChainTo(code), the queue cut after the current command first when cut_queue
    kLaunch,   // RequestLaunch(request, code, parameter, word1, 0, 0): the resident loader acts
    kRestart,  // Restart(): the program runs again from its first step
    kEnd,      // the program ends here; `message`, when there is one, is left for the launcher
  };
  Kind kind = kEnd;
  std::string code;        // kChain: the program code ("NXT"); kLaunch: the program file
  bool cut_queue = false;  // kChain: FLUSH, the rest of the queue is dropped
  int request = 0;         // kLaunch: kStartProgram or kBackToTopMenu (area.h)
  std::string parameter;   // kLaunch
  int word1 = 0;           // kLaunch: the first parameter word
  std::optional<std::string> message;  // kEnd: the launcher shows it once the program ended

  static ProgramEnd Chain(std::string program_code, bool cut_queue = false);
  static ProgramEnd Launch(int request, std::string file, std::string parameter, int word1 = 0);
  static ProgramEnd Restart();
  static ProgramEnd End();
  static ProgramEnd EndWithReport(std::string message);
};

// main() of every program: attaches the machine image, then runs StartProgram and the body and
// carries out the end it returns, catching every error in HandleError; Restart runs both again.
int RunProgram(const ProgramIdentity& identity, const std::function<ProgramEnd()>& body);

// The common start-up. Returns false when the area's signature is wrong (the program ends).
bool StartProgram(const ProgramIdentity& identity);

// The error trap: report, log, recover. Never returns. `detail` is the error's own text for
// support (which number of which file, what was expected); the diagnostics log keeps it.
[[noreturn]] void HandleError(int number, int line, std::string_view detail = {});

// The hand-overs themselves, which the frame carries out for a ProgramEnd and for the error
// trap; a program's body returns its end instead of calling them.
//
// Ends the program and starts program SystemNumber + code ("9801 Run/Chain").
[[noreturn]] void ChainTo(std::string_view code);
// Writes a hand-over request for the resident loader (a HandOverRequest, area.h) and ends the
// program.
[[noreturn]] void RequestLaunch(int request, std::string_view file_name, std::string_view parameter,
                                int word1, int word2, int word3);
// Runs the program again from its first step.
[[noreturn]] void Restart();

// The error line of an error: its own line, else the number at the start of RoutineName.
int ErrorLineOf(const platform::Error& e);

// The eleven lines of an error-log entry, each ended by CR LF. An error's own text is not one
// of them: HandleError writes it to the diagnostics log (diagnostics_log.h).
struct ErrorLogFacts {
  int error_number = 0;
  int error_line = 0;
  std::string routine;
  std::string command_label;
  int program_number = 0;
  std::string system_number;
  std::string version;        // empty when the system configuration could not be read
  std::string mfg_date;
  int dos_major = 0;
  int dos_minor = 0;
  std::string today;          // eight characters
};
std::string ErrorLogEntry(const ErrorLogFacts& facts);

// The version and manufacture date from the system configuration file; false when it cannot
// be read. Installed by the system configuration reader.
using VersionReader = bool (*)(std::string& version, std::string& mfg_date);
void SetVersionReader(VersionReader reader);

}  // namespace common
