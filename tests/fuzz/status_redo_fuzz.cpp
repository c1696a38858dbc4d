// Any bytes as the status commit's redo file: the reader takes only a whole redo file (its
// checksum right, every name a DOS name without a drive) or nothing, and what it takes is
// written back to a file it reads again as the same commit.
#include <cstdint>
#include <string_view>

#include "common/status_files.h"
#include "platform/dos_name.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto redo = common::ParseStatusRedo(bytes);
  if (!redo) return 0;
  size_t held = redo->status_text.size() + redo->status2_text.size();
  for (const auto& f : redo->files) held += f.second.size();
  Check(held <= size);
  for (const auto& [name, length] : redo->cuts) {
    Check(length >= 0 && name.find(':') == std::string::npos);
    platform::ParseDosName(name);  // throws (and so stops the fuzzer) for a name the reader should refuse
  }
  for (const auto& name : redo->deletes) Check(name.find(':') == std::string::npos && !name.empty());
  for (const auto& [name, contents] : redo->files) {
    Check(name.find(':') == std::string::npos);
    platform::ParseDosName(name);
  }
  const auto back = common::ParseStatusRedo(common::StatusRedoText(*redo));
  Check(back.has_value());
  Check(back->status_text == redo->status_text && back->status2_text == redo->status2_text);
  Check(back->files == redo->files && back->cuts == redo->cuts && back->deletes == redo->deletes);
  return 0;
}
