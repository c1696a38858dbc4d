// Any bytes as a prompts file: every group reads or is refused with the runtime's error
// numbers, never more prompts than the programs hold, and three groups that read write back
// to a file that reads the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/prompts.h"
#include "platform/error.h"
#include "tests/fuzz/fuzz_check.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<common::PromptGroup> groups[4];
  for (int g = 1; g <= 3; ++g) {
    try {
      groups[g] = common::ParsePromptsText(text, g);
      Check(groups[g]->Count() <= common::kMaxPrompts);
      Check(g != 3 || groups[g]->PromptText.size() == groups[g]->PromptValue.size());
      for (int v : groups[g]->PromptValue) Check(v != -1);
    } catch (const platform::Error& e) {
      const int n = e.number();
      Check(n == platform::kInputPastEnd || n == platform::kTypeMismatch || n == platform::kOverflow || n == 9);
    }
  }
  if (groups[1] && groups[2] && groups[3]) {
    const std::string written = common::PromptsFileText(*groups[1], *groups[2], *groups[3]);
    for (int g = 1; g <= 3; ++g) {
      const common::PromptGroup back = common::ParsePromptsText(written, g);
      Check(back.PromptValue == groups[g]->PromptValue);
      Check(back.PromptText == groups[g]->PromptText);
    }
  }
  return 0;
}
