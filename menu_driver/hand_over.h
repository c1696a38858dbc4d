#pragma once
// How the menu driver leaves: to the dispatcher with a queue to run, to the top menu, or a
// fresh start of the driver. The screens that decide it do so deep inside a command; they throw
// the program's end (common::ProgramEnd), which Run() (menu_bar.cpp) returns to the frame, so
// that every screen can be driven in a test without the process ending.
#include <string>

#include "common/area.h"
#include "common/frame.h"

namespace menu_driver {

[[noreturn]] inline void HandOverToDispatcher() { throw common::ProgramEnd::Chain("NXT"); }
// `file`: the top menu's program file for the hand-over request.
[[noreturn]] inline void HandOverToTopMenu(const std::string& file) {
  throw common::ProgramEnd::Launch(common::kBackToTopMenu, file, " ");
}
[[noreturn]] inline void StartAgain() { throw common::ProgramEnd::Restart(); }

}  // namespace menu_driver
