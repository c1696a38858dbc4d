#pragma once
// Making sure the next program's file is on its disk before chaining to it: when the file
// cannot be opened, the operator is asked to put the right disk in the program drive.
#include <array>
#include <string>

#include "common/input.h"
#include "common/frame.h"
#include "dispatcher/state.h"

namespace dispatcher {

struct DiskWordList {
  const char* numbers;  // each command number with a blank in front
  const char* word;
};
// Searched in order for the command number written with its leading blank.
inline constexpr std::array<DiskWordList, 4> DiskWordLists{{
    {" 11 12 13 14 15 16 17 18 99", "Enter"},
    {" 21 22 23 24 25 26 27 31 32 33 34 35 36 37 38 73 76", "Post/Print"},
    {" 41 42 43 44 45 71 72 74 75", "Maintain"},
    {" 61 62 63 64 65 66 67 68 69 70", "proper"},
}};

// The disk word for a command number; empty when no list holds it.
std::string DiskWordFor(int command);

// The program file of a program code: program prefix + "01" + code + ".EXE".
std::string ProgramFile(const std::string& code);

// Whether the program file opens for reading (every error counts as "not there").
bool ProgramFilePresent(const std::string& code);

// The dispatcher's key table (set at every start): Escape and F1 give code 1, which ends the
// wait with 4, back to the menu driver; F2-F10 give code 0, which ends it with 3, as Backspace.
inline constexpr int kMenuDriverCode = 1;
inline constexpr int kMenuDriverResult = common::FunctionResult(kMenuDriverCode);  // 4

// The dispatcher's own key wait: Enter kEmptyEnter (2), Backspace kEmptyBackspace (3), Escape
// KeyTable(1) + 3, function key Fn KeyTable(n) + 3; any other key beeps and is ignored. The
// cursor shows while it waits.
int DispatcherKeyWait();

// Probes the next program's file and chains to it; while it is missing, shows the disk prompt
// for `state.command`: Enter tries again, Escape (or F1) returns to the menu driver with the
// rest of the queue in place, Backspace and F2-F10 show the prompt again. In diagnostics mode 1
// anything but Enter restarts, which drops the command. A command number in no disk word list
// gives "Command Not Implemented" and a restart.
common::ProgramEnd LocateProgramFile(DispatcherState& state);

}  // namespace dispatcher
