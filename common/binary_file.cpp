#include "common/binary_file.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/error.h"

namespace common {
namespace {

template <class Bytes>
Bytes ReadWhole(int number, std::string_view dos_name) {
  platform::Open(number, dos_name, platform::FileMode::kRandom, 1, platform::Missing::kRefuse);
  Bytes bytes;
  try {
    bytes = Bytes(static_cast<size_t>(platform::Lof(number)));
    // A file that became shorter since its length was taken reads as zeros at its end, as
    // records past the end of a file do.
    const size_t got = platform::GetBytes(number, 0, std::span(bytes.data(), bytes.size()));
    std::fill(bytes.data() + got, bytes.data() + bytes.size(), uint8_t{0});
  } catch (...) {
    platform::Close(number);
    throw;
  }
  platform::Close(number);
  return bytes;
}

}  // namespace

std::vector<uint8_t> ReadBinaryFile(int number, std::string_view dos_name) {
  return ReadWhole<std::vector<uint8_t>>(number, dos_name);
}

FileBytes ReadBinaryFileBytes(int number, std::string_view dos_name) { return ReadWhole<FileBytes>(number, dos_name); }

}  // namespace common
