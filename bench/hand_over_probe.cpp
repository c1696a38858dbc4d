// Run by tools/hot-functions.sh: the demo session of session_bench's round trip (BAKERY
// selected, then "16" Enter "1" Enter: Q01HUB -> Q01NXT -> Q01BOOK, Esc back to the menu) with
// one program started through a command of the caller's from the first trip on (the menu
// driver from its start after the first trip), so that the command (callgrind) sees what that
// program runs on the way.
//
//   hand_over_probe PROGRAM COMMAND [TRIPS]    e.g. Q01BOOK "valgrind --tool=callgrind ..."
//
// The program file PROGRAM.EXE becomes a shell script that runs COMMAND with the built program
// as its last argument. Exit status 0 when every trip came back to the menu.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/harness/demo_install.h"
#include "tests/harness/pty_session.h"

using testing_support::PtySession;

namespace {

constexpr int kWaitMs = 60000;  // a program under callgrind starts slowly

bool Step(PtySession& s, const std::string& keys, const std::string& text) {
  s.Type(keys);
  if (s.WaitForText(text, kWaitMs) && s.WaitForKeyWait(kWaitMs)) return true;
  std::fprintf(stderr, "hand-over probe: \"%s\" did not come after %s:\n%s\n", text.c_str(), keys.c_str(),
               s.ScreenText().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: hand_over_probe PROGRAM COMMAND [TRIPS]\n");
    return 2;
  }
  const std::string program = argv[1];
  const int trips = argc > 3 ? std::atoi(argv[3]) : 2;
  PtySession s;
  const std::string failed = testing_support::InstallDemo(s, {"Q01NXT", "Q01HUB", "Q01BOOK"}, "bakery");
  if (!failed.empty()) {
    std::fprintf(stderr, "hand-over probe: %s\n", failed.c_str());
    return 1;
  }
  s.Start();
  if (!s.WaitForText("Enter Command Number or", kWaitMs) || !testing_support::SelectBakery(s).empty()) {
    std::fprintf(stderr, "hand-over probe: the menu with BAKERY did not come:\n%s\n", s.ScreenText().c_str());
    return 1;
  }
  // From the next start of the program on (the menu driver's after the first trip).
  const std::string file = s.ProgramDirectory() + "/" + program + ".EXE";
  std::remove(file.c_str());
  std::ofstream(file) << "#!/bin/sh\nexec " << argv[2] << " " << PtySession::BuiltProgram(program) << "\n";
  ::chmod(file.c_str(), 0755);
  for (int t = 0; t < trips; ++t) {
    if (!Step(s, "16\r", "Command Queue: 16") || !Step(s, "1", "Command Queue: 16") || !Step(s, "\r", " ESC: END ") ||
        !Step(s, "\x1b", "Command Queue: Empty"))
      return 1;
  }
  return 0;
}
