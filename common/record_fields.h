#pragma once
// Fields of fixed-length records: the pieces every record file is made of.
//
// A field is named by its offset in the record and its width; a field that does not fit in the
// record is the runtime's "Field overflow" (error 50), never a read or write outside the buffer.
//   integer: 2 bytes, two's complement, low byte first
//   single:  4 bytes, double: 8 bytes (see common/mbf.h)
//   text:    `width` bytes, blank-padded on the right
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "common/mbf.h"
#include "platform/error.h"

namespace common {

using platform::kFieldOverflow;  // a field beyond its record

namespace record_field_failure {
// The failures out of line, so that the puts below inline to a compare and their stores.
[[noreturn, gnu::noinline, gnu::cold]] void FieldBeyondRecord(std::size_t record_size, std::size_t offset,
                                                             std::size_t width);
[[noreturn, gnu::noinline, gnu::cold]] void IntegerOverflow(long value);

inline void CheckFits(std::size_t record_size, std::size_t offset, std::size_t width) {
  if (offset > record_size || width > record_size - offset) [[unlikely]]
    FieldBeyondRecord(record_size, offset, width);
}
}  // namespace record_field_failure

namespace record_field_detail {
// Eight bytes of a text field: the n (at most 8) characters at `from` and blanks after them, in
// the order they lie in the record. Put together in a register by loads of fixed widths
// (overlapping where n is not one of them) rather than through memory, as text fields are short
// and a store of pieces read back whole waits for the pieces.
[[gnu::always_inline]] inline std::uint64_t BlankPadded8(const char* from, std::size_t n) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  if constexpr (std::endian::native == std::endian::little) {
    if (n >= 8) {
      std::uint64_t word;
      std::memcpy(&word, from, 8);
      return word;
    }
    std::uint64_t word = 0;
    if (n >= 4) {
      std::uint32_t first, last;
      std::memcpy(&first, from, 4);
      std::memcpy(&last, from + n - 4, 4);
      word = first | (std::uint64_t{last} << (8 * (n - 4)));
    } else if (n > 0) {
      const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<std::uint8_t>(from[i])} << (8 * i); };
      word = byte(0) | byte(n / 2) | byte(n - 1);
    }
    return word | (kBlanks << (8 * n));
  } else {
    std::uint8_t bytes[8];
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = i < n ? static_cast<std::uint8_t>(from[i]) : ' ';
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
  }
}
}  // namespace record_field_detail

inline std::int16_t GetInt16(std::span<const std::uint8_t> record, std::size_t offset) {
  record_field_failure::CheckFits(record.size(), offset, 2);
  const auto u = static_cast<std::uint16_t>(record[offset] | (record[offset + 1] << 8));
  return static_cast<std::int16_t>(u);
}
// A value outside -32768..32767 is the runtime's "Overflow" (error 6); nothing is written.
inline void PutInt16(std::span<std::uint8_t> record, std::size_t offset, long value) {
  record_field_failure::CheckFits(record.size(), offset, 2);
  if (value < -32768 || value > 32767) [[unlikely]]
    record_field_failure::IntegerOverflow(value);
  const auto u = static_cast<std::uint16_t>(value);
  record[offset] = static_cast<std::uint8_t>(u & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(u >> 8);
}

double GetSingle(std::span<const std::uint8_t> record, std::size_t offset);
inline void PutSingle(std::span<std::uint8_t> record, std::size_t offset, double value) {
  record_field_failure::CheckFits(record.size(), offset, kMbfSingleSize);
  const auto bytes = EncodeMbfSingle(value);
  std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}
double GetDouble(std::span<const std::uint8_t> record, std::size_t offset);
inline void PutDouble(std::span<std::uint8_t> record, std::size_t offset, double value) {
  record_field_failure::CheckFits(record.size(), offset, kMbfDoubleSize);
  const auto bytes = EncodeMbfDouble(value);
  std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The field's bytes as they are, blanks included.
std::string GetText(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width);
// Left-justified and padded with blanks; a longer text is cut to the width. Inline in full, so
// that a field whose width the caller knows is laid out in stores of that width.
[[gnu::always_inline]] inline void PutText(std::span<std::uint8_t> record, std::size_t offset, std::size_t width, std::string_view text) {
  record_field_failure::CheckFits(record.size(), offset, width);
  const std::size_t n = std::min(width, text.size());
  if (width <= 16) {
    std::uint8_t* at = record.data() + offset;
    const std::uint64_t first = record_field_detail::BlankPadded8(text.data(), std::min<std::size_t>(n, 8));
    std::memcpy(at, &first, std::min<std::size_t>(width, 8));
    if (width > 8) {
      const std::uint64_t second = n > 8 ? record_field_detail::BlankPadded8(text.data() + 8, n - 8)
                                         : record_field_detail::BlankPadded8(nullptr, 0);
      std::memcpy(at + 8, &second, width - 8);
    }
    return;
  }
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), n,
              record.begin() + static_cast<std::ptrdiff_t>(offset));
  std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(offset + n), width - n, std::uint8_t{' '});
}

// The text without its trailing blanks (blanks inside and in front stay).
std::string TrimTrailingBlanks(std::string_view text);

}  // namespace common
