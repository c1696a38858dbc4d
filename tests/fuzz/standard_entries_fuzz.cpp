// Any text as a standard entries file: the reader takes entries of 1 to 127 lines with whole
// accounts and subsidiary numbers, or refuses the file with the runtime's numbers; every entry
// it takes is written and read back as the same entry.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/standard_entries_file.h"
#include "common/text_source.h"
#include "platform/error.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  common::MemorySource in(text);
  std::vector<common::StandardEntry> entries;
  try {
    common::StandardEntry e;
    while (entries.size() < 1000 && common::ReadStandardEntry(in, e)) {
      Check(e.N >= 0 && e.N <= common::kMaxStandardLineIndex);
      Check(e.lines.size() == static_cast<size_t>(e.N) + 1);
      entries.push_back(e);
    }
  } catch (const platform::Error& e) {
    const int n = e.number();
    Check(n == platform::kInputPastEnd || n == platform::kTypeMismatch || n == platform::kSubscriptOutOfRange ||
          n == platform::kOverflow);
  }
  for (const common::StandardEntry& e : entries) {
    // An explanation is one line of the file: one read back holds no line end.
    Check(e.explanation.find_first_of("\r\n") == std::string::npos);
    common::MemorySink out;
    try {
      common::PutStandardEntry(out, e.lines, e.explanation);
    } catch (const platform::Error& error) {
      // An amount beyond what a line of the file can show is refused, never written.
      Check(error.number() == platform::kOverflow);
      continue;
    }
    common::PutStandardEndLine(out);
    common::MemorySource again(out.Text());
    common::StandardEntry back;
    Check(common::ReadStandardEntry(again, back));
    Check(back.N == e.N && back.explanation == e.explanation);
    for (size_t i = 0; i < e.lines.size(); ++i) {
      Check(back.lines[i].Account == e.lines[i].Account && back.lines[i].Link == e.lines[i].Link);
      // Amounts are whole cents in the programs; a whole amount of up to 15 digits comes back exactly.
      const double a = e.lines[i].Amount;
      if (a < 1e15 && a > -1e15 && a == std::trunc(a)) Check(back.lines[i].Amount == a);
    }
    Check(!common::ReadStandardEntry(again, back));
  }
  return 0;
}
