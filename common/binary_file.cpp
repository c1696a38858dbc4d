#include "common/binary_file.h"

#include "platform/dos_files.h"
#include "platform/error.h"

namespace common {

std::vector<uint8_t> ReadBinaryFile(int number, std::string_view dos_name) {
  platform::Open(number, dos_name, platform::FileMode::kRandom, 1, platform::Missing::kRefuse);
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(platform::Lof(number)));
    // A file that became shorter since its length was taken reads as zeros at its end, as
    // records past the end of a file do.
    platform::GetBytes(number, 0, bytes);
  } catch (...) {
    platform::Close(number);
    throw;
  }
  platform::Close(number);
  return bytes;
}

}  // namespace common
