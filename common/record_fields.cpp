#include "common/record_fields.h"

#include <algorithm>

#include "common/mbf.h"
#include "platform/error.h"

namespace common {
namespace {

// The failures out of line, so that the checks of every field put and got stay a compare.
[[noreturn, gnu::noinline, gnu::cold]] void FieldBeyondRecord(std::size_t record_size, std::size_t offset,
                                                             std::size_t width) {
  throw platform::Error(kFieldOverflow, "field at " + std::to_string(offset) + " width " + std::to_string(width) +
                                            " beyond a record of " + std::to_string(record_size) + " bytes");
}

[[noreturn, gnu::noinline, gnu::cold]] void IntegerOverflow(long value) {
  throw platform::Error(platform::kOverflow, "integer field value " + std::to_string(value));
}

inline void CheckFits(std::size_t record_size, std::size_t offset, std::size_t width) {
  if (offset > record_size || width > record_size - offset) [[unlikely]]
    FieldBeyondRecord(record_size, offset, width);
}

}  // namespace

std::int16_t GetInt16(std::span<const std::uint8_t> record, std::size_t offset) {
  CheckFits(record.size(), offset, 2);
  const auto u = static_cast<std::uint16_t>(record[offset] | (record[offset + 1] << 8));
  return static_cast<std::int16_t>(u);
}

void PutInt16(std::span<std::uint8_t> record, std::size_t offset, long value) {
  CheckFits(record.size(), offset, 2);
  if (value < -32768 || value > 32767) [[unlikely]]
    IntegerOverflow(value);
  const auto u = static_cast<std::uint16_t>(value);
  record[offset] = static_cast<std::uint8_t>(u & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(u >> 8);
}

double GetSingle(std::span<const std::uint8_t> record, std::size_t offset) {
  CheckFits(record.size(), offset, kMbfSingleSize);
  return DecodeMbfSingle(record.data() + offset);
}

void PutSingle(std::span<std::uint8_t> record, std::size_t offset, double value) {
  CheckFits(record.size(), offset, kMbfSingleSize);
  const auto bytes = EncodeMbfSingle(value);
  std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

double GetDouble(std::span<const std::uint8_t> record, std::size_t offset) {
  CheckFits(record.size(), offset, kMbfDoubleSize);
  return DecodeMbfDouble(record.data() + offset);
}

void PutDouble(std::span<std::uint8_t> record, std::size_t offset, double value) {
  CheckFits(record.size(), offset, kMbfDoubleSize);
  const auto bytes = EncodeMbfDouble(value);
  std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::string GetText(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width) {
  CheckFits(record.size(), offset, width);
  return std::string(reinterpret_cast<const char*>(record.data() + offset), width);
}

void PutText(std::span<std::uint8_t> record, std::size_t offset, std::size_t width, std::string_view text) {
  CheckFits(record.size(), offset, width);
  const std::size_t n = std::min(width, text.size());
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), n,
              record.begin() + static_cast<std::ptrdiff_t>(offset));
  std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(offset + n), width - n, std::uint8_t{' '});
}

std::string TrimTrailingBlanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text.substr(0, n));
}

}  // namespace common
