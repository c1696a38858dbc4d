/*
 * Finds the program file to chain to and, while it cannot be opened, asks the operator for the
 * right disk. LocateProgramFile alternates between probing the file and waiting for a key. Escape
 * does not leave that loop: it changes the wanted program to the menu driver, which is probed in
 * the same way. The loop ends in a chain to a program that was found, or in a restart.
 */
#include "dispatcher/disk_prompt.h"

#include "common/area.h"
#include "common/frame.h"
#include "common/screen.h"
#include "common/text_format.h"
#include "platform/bios_keys.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace dispatcher {

namespace {
inline constexpr int kProbeFileNumber = 1;
}

std::string DiskWordFor(int command) {
  const std::string number = common::StrNumber(command);
  // The number is searched for as text and the first list containing it wins, so the order of the
  // lists matters.
  for (const DiskWordList& list : DiskWordLists)
    if (std::string_view(list.numbers).find(number) != std::string_view::npos) return list.word;
  return {};
}

std::string ProgramFile(const std::string& code) {
  return common::Frame().ProgramPrefix + "01" + code + ".EXE";
}

bool ProgramFilePresent(const std::string& code) {
  // Every open file is closed, not just the probe's number, so a caller must not count on a file
  // staying open across this call.
  platform::CloseAll();
  try {
    platform::Open(kProbeFileNumber, ProgramFile(code), platform::FileMode::kInput);
  } catch (const platform::Error&) {
    return false;
  }
  platform::Close(kProbeFileNumber);
  return true;
}

int DispatcherKeyWait() {
  const auto& s = common::Screen();
  common::CursorOn();
  int result = 0;
  // Zero means no answer yet. A recognised key skips the beep through continue, and if its
  // function result is zero the wait simply goes on.
  while (result == 0) {
    const std::string key = platform::WaitKey();
    if (key.size() == 2 && static_cast<uint8_t>(key[0]) == s.ExtendedKeyPrefix) {
      const int f = static_cast<uint8_t>(key[1]) - s.FunctionKeyBase;
      if (f >= 1 && f <= 10) {
        result = common::FunctionResult(common::KeyTable()[f]);
        continue;
      }
    } else if (key.size() == 1 && key[0] == platform::kEnterKey) {
      result = common::kEmptyEnter;
      continue;
    } else if (key.size() == 1 && key[0] == platform::kBackspaceKey) {
      result = common::kEmptyBackspace;
      continue;
    } else if (key.size() == 1 && key[0] == platform::kEscapeKey) {
      // Escape gives whatever function key 1 is set to give.
      result = common::FunctionResult(common::KeyTable()[1]);
      continue;
    }
    common::Beep();
  }
  common::CursorOff();
  return result;
}

namespace {

// The prompt's lines; false when the command is in no disk word list (the caller then shows
// "Command Not Implemented").
bool ShowDiskPrompt(int command) {
  const auto& s = common::Screen();
  common::ClearToBottom(3, 0);
  common::UseLabelColour();
  // Centres a text about 22 columns wide: on an 80-column screen it starts at column 29.
  const int c = s.ScreenWidth / 2 - 11;
  common::PrintAt(6, c, "Please  ensure  that  the");
  const std::string word = DiskWordFor(command);
  if (word.empty()) return false;
  const std::string drive = common::Frame().ProgramPrefix.substr(0, 1);
  common::PrintAt(7, c, word + " disk is in drive " + drive + ".");
  common::PrintAt(9, c, "When ready press ");
  common::UseInverse();
  common::Print(s.EnterKeyLabel);
  common::RestoreColour();
  common::PrintAt(11, c, "      otherwise       ");
  common::PrintAt(13, c, "to return to  the  G/A");
  common::PrintAt(14, c, "menu  press ");
  common::UseInverse();
  common::Print(" ESC ");
  common::RestoreColour();
  common::Print(" ");
  return true;
}

}  // namespace

common::ProgramEnd LocateProgramFile(DispatcherState& state) {
  const common::Area a = common::Area::Locate();
  for (;;) {
    if (ProgramFilePresent(state.next_code)) return common::ProgramEnd::Chain(state.next_code);
    // Enter tries the program file again; Escape returns to the menu driver; anything else
    // shows the prompt again.
    int result = common::kEmptyBackspace;
    // The empty-backspace value doubles as the sign to draw the prompt again, so it is set before
    // the first pass.
    while (result == common::kEmptyBackspace) {
      if (!ShowDiskPrompt(state.command)) {
        common::ShowErrorLine("Command Not Implemented");
        return common::ProgramEnd::Restart();
      }
      result = DispatcherKeyWait();
      // This test must precede the next line, which turns other keys into a redraw: in diagnostics
      // mode any result but Enter restarts at once.
      if (a.Acct(common::acct::kDiagnostics) == 1 && result != common::kEmptyEnter) return common::ProgramEnd::Restart();
      if (result != common::kEmptyEnter && result != kMenuDriverResult) result = common::kEmptyBackspace;
    }
    // Only the program code changes; state.command stays, so if the menu driver is not found
    // either, the prompt names the same disk as before.
    if (result == kMenuDriverResult) state.next_code = "HUB";
  }
}

}  // namespace dispatcher
