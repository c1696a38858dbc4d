// Any text as the system configuration file: the start-up's reader reads it or refuses it with
// the runtime's numbers (62 short, 13 not a number, 9 a count out of range, 6 a number beyond
// the runtime's range); the settings taken from it as integers are integers or error 6.
#include <cstdint>
#include <string_view>

#include "common/system_config.h"
#include "platform/error.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const common::SystemConfig c = common::ParseSystemConfigText(text);
    Check(c.Lines.size() <= static_cast<size_t>(common::kMaxSystemConfigSkipLines));
    try {
      c.DiagnosticsSetting();
      c.QueueSetting();
    } catch (const platform::Error& e) {
      Check(e.number() == platform::kOverflow);
    }
  } catch (const platform::Error& e) {
    const int n = e.number();
    Check(n == platform::kInputPastEnd || n == platform::kTypeMismatch || n == platform::kSubscriptOutOfRange ||
          n == platform::kOverflow);
  }
  return 0;
}
