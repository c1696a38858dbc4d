#include "common/routine.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace common {
namespace {
// Constant-initialised, so that it is there before any static constructor names a routine and
// costs no guard on each use.
constinit std::string g_name;
std::string& Name() { return g_name; }
}  // namespace

// Set on the way into nearly every routine, so it only copies the bytes: the names fit in the
// room the string has once it has held a name as long.
void SetRoutine(std::string_view name) {
  g_name.resize(name.size());
  name.copy(g_name.data(), name.size());
}
const std::string& RoutineName() { return Name(); }

RoutineStep::RoutineStep(std::string_view name) : before_(Name()), exceptions_(std::uncaught_exceptions()) {
  SetRoutine(name);
}

RoutineStep::~RoutineStep() {
  if (std::uncaught_exceptions() == exceptions_) Name() = std::move(before_);
}

}  // namespace common

namespace common {
// Until the screen layer is attached the text goes to standard error.
[[noreturn]] void ProgrammingError(std::string_view screen_text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(screen_text.size()), screen_text.data());
  std::exit(70);
}
}  // namespace common
