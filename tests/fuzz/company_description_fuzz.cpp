// Any text as a company description: the parser accepts it or reports a DescriptionError
// with a line within the text; nothing else escapes, and an accepted description stays inside
// the limits the company files have.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/description.h"
#include "tests/fuzz/fuzz_check.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  try {
    const tools::CompanyDescription d = tools::ParseDescription(text);
    Check(d.code.size() == 6);
    // The older version's files know no periods; a description of the current ones has one at least.
    Check(d.periods.size() <= 4 && d.old_format == d.periods.empty());
    Check(d.payroll_items.size() <= 8);
    for (int t = 0; t <= 4; ++t) {
      for (const auto& e : d.Section(t)) Check(e.name.size() <= 27 && e.address.size() <= 3);
    }
    for (const auto& e : d.external_entries) Check(!e.lines.empty() && e.lines.size() <= 18 && e.text.size() <= 6);
  } catch (const tools::DescriptionError& e) {
    Check(e.line() >= 0 && static_cast<size_t>(e.line()) <= lines);
  }
  return 0;
}
