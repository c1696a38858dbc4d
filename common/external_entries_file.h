#pragma once
// The external entries file "G-" + company + ".EJ", the plain text another program prepares,
// read entry after entry, each checked completely before it is booked. Per entry:
//
// | lines | content                            | rule                                     |
// |-------|------------------------------------|------------------------------------------|
// | 1     | month                              | number line, 1..12                       |
// | 1     | day                                | number line, 1..31                       |
// | 1     | year (two digits)                  | number line, 00..77 or 79..99 (see below)|
// | 1     | L, the number of account lines     | number line, 1..18                       |
// | 1     | T, the number of text lines        | number line, 0..6                        |
// | 3 L   | account; subsidiary; amount        | see below                                |
// | T     | text lines                         | at most 35 characters each               |
//
// A number line starts with "+", "-", "." or a digit and is one number. A subsidiary line of
// fewer than two characters is a bare number (empty = 0); a longer one is the kind letter of
// its account (C customer, V vendor, E employee; either case) and a number line. An amount line
// is in cents, or in currency units when it holds a decimal point. The year is read through
// the century window (00..77 are 2000-2077); 78 is refused here as it always was, and so are
// 00..77 when the machine configuration keeps the years of the 1900s.
//
// The file is outside input: it is read line by line through a bounded buffer (a line holds
// at most 255 characters, the rest of a longer one is read as the next line), never whole, so
// a file of any size or content ends in an entry, the normal end or an error code below.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/journal_file.h"
#include "common/text_source.h"

namespace common {

// The import's error codes, in the order of the checks.
enum ImportErrorCode : int {
  kNoImportError = 0,
  kNumberOutOfRange = 102,
  kInvalidAccount = 103,
  kInvalidSubAccount = 104,
  kNonzeroBalance = 105,
  kTextTooLong = 106,
  kInvalidData = 107,
  kIncompleteData = 108,
  kFileEmpty = 109,
};
// "Number Out of Range", ... "File Empty"; empty for another code.
std::string ImportErrorMessage(int code);

inline constexpr int kMaxExternalLines = 18;
inline constexpr int kMaxExternalTextLines = 6;
inline constexpr size_t kMaxExternalTextLength = 35;
inline constexpr std::string_view kExternalEntryText = "** External Entry **";

// Where the lines come from: the numbered file of the import, or bytes in memory.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual bool AtEnd() = 0;
  virtual std::string ReadLine() = 0;
};

// What the reader asks of the company.
class EntryChecks {
 public:
  virtual ~EntryChecks() = default;
  // The open period of a YYMMDD date, 0 outside.
  virtual int PeriodOf(double date) const = 0;
  // The account is in section 0 of the ledger index.
  virtual bool InGeneralLedger(int account) const = 0;
  // Its kind in the special-account list, 0 when absent.
  virtual int KindOf(int account) const = 0;
  // A subsidiary number is in the ledger index section of its kind.
  virtual bool InKindSection(int kind, int number) const = 0;
};

struct ExternalEntry {
  float date = 0;
  int line_count = 0;  // L
  std::array<DistributionLine, kMaxExternalLines> lines{};
  std::string text;    // "** External Entry **" chr(20), then each text line and chr(20)
};

class ExternalEntriesReader {
 public:
  enum class Outcome { kEntry, kEnd, kError };

  ExternalEntriesReader(LineSource& source, const EntryChecks& checks) : source_(source), checks_(checks) {}

  // Reads the next entry. kEnd: the file ended right before an entry (after at least one line).
  Outcome ReadEntry(ExternalEntry& entry);

  long RecordNumber() const { return record_number_; }
  long EntryCount() const { return entry_count_; }
  long EntryLine() const { return entry_line_; }
  int ImportError() const { return import_error_; }
  // The line read last, as the report shows it: a subsidiary line without its kind letter, a
  // blank after the end of the file.
  const std::string& LastLine() const { return last_line_; }

 private:
  bool Next(std::string& line);
  Outcome Fail(int code);

  LineSource& source_;
  const EntryChecks& checks_;
  long record_number_ = 0;
  long entry_count_ = 0;
  long entry_line_ = 0;
  int import_error_ = 0;
  std::string last_line_;
};

// Number lines, exposed for the tests. Each returns 0 and the value, or the error code.
// A number line: first character "+", "-", "." or a digit (else 107), then one whole number
// text (else 107); beyond the runtime's range 102.
int ReadNumberLine(std::string_view line, double& value);
// The places after the point a number text really has: its fraction digits without trailing
// zeros, less its exponent ("12.50" 1, "1.5E3" -2, "125E-2" 2).
long long DecimalPlaces(std::string_view number_text);

// An entry as its lines stand, texts as written, nothing checked: what the company tool writes
// from a description and shows of a file.
struct ExternalEntryLines {
  std::string month, day, year;
  std::string line_count, text_count;  // L and T as written
  struct Line {
    std::string account, subsidiary, amount;
  };
  std::vector<Line> lines;
  std::vector<std::string> text;
};

// The file's text of the entries, in the layout above (L and T as the lines and texts count).
std::string ExternalEntriesText(std::span<const ExternalEntryLines> entries);
// The next entry by the layout alone: L and T are read as numbers (0 when they are none, at
// most kMaxShownLines of each are taken). False at the end of the source; a source that ends
// inside an entry gives its error (62, input past end).
inline constexpr int kMaxShownLines = 100;
bool ReadExternalEntryLines(TextSource& in, ExternalEntryLines& entry);

}  // namespace common
