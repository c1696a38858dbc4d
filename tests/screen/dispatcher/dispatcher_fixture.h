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
#include "tests/screen/dispatcher/system_config_text.h"

namespace dispatcher_test {

struct QueuedCommand {
  int flags = 0;
  int command = 0;
  int sub_number = 0;
};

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
inline common::ProgramEnd StartDispatcher() {
  common::StartProgram(common::kDispatcher);
  dispatcher::DispatcherState state;
  return dispatcher::Decide(state);
}

}  // namespace dispatcher_test
