#pragma once
// The name of the routine now running, reported by the error trap. Every named routine sets
// it on entry and nothing restores it on return.
#include <string>
#include <string_view>

namespace common {

void SetRoutine(std::string_view name);
// The name now set; the view follows later SetRoutine calls, so copy it to keep it.
std::string_view RoutineName();

// A file that a routine reads or writes on the way (the lock file, the redo file, a journal it
// tidies) named for as long as that step runs: when the step throws the name stays, so the
// error trap names the file's own routine; when it ends normally the routine's name is back.
class RoutineStep {
 public:
  explicit RoutineStep(std::string_view name);
  ~RoutineStep();
  RoutineStep(const RoutineStep&) = delete;
  RoutineStep& operator=(const RoutineStep&) = delete;

 private:
  std::string before_;
  int exceptions_;
};

// A guard against a programming error (a caller passing a value no caller should): writes the
// text on the screen and ends the program.
[[noreturn]] void ProgrammingError(std::string_view screen_text);

}  // namespace common
