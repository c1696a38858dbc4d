#pragma once
// Fields of fixed-length records: the pieces every record file is made of.
//
// A field is named by its offset in the record and its width; a field that does not fit in the
// record is the runtime's "Field overflow" (error 50), never a read or write outside the buffer.
//   integer: 2 bytes, two's complement, low byte first
//   single:  4 bytes, double: 8 bytes (see common/mbf.h)
//   text:    `width` bytes, blank-padded on the right
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace common {

using platform::kFieldOverflow;  // a field beyond its record

std::int16_t GetInt16(std::span<const std::uint8_t> record, std::size_t offset);
// A value outside -32768..32767 is the runtime's "Overflow" (error 6); nothing is written.
void PutInt16(std::span<std::uint8_t> record, std::size_t offset, long value);

double GetSingle(std::span<const std::uint8_t> record, std::size_t offset);
void PutSingle(std::span<std::uint8_t> record, std::size_t offset, double value);
double GetDouble(std::span<const std::uint8_t> record, std::size_t offset);
void PutDouble(std::span<std::uint8_t> record, std::size_t offset, double value);

// The field's bytes as they are, blanks included.
std::string GetText(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width);
// Left-justified and padded with blanks; a longer text is cut to the width.
void PutText(std::span<std::uint8_t> record, std::size_t offset, std::size_t width, std::string_view text);

// The text without its trailing blanks (blanks inside and in front stay).
std::string TrimTrailingBlanks(std::string_view text);

}  // namespace common
