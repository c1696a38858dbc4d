// A stand-in program for the end-to-end tests of the launcher. It is placed under a program
// file name (say Q01NXT.EXE) and follows the script in the environment variable ZAL_ACT_<name>
// (ZAL_ACT_Q01NXT), a list of steps separated by ";":
//   show:TEXT       write TEXT on the next screen row (from row 0)
//   request?        show "REQUEST=<n>", the hand-over request code found at start
//   flag            show "STARTED=<n>" (system block offset 74), then set it to 1
//   key             wait for one byte typed on the terminal and show "KEY=<c>"
//   garble          send the terminal blinking red bold, a hidden cursor and half an escape
//                   sequence, as a program dying in the middle of its output would
//   request:1:NAME  write hand-over request 1 with the program name, and end
//   request:2       write hand-over request 2, and end
//   report:TEXT     leave TEXT ("|" = line end) as the exit report, and end with status 3
//   exit:N          end with status N
//   abort           die with SIGABRT
//   pause           wait until a signal ends the program
// Without a machine image it ends at once, as every program of the system does.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/area.h"
#include "platform/machine_image.h"

namespace {

int next_row = 0;

void Show(const std::string& text) {
  auto& m = platform::Machine();
  uint8_t* row = m.Linear(platform::kColourVideo) + (next_row % 25) * 160;
  for (size_t i = 0; i < text.size() && i < 80; ++i) {
    row[i * 2] = static_cast<uint8_t>(text[i]);
    row[i * 2 + 1] = 7;
  }
  ++next_row;
}

std::string ProgramName(const char* argv0) {
  std::string name = argv0;
  if (const size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (const size_t dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (!platform::AttachMachineFromEnvironment()) return 0;
  common::Area area = common::Area::Locate();
  if (!area.SignatureValid()) return 0;
  const int request_at_start = area.Byte(common::header::kRequestCode);
  const char* script_env = std::getenv(("ZAL_ACT_" + ProgramName(argc > 0 ? argv[0] : "")).c_str());
  std::string script = script_env != nullptr ? script_env : "";

  size_t pos = 0;
  while (pos <= script.size()) {
    size_t end = script.find(';', pos);
    if (end == std::string::npos) end = script.size();
    const std::string step = script.substr(pos, end - pos);
    pos = end + 1;
    if (step.rfind("show:", 0) == 0) {
      Show(step.substr(5));
    } else if (step == "request?") {
      Show("REQUEST=" + std::to_string(request_at_start));
    } else if (step == "flag") {
      Show("STARTED=" + std::to_string(area.Sys(common::sysblock::kSystemStarted)));
      area.SetSys(common::sysblock::kSystemStarted, 1);
    } else if (step == "key") {
      char c = 0;
      while (::read(STDIN_FILENO, &c, 1) < 0) {
      }
      Show(std::string("KEY=") + c);
    } else if (step == "garble") {
      const char bytes[] = "\x1b[1;5;31m\x1b[?25l\x1b[3";
      ssize_t ignored = ::write(STDOUT_FILENO, bytes, sizeof bytes - 1);
      (void)ignored;
    } else if (step.rfind("request:1:", 0) == 0) {
      area.SetByte(common::header::kRequestCode, 1);
      area.SetZeroText(common::header::kProgramName, step.substr(10, common::header::kProgramNameSize - 1));
      return 0;
    } else if (step == "request:2") {
      area.SetByte(common::header::kRequestCode, 2);
      area.SetZeroText(common::header::kProgramName, "Q99HOME.EXE");
      return 0;
    } else if (step.rfind("report:", 0) == 0) {
      std::string text = step.substr(7);
      for (char& c : text)
        if (c == '|') c = '\n';
      auto& p = platform::Machine().Private();
      std::strncpy(p.exit_report, text.c_str(), sizeof p.exit_report - 1);
      return 3;
    } else if (step.rfind("exit:", 0) == 0) {
      return std::atoi(step.c_str() + 5);
    } else if (step == "abort") {
      const struct rlimit no_core {0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);  // no core file left in the test's directory
      std::abort();
    } else if (step == "pause") {
      for (;;) ::pause();
    }
    if (end == script.size()) break;
  }
  return 0;
}
