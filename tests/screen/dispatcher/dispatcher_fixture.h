#pragma once
// What the dispatcher's screen tests share: a machine, the system configuration file and the
// queue written the way the menu driver and the resident loader leave them, and one run of
// the dispatcher's decision as main's body would make it.
#include <array>
#include <string>
#include <vector>

#include "common/area.h"
#include "common/frame.h"
#include "dispatcher/run.h"
#include "dispatcher/state.h"
#include "tests/harness/test_machine.h"

namespace dispatcher_test {

struct QueuedCommand {
  int flags = 0;
  int command = 0;
  int sub_number = 0;
};

// The fourteen numbers of the configuration file, in the file's order.
using ConfigNumbers = std::array<int, 14>;
inline constexpr ConfigNumbers kPlainNumbers = {0, 2, 5, 60, 2, 1, 1, 1, 7, 8, 9600, 1, 42, 1};

// The thirty lines of a system configuration file.
inline std::string SystemConfigText(const ConfigNumbers& numbers = kPlainNumbers,
                                    const std::string& version_line = "2,1,a,03/15/91",
                                    const std::string& report_id = "ACME BOOKKEEPING SERVICE") {
  std::string t;
  auto line = [&](const std::string& s) { t += s + "\r\n"; };
  line("ZAL G/A SYSTEM CONFIGURATION");
  for (int i = 2; i <= 5; ++i) line("TITLE LINE " + std::to_string(i));
  line(" 8 ");
  for (int i = 1; i <= 8; ++i) line("SETTING LINE " + std::to_string(i));
  line(version_line);
  line(report_id);
  for (int n : numbers) line((n < 0 ? "" : " ") + std::to_string(n) + " ");
  return t;
}

inline void WriteSystemConfig(const testing_support::TestMachine& m, const std::string& text = SystemConfigText()) {
  m.WriteFile('C', "Q01SYCNF.ZAL", text);
}

// Writes the queue as the menu driver hands it over: the command just finished at 60-62 and
// the waiting entries from 63 on, the rest zero.
inline void WriteQueue(const testing_support::TestMachine& m, QueuedCommand finished,
                       const std::vector<QueuedCommand>& waiting) {
  common::Area a = m.area();
  for (int i = common::acct::kCurrentCommand; i <= 104; ++i) a.SetAcct(i, 0);
  a.SetAcct(60, static_cast<uint8_t>(finished.flags));
  a.SetAcct(61, static_cast<uint8_t>(finished.command));
  a.SetAcct(62, static_cast<uint8_t>(finished.sub_number));
  int offset = common::acct::kQueue;
  for (const QueuedCommand& q : waiting) {
    a.SetAcct(offset, static_cast<uint8_t>(q.flags));
    a.SetAcct(offset + 1, static_cast<uint8_t>(q.command));
    a.SetAcct(offset + 2, static_cast<uint8_t>(q.sub_number));
    offset += 3;
  }
}

// A program file in the program drive's directory.
inline void PlaceProgram(const testing_support::TestMachine& m, const std::string& code) {
  m.WriteFile('C', "Q01" + code + ".EXE", "program " + code);
}

// One start of the dispatcher: the frame's start-up, then the decision main's body acts on.
inline dispatcher::Outcome StartDispatcher() {
  common::StartProgram(common::kDispatcher);
  dispatcher::DispatcherState state;
  return dispatcher::Decide(state);
}

}  // namespace dispatcher_test
