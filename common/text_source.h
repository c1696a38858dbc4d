#pragma once
// What the company file readers read from: a numbered file open for input, or a text in
// memory (the parsers the tools and fuzz targets use). Both follow the runtime's INPUT # and
// LINE INPUT # rules (platform/text_items.h), so a file and its text read alike.
#include <memory>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/text_items.h"

namespace common {

class TextSource {
 public:
  virtual ~TextSource() = default;
  virtual std::string Item() = 0;   // INPUT #
  virtual std::string Line() = 0;   // LINE INPUT #
  virtual bool AtEnd() = 0;         // EOF

  // INPUT # into a number: 13 for an item that is not a number, 6 beyond the range.
  double Number();
  // Into a single: the number rounded to single precision.
  float Single();
  // Into an integer variable: rounded; 6 outside -32768..32767.
  int Integer();
};

class FileSource final : public TextSource {
 public:
  explicit FileSource(int number) : number_(number) {}
  std::string Item() override;
  std::string Line() override;
  bool AtEnd() override;

 private:
  int number_;
};

class MemorySource final : public TextSource {
 public:
  explicit MemorySource(std::string_view text) : reader_(text) {}
  std::string Item() override { return reader_.ReadItem(); }
  std::string Line() override { return reader_.ReadLine(); }
  bool AtEnd() override { return reader_.AtEnd(); }

 private:
  platform::TextItemReader reader_;
};

// What the company file writers write to, item by item: a numbered file open for output (one
// PRINT # a value, as the programs write) or a text in memory (what the tool and the file-set
// write put in place whole). Both write the same bytes.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Integer(long value) = 0;        // PRINT # of an integer
  virtual void Number(double value) = 0;       // PRINT # of a double
  virtual void Line(std::string_view text) = 0;  // PRINT # of a text
};

class FileSink final : public TextSink {
 public:
  explicit FileSink(int number) : number_(number) {}
  void Integer(long value) override;
  void Number(double value) override;
  void Line(std::string_view text) override;

 private:
  int number_;
};

// Texts are checked as TextLine checks them: a text that could not be read back as one line
// is refused before anything is written.
class MemorySink final : public TextSink {
 public:
  void Integer(long value) override;
  void Number(double value) override;
  void Line(std::string_view text) override;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The runtime's "String too long": a text line longer than a string can hold could not be
// read back as one line.
inline constexpr int kStringTooLong = platform::kStringTooLong;

// Text lines as the runtime's PRINT # writes them.
std::string SingleLine(float value);   // " 12 \r\n"
std::string IntegerLine(long value);   // "-1 \r\n"
std::string NumberLine(double value);  // a double in list style
// The text and CR LF; error 15 for a text of more than 255 characters, or one holding a line
// end or a Ctrl-Z (which would read back as two lines, or as the end of the file).
std::string TextLine(std::string_view text);

}  // namespace common
