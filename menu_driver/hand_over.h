#pragma once
// How the menu driver leaves: to the dispatcher with a queue to run, to the top menu, or a
// fresh start of the driver. The screens decide; Run() (menu_bar.cpp) acts on the decision, so
// that every screen can be driven in a test without the process ending.
#include <string>

namespace menu_driver {

struct HandOver {
  enum Kind { kDispatcher, kTopMenu, kRestart };
  Kind kind;
  std::string file;  // kTopMenu: the top menu's program file for the hand-over request
};

}  // namespace menu_driver
