// Any text as a machine configuration: the reader gives a configuration within the ranges its
// settings allow or a ConfigError of one line that names the file and that, quoting the text,
// holds no byte a terminal would obey.
#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/machine_config.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const launcher::MachineConfig c = launcher::ParseMachineConfig(text, "m.cfg", "/base");
    Check(c.screen_width == 40 || c.screen_width == 80);
    Check(c.video_mode >= 0 && c.video_mode <= 7);
    Check(c.message_row >= 1 && c.message_row <= 24);
    Check(c.program_drive >= 'A' && c.program_drive <= 'Z');
    Check(c.drives[static_cast<size_t>(c.program_drive - 'A')].type != 0);
    Check(c.escape_wait_ms >= 1 && c.escape_wait_ms <= 5000);
    for (const auto& d : c.drives) Check(d.type == 0 || (!d.directory.empty() && d.directory[0] == '/'));
  } catch (const launcher::ConfigError& e) {
    const std::string message = e.what();
    Check(message.rfind("m.cfg", 0) == 0);
    for (unsigned char ch : message) Check(ch >= 0x20 && ch != 0x7F);
  }
  return 0;
}
