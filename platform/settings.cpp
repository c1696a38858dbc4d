/*
 * Copies the code from the attached machine image, bounded by the array when no NUL ends it.
 */
#include "platform/settings.h"

#include <cstring>

#include "platform/machine_image.h"

namespace platform {

std::string DiagnosticsAccessCode() {
  if (!HaveMachine()) return {};
  const auto& code = Machine().Private().diagnostics_code;
  return std::string(code, strnlen(code, sizeof code));
}

}  // namespace platform
