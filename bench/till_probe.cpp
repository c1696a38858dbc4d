// Run under callgrind by bench/run.sh: the cash receipts entry screen of Q01TILL on the plain
// demo company, with a scripted storm of ZAL_KEYS keys, every screen rendered to standard
// output. The storm keys an entry's twelve lines, then goes on between its OK question and its
// last line's amount ("N", Enter, an amount, Enter), so every key goes through Input and its
// echo, and every Enter through the totals on the screen. Two runs with different counts give
// the instructions of one key.
#include <cstdlib>
#include <string>

#include "cash_journals/program_start.h"
#include "cash_journals/till_state.h"
#include "common/frame.h"
#include "common/ledger_index.h"
#include "platform/console.h"
#include "platform/machine_image.h"
#include "tests/harness/test_machine.h"

int main() {
  testing_support::TestMachineOptions o;
  o.company = "BAKERY";
  o.data_drive = 'B';
  testing_support::TestMachine machine(o);
  const std::string make = std::string(ZAL_BINARY_DIR) + "/bin/zaltool new " + ZAL_SOURCE_DIR +
                           "/demo/bakery.company " + machine.DriveDirectory('B') + " >/dev/null";
  if (std::system(make.c_str()) != 0) return 1;
  machine.SetCurrentCommand(0, 12, 1);
  if (!common::StartProgram(common::kCashJournals)) return 1;
  common::MakeLedgerIndexBlock();
  common::LoadIndex(common::Frame().company);

  const char* keys = std::getenv("ZAL_KEYS");
  const int n = keys != nullptr ? std::atoi(keys) : 0;
  std::string script = "03\r20\r85\rWalk-in\r";
  for (int i = 0; i < 12; ++i) script += "4000\r100\r";
  while (static_cast<int>(script.size()) < n) script += "N\r250\r";
  script.resize(static_cast<size_t>(n) > script.size() ? script.size() : static_cast<size_t>(n));
  platform::Machine().Private().terminal_output = 1;  // render to standard output
  for (char c : script) machine.Type(std::string(1, c));
  cash_journals::TillState s;
  try {
    cash_journals::RunCommand(s);
  } catch (const platform::KeyboardExhausted&) {
  }
  return 0;
}
