/*
 * Copies a file into memory in 512-byte random records, closing the file number on success and on
 * a failure after the open.
 */
#include "common/binary_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/dos_files.h"
#include "platform/error.h"

namespace common {

std::vector<uint8_t> ReadBinaryFile(int number, std::string_view dos_name) {
  constexpr int kChunk = 512;
  platform::Open(number, dos_name, platform::FileMode::kRandom, kChunk, platform::Missing::kRefuse);
  std::vector<uint8_t> bytes;
  try {
    const long long size = platform::Lof(number);
    bytes.resize(static_cast<size_t>(size));
    std::array<uint8_t, kChunk> buffer;
    for (long long at = 0; at < size; at += kChunk) {
      // Records count from 1 and the last may be partial: a 1000-byte file takes records 1 and 2,
      // with 488 bytes copied from the second.
      platform::GetRecord(number, static_cast<long>(at / kChunk) + 1, buffer);
      const long long n = std::min<long long>(kChunk, size - at);
      std::copy_n(buffer.begin(), n, bytes.begin() + at);
    }
  } catch (...) {
    platform::Close(number);
    throw;
  }
  platform::Close(number);
  return bytes;
}

}  // namespace common
