#include "common/routine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace common {
namespace {
std::string g_long;  // a default string needs no code at start-up
}  // namespace

namespace routine_detail {
void SetLongRoutine(std::string_view name) { g_long.assign(name); }
}  // namespace routine_detail

std::string_view RoutineName() {
  using namespace routine_detail;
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
