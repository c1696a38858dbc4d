#pragma once
// Fields of fixed-length records: the pieces every record file is made of.
//
// A field is named by its offset in the record and its width; a field that does not fit in the
// record is the runtime's "Field overflow" (error 50), never a read or write outside the buffer.
//   integer: 2 bytes, two's complement, low byte first
//   single:  4 bytes, double: 8 bytes (see common/mbf.h)
//   text:    `width` bytes, blank-padded on the right
#include <algorithm>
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
// Copies n bytes, n at most 16, by loads and stores of fixed widths, overlapping where n is not
// one of them: text fields are short, and a call to copy them costs more than the copy.
[[gnu::always_inline]] inline void CopyShort(std::uint8_t* to, const char* from, std::size_t n) {
  const auto copy = [&](auto word) {
    constexpr std::size_t w = sizeof word;
    decltype(word) last;
    std::memcpy(&word, from, w);
    std::memcpy(&last, from + n - w, w);
    std::memcpy(to, &word, w);
    std::memcpy(to + n - w, &last, w);
  };
  if (n >= 8) {
    copy(std::uint64_t{});
  } else if (n >= 4) {
    copy(std::uint32_t{});
  } else if (n > 0) {
    const char first = from[0], middle = from[n / 2], last = from[n - 1];
    to[0] = static_cast<std::uint8_t>(first);
    to[n / 2] = static_cast<std::uint8_t>(middle);
    to[n - 1] = static_cast<std::uint8_t>(last);
  }
}
}  // namespace record_field_detail

std::int16_t GetInt16(std::span<const std::uint8_t> record, std::size_t offset);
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
    // Laid out in blanks of its own first, so that the field takes one store of its width.
    std::uint8_t field[16];
    std::memset(field, ' ', sizeof field);
    record_field_detail::CopyShort(field, text.data(), n);
    std::memcpy(record.data() + offset, field, width);
    return;
  }
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), n,
              record.begin() + static_cast<std::ptrdiff_t>(offset));
  std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(offset + n), width - n, std::uint8_t{' '});
}

// The text without its trailing blanks (blanks inside and in front stay).
std::string TrimTrailingBlanks(std::string_view text);

}  // namespace common
