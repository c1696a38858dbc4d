// Any bytes as a text file: reading items, lines and numbers until the end never crashes,
// never hangs (every read that returns consumes at least one byte), returns at most 255
// characters a read, and gives the same results from a file descriptor as from memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/basic_number.h"
#include "platform/error.h"
#include "platform/text_items.h"

namespace {

// One read chosen by `op`; the text it gave, or "#<number>" for an Error.
std::string Step(platform::TextItemReader& r, int op) {
  try {
    switch (op % 3) {
      case 0: return "i" + r.ReadItem();
      case 1: return "l" + r.ReadLine();
      default: {
        double v = platform::ParseNumberItem(r.ReadItem());
        return "n" + std::to_string(v);
      }
    }
  } catch (const platform::Error& e) {
    return "#" + std::to_string(e.number());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t pattern = data[0];  // which reads, in turn
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  int fd = ::memfd_create("text", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
  ::lseek(fd, 0, SEEK_SET);

  platform::TextItemReader from_memory(text);
  platform::TextItemReader from_file(fd, "fuzz input");
  size_t reads = 0;
  for (int turn = 0;; ++turn) {
    bool end = from_memory.AtEnd();
    if (end != from_file.AtEnd()) std::abort();
    if (end) break;
    int op = (pattern >> (2 * (turn % 4))) & 3;
    std::string a = Step(from_memory, op);
    std::string b = Step(from_file, op);
    if (a != b) std::abort();
    if (a == "#62") break;  // only blanks were left
    if (a[0] != '#' && a[0] != 'n' && a.size() - 1 > platform::kMaxItemLength) std::abort();
    if (++reads > text.size()) std::abort();  // a read that consumed nothing would loop forever
  }
  ::close(fd);
  return 0;
}
