// Any bytes as one number item: ParseNumberItem either gives a value the runtime can hold or
// refuses the item with Type mismatch (13) or Overflow (6), nothing else; and a value it gives
// is written in list style and read back to (nearly) the same value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/basic_number.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double v = 0;
  try {
    v = platform::ParseNumberItem(text);
  } catch (const platform::Error& e) {
    if (e.number() != platform::kTypeMismatch && e.number() != platform::kOverflow) std::abort();
    return 0;
  }
  const double a = std::fabs(v);
  if (!std::isfinite(v) || a >= std::ldexp(1.0, 127) || (a != 0 && a < std::ldexp(1.0, -128))) std::abort();

  // Sixteen digits of a double read back within a unit of the sixteenth digit.
  const double back = platform::ParseNumberItem(platform::ListDouble(v));
  if (std::fabs(back - v) > a * 1e-15) std::abort();

  const float f = static_cast<float>(v);
  if (std::fabs(f) < std::ldexp(1.0f, 127)) {
    const double single_back = platform::ParseNumberItem(platform::ListSingle(f));
    if (std::fabs(single_back - f) > std::fabs(f) * 1.5e-6 + 1e-37) std::abort();
  }
  return 0;
}
