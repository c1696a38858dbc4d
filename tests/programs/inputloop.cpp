// Benchmark program: one field-input loop. With ZAL_KEYS set, types that many keys from a
// script (and renders each to standard output); without it waits in Input on the terminal.
#include <cstdlib>
#include <string>

#include "common/frame.h"
#include "common/input.h"
#include "common/screen.h"
#include "platform/console.h"
#include "platform/machine_image.h"

int main() {
  return common::RunProgram(common::kGeneralJournal, [] {
    common::ClearScreen();
    common::UseDataColour();
    if (const char* keys = std::getenv("ZAL_KEYS")) {
      platform::UseTerminal(false);
      platform::Machine().Private().terminal_output = 1;  // render to standard output
      const int n = std::atoi(keys);
      for (int i = 0; i < n; i += 10) platform::ScriptInput("123456789\r");
      try {
        for (;;) {
          common::MoveCursor(5, 10);
          common::Input(common::FieldType::kText, 20);
        }
      } catch (const platform::KeyboardExhausted&) {
      }
      return common::ProgramEnd::End();
    }
    common::MoveCursor(5, 10);
    common::Input(common::FieldType::kText, 20);
    return common::ProgramEnd::End();
  });
}
