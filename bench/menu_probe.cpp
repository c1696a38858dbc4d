// Run under callgrind by bench/run.sh: the main menu of the menu driver with ZAL_KEYS presses of
// Right (each one a switch to the next pull-down), every screen rendered to standard output.
// Two runs with different counts give the instructions of one switch.
#include <cstdlib>

#include "common/area.h"
#include "common/frame.h"
#include "menu_driver/hub_state.h"
#include "menu_driver/menu_bar.h"
#include "menu_driver/startup.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/machine_image.h"
#include "tests/harness/test_machine.h"

int main() {
  testing_support::TestMachine machine;
  platform::Machine().Private().fixed_clock = *platform::ParseClockSetting("1991-03-15 10:30:05");
  if (!common::StartProgram(common::kMenuDriver)) return 1;
  machine.area().SetAcct(common::acct::kQueueEnabled, 1);
  platform::Machine().Private().terminal_output = 1;  // render to standard output
  menu_driver::HubState s;
  menu_driver::DriverInitialisation(s);
  const char* keys = std::getenv("ZAL_KEYS");
  const int n = keys != nullptr ? std::atoi(keys) : 0;
  for (int i = 0; i < n; ++i) machine.Type(testing_support::TestMachine::Right());
  try {
    menu_driver::MainMenuLoop(s);
  } catch (const platform::KeyboardExhausted&) {
  }
  return 0;
}
