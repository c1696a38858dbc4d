/*
 * Answers from the machine image's private region, or with defaults without one.
 */
#include "platform/settings.h"

#include <cstring>

#include "platform/machine_image.h"

namespace platform {

std::string DiagnosticsAccessCode() {
  if (!HaveMachine()) return {};
  const auto& code = Machine().Private().diagnostics_code;
  // strnlen stops at the array's end should it hold no NUL.
  return std::string(code, strnlen(code, sizeof code));
}

bool YearsOf1900sOnly() { return HaveMachine() && Machine().Private().years_1900s_only != 0; }

}  // namespace platform
