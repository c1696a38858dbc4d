#include "common/binary_file.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/dos_files.h"
#include "platform/error.h"

namespace common {

std::vector<uint8_t> ReadBinaryFile(int number, std::string_view dos_name) {
  // The largest record a random file has: a ledger of 400 KiB is some dozen reads, not 800.
  constexpr int kChunk = 32767;
  platform::Open(number, dos_name, platform::FileMode::kRandom, kChunk, platform::Missing::kRefuse);
  std::vector<uint8_t> bytes;
  try {
    const long long size = platform::Lof(number);
    bytes.resize(static_cast<size_t>(size));
    const long long whole = size - size % kChunk;
    for (long long at = 0; at < whole; at += kChunk) {
      platform::GetRecord(number, static_cast<long>(at / kChunk) + 1, std::span(bytes.data() + at, kChunk));
    }
    if (whole < size) {
      std::vector<uint8_t> last(kChunk);
      platform::GetRecord(number, static_cast<long>(whole / kChunk) + 1, last);
      std::copy_n(last.begin(), size - whole, bytes.begin() + whole);
    }
  } catch (...) {
    platform::Close(number);
    throw;
  }
  platform::Close(number);
  return bytes;
}

}  // namespace common
