/*
 * Holds the record field reads and failures that are not inlined in the header. Each read checks
 * that the field fits before it touches the record's bytes, so a bad offset ends in an error, not
 * a stray read.
 */
#include "common/record_fields.h"

#include <algorithm>

#include "common/mbf.h"
#include "platform/error.h"

namespace common {
namespace record_field_failure {

void FieldBeyondRecord(std::size_t record_size, std::size_t offset, std::size_t width) {
  throw platform::Error(kFieldOverflow, "field at " + std::to_string(offset) + " width " + std::to_string(width) +
                                            " beyond a record of " + std::to_string(record_size) + " bytes");
}

void IntegerOverflow(long value) {
  throw platform::Error(platform::kOverflow, "integer field value " + std::to_string(value));
}

}  // namespace record_field_failure

using record_field_failure::CheckFits;

double GetSingle(std::span<const std::uint8_t> record, std::size_t offset) {
  // For a 10-byte record and offset 8, only 2 bytes remain, so a 4-byte single throws.
  CheckFits(record.size(), offset, kMbfSingleSize);
  return DecodeMbfSingle(record.data() + offset);
}

double GetDouble(std::span<const std::uint8_t> record, std::size_t offset) {
  CheckFits(record.size(), offset, kMbfDoubleSize);
  return DecodeMbfDouble(record.data() + offset);
}

std::string GetText(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width) {
  CheckFits(record.size(), offset, width);
  // Built from pointer and width, so zero bytes inside the field are kept.
  return std::string(reinterpret_cast<const char*>(record.data() + offset), width);
}

std::string TrimTrailingBlanks(std::string_view text) {
  // "AB  " goes from 4 to 2; a text of blanks only becomes empty.
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text.substr(0, n));
}

}  // namespace common
