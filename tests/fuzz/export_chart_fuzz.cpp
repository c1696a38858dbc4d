// Any bytes as the export's top-level mapping file: it reads, or is refused with the number of
// a line it holds; every name it gives is one the journal can carry as an account.
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_check.h"
#include "tools/export_chart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const tools::TopLevels top = tools::ParseTopLevels(text);
    for (const std::string& name : top) {
      Check(!name.empty());
      Check(name.find(';') == std::string::npos);
      Check(name.find("  ") == std::string::npos && name.find('\t') == std::string::npos);
      Check(name.find("::") == std::string::npos && name.front() != ':' && name.back() != ':');
      Check(name.front() != ' ' && name.back() != ' ' && name.front() != '(' && name.front() != '[');
      for (char c : name) Check(static_cast<unsigned char>(c) >= 0x20);
    }
  } catch (const tools::ChartError& e) {
    long lines = 1;
    for (char c : text) lines += c == '\n';
    Check(e.line() >= 1 && e.line() <= lines);
  }
  return 0;
}
