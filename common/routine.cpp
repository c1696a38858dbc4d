#include "common/routine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace common {
namespace {
// Set on the way into nearly every routine, so the name is kept in room of its own and setting
// it is a copy of its bytes. A name longer than the room (none is today) is kept in a string.
constexpr std::size_t kRoom = 48;
char g_room[kRoom];
std::size_t g_size = 0;
std::string g_long;  // a default string needs no code at start-up
}  // namespace

void SetRoutine(std::string_view name) {
  if (name.size() <= kRoom) [[likely]] {
    std::memmove(g_room, name.data(), name.size());  // the name may be a view of the room itself
  } else {
    g_long.assign(name);
  }
  g_size = name.size();
}

std::string_view RoutineName() {
  return g_size <= kRoom ? std::string_view(g_room, g_size) : std::string_view(g_long);
}

RoutineStep::RoutineStep(std::string_view name) : before_(RoutineName()), exceptions_(std::uncaught_exceptions()) {
  SetRoutine(name);
}

RoutineStep::~RoutineStep() {
  if (std::uncaught_exceptions() == exceptions_) SetRoutine(before_);
}

}  // namespace common

namespace common {
// Until the screen layer is attached the text goes to standard error.
[[noreturn]] void ProgrammingError(std::string_view screen_text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(screen_text.size()), screen_text.data());
  std::exit(70);
}
}  // namespace common
