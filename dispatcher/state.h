#pragma once
// The dispatcher's working values for one run, and what the run decided to do at its end.
// Nothing here outlives the run: the queue in the communication area is the dispatcher's only
// lasting state.
#include <string>

namespace dispatcher {

// How a run of the dispatcher ends. The screens decide; only main's body carries it out, so
// that the screens can be run and checked without ending the process.
struct Outcome {
  enum Kind {
    kChain,    // ChainTo(code)
    kLaunch,   // RequestLaunch(kStartProgram, file, "", word1, 0, 0): the resident loader starts `file`
    kRestart,  // Restart(): the next run drops the command at the head of the queue
    kEnd,      // end the program at once (too little memory); `message` is what it showed
  };
  Kind kind = kRestart;
  std::string code;     // kChain: the program code; kLaunch: the file name
  int word1 = 0;        // kLaunch: the bytes the area's blocks need
  std::string message;  // kEnd

  static Outcome Chain(std::string program_code) { return {kChain, std::move(program_code), 0, {}}; }
  static Outcome Launch(std::string file, int word1) { return {kLaunch, std::move(file), word1, {}}; }
  static Outcome Restart() { return {kRestart, {}, 0, {}}; }
  static Outcome End(std::string message) { return {kEnd, {}, 0, std::move(message)}; }
};

struct DispatcherState {
  // The command in hand: at first the one that has just finished (as the frame read it from the
  // head of the queue), after the queue shift the new current command.
  int command = 0;
  int option = 0;   // the sub-number
  int flags = 0;
  std::string label;        // CommandLabel
  std::string next_code;    // program code of the next program; "HUB" for the menu driver
};

}  // namespace dispatcher
