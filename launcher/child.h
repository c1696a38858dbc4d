#pragma once
// Running one program of the suite as the launcher's child and telling how it ended.
#include <string>

namespace launcher {

struct ChildEnd {
  enum Kind {
    kNotStarted,  // the program file could not be started (error_number, detail)
    kExited,      // it ended by itself (exit_status)
    kKilled,      // a signal ended it (signal_number)
  };
  Kind kind = kExited;
  int exit_status = 0;
  int signal_number = 0;
  int error_number = 0;
  std::string detail;
};

// Starts program `full_name` (a DOS name such as "C:Q01NXT" or "Q01HUB.EXE") in a child
// process through the platform's loader, trying its second method when the first fails, and
// waits until it ends. While it runs, the launcher's fatal-signal cleanup ends it too.
ChildEnd RunChild(const std::string& full_name);

// The pid of the child running now, 0 when none (read by the fatal-signal cleanup).
int RunningChild();

}  // namespace launcher
