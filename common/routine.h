#pragma once
// The name of the routine now running, reported by the error trap. Every named routine sets
// it on entry and nothing restores it on return.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace common {

namespace routine_detail {
// Set on the way into nearly every routine, so the name is kept in room of its own and setting
// it is a copy of its bytes, inline: a name known where it is set is a few stores. A name longer
// than the room (none is today) is kept in a string, out of line.
inline constexpr std::size_t kRoom = 48;
inline char g_room[kRoom];
inline std::size_t g_size = 0;
void SetLongRoutine(std::string_view name);
}  // namespace routine_detail

inline void SetRoutine(std::string_view name) {
  using namespace routine_detail;
  if (name.size() <= kRoom) [[likely]] {
    std::memmove(g_room, name.data(), name.size());  // the name may be a view of the room itself
  } else {
    SetLongRoutine(name);
  }
  g_size = name.size();
}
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
