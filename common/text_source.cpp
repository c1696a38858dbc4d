/*
 * Parses text items into checked numbers on the way in and writes values as text lines on the way
 * out. The three number readers all go through Item(), so a file and a text in memory meet the
 * same checks. The file classes hold only a file number; opening and closing it is left to their
 * user.
 */
#include "common/text_source.h"

#include <cmath>

#include "platform/basic_number.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace common {

double TextSource::Number() { return platform::ParseNumberItem(Item()); }

float TextSource::Single() {
  // The parser refuses what the runtime's range cannot hold, so the value fits a float.
  return static_cast<float>(Number());
}

int TextSource::Integer() {
  // The range is checked after rounding, with halves going away from zero: 32767.4 passes as
  // 32767, while 32767.5 becomes 32768 and is refused.
  const double v = std::round(Number());
  if (!(v >= -32768.0 && v <= 32767.0)) {
    throw platform::Error(platform::kOverflow, "the number " + std::to_string(v) + " does not fit an integer");
  }
  return static_cast<int>(v);
}

std::string FileSource::Item() { return platform::ReadItem(number_); }
std::string FileSource::Line() { return platform::ReadLine(number_); }
bool FileSource::AtEnd() { return platform::Eof(number_); }

void FileSink::Integer(long value) { platform::PrintInteger(number_, value); }
void FileSink::Number(double value) { platform::PrintDouble(number_, value); }
void FileSink::Line(std::string_view text) { platform::WriteLine(number_, text); }

void MemorySink::Integer(long value) { text_ += IntegerLine(value); }
void MemorySink::Number(double value) { text_ += NumberLine(value); }
// TextLine throws before the append, so a refused text leaves the earlier lines as they were.
void MemorySink::Line(std::string_view text) { text_ += TextLine(text); }

std::string SingleLine(float value) { return platform::ListSingle(value) + "\r\n"; }
std::string IntegerLine(long value) { return platform::ListInteger(value) + "\r\n"; }
std::string NumberLine(double value) { return platform::ListDouble(value) + "\r\n"; }
std::string TextLine(std::string_view text) {
  // The limit counts the text without its CR LF.
  if (text.size() > platform::kMaxItemLength || text.find_first_of("\r\n\x1a") != std::string_view::npos) {
    throw platform::Error(kStringTooLong, "a text line of " + std::to_string(text.size()) +
                                              " characters cannot be read back as one line");
  }
  return std::string(text) + "\r\n";
}

}  // namespace common
