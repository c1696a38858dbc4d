/*
 * Reads journal entries from a text of one item per line and checks them against the ledger while
 * reading. An entry is month, day, year, line count and text count, then account, subsidiary and
 * amount for each distribution line, then the text lines. ReadEntry draws each line through Next
 * and stops at the first bad one through Fail, leaving the line counters and last_line_ where
 * reading stopped. ExternalEntriesText writes the same layout, and ReadExternalEntryLines takes it
 * back as raw text without these checks.
 */
#include "common/external_entries_file.h"

#include <cmath>

#include "common/dates.h"
#include "common/plain_text.h"
#include "common/subsidiary_kinds.h"
#include "common/text_format.h"
#include "platform/basic_number.h"
#include "platform/error.h"

namespace common {
namespace {

bool IsNumberStart(char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }
bool Whole(double v) { return v == std::floor(v); }

}  // namespace

std::string ImportErrorMessage(int code) {
  switch (code) {
    case kNumberOutOfRange: return "Number Out of Range";
    case kInvalidAccount: return "Invalid Account Number";
    case kInvalidSubAccount: return "Invalid Sub Account Number";
    case kNonzeroBalance: return "Nonzero Balance";
    case kTextTooLong: return "Text Record Too Long";
    case kInvalidData: return "Invalid Data";
    case kIncompleteData: return "Incomplete Data";
    case kFileEmpty: return "File Empty";
    default: return "";
  }
}

// The first character is tested before parsing, so an empty line or one with a leading blank is
// invalid data. On either error the value is left at 0.
int ReadNumberLine(std::string_view line, double& value) {
  value = 0;
  if (line.empty() || !IsNumberStart(line[0])) return kInvalidData;
  try {
    value = platform::ParseNumberItem(line);
  } catch (const platform::Error& e) {
    return e.number() == platform::kOverflow ? kNumberOutOfRange : kInvalidData;
  }
  return kNoImportError;
}

// Counts the places the written number really needs, from its text rather than its binary value:
// "1.250" gives 2, "125E-2" gives 2, "1.5E1" gives 0. The result is negative for a text such as
// "5E2".
long long DecimalPlaces(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  long long fraction = 0, kept = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      ++fraction;
      if (text[i] != '0') kept = fraction;  // trailing zeros do not count
    }
  }
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      // Digits past this bound are skipped, not added, so a very long exponent cannot overflow.
      if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return kept - exponent;
}

// An end of the source met here is an error, since the caller still needs a line: the file is
// empty if nothing was ever read, otherwise the entry is cut short.
bool ExternalEntriesReader::Next(std::string& line) {
  if (source_.AtEnd()) {
    import_error_ = record_number_ == 0 ? kFileEmpty : kIncompleteData;
    last_line_ = " ";
    return false;
  }
  line = source_.ReadLine();
  ++record_number_;
  ++entry_line_;
  last_line_ = line;
  return true;
}

ExternalEntriesReader::Outcome ExternalEntriesReader::Fail(int code) {
  import_error_ = code;
  return Outcome::kError;
}

ExternalEntriesReader::Outcome ExternalEntriesReader::ReadEntry(ExternalEntry& entry) {
  ++entry_count_;
  entry_line_ = 0;
  import_error_ = kNoImportError;
  // Set to the real count only after every check has passed, so an entry refused halfway reports
  // no lines although some of its slots are already filled.
  entry.line_count = 0;
  entry.text.clear();
  // Between entries an end of the source is the normal finish, so it is tested before Next could
  // call it incomplete data.
  if (source_.AtEnd()) {
    if (record_number_ == 0) {
      last_line_ = " ";
      return Fail(kFileEmpty);
    }
    return Outcome::kEnd;
  }

  std::string line;
  double value = 0;
  // A number line whose value must be a whole number within [low, high].
  auto whole_number = [&](double low, double high) -> int {
    if (!Next(line)) return import_error_;
    if (const int code = ReadNumberLine(line, value)) return code;
    if (value < low || value > high || !Whole(value)) return kNumberOutOfRange;
    return kNoImportError;
  };

  if (const int code = whole_number(1, 12)) return Fail(code);
  const double month = value;
  if (const int code = whole_number(1, 31)) return Fail(code);
  const double day = value;
  if (const int code = whole_number(0, 99)) return Fail(code);
  // The window's first year is refused here even where YearAccepted takes it.
  if (value == kWindowFirstYear || !YearAccepted(value)) return Fail(kNumberOutOfRange);
  const double year = value;
  const double date = year * 10000 + month * 100 + day;
  if (checks_.PeriodOf(date) == 0) return Fail(kNumberOutOfRange);
  if (const int code = whole_number(1, kMaxExternalLines)) return Fail(code);
  const int line_count = static_cast<int>(value);
  if (const int code = whole_number(0, kMaxExternalTextLines)) return Fail(code);
  const int text_count = static_cast<int>(value);

  double balance = 0;
  for (int i = 0; i < line_count; ++i) {
    DistributionLine& out = entry.lines[i];
    if (const int code = whole_number(1000, 9999)) return Fail(code);
    const int account = static_cast<int>(value);
    if (!checks_.InGeneralLedger(account)) return Fail(kInvalidAccount);
    const int kind = checks_.KindOf(account);

    // The subsidiary line: a bare number below two characters, else kind letter and number.
    if (!Next(line)) return Fail(import_error_);
    char letter = 0;
    std::string_view number_text = line;
    // "C120" splits into C and 120, while "12" splits into 1 and 2. An empty line or a zero number
    // means no subsidiary, and the letter is then not checked.
    if (line.size() >= 2) {
      letter = Upper(line[0]);
      number_text = std::string_view(line).substr(1);
      last_line_ = std::string(number_text);
    }
    double subsidiary = 0;
    if (!number_text.empty()) {
      if (const int code = ReadNumberLine(number_text, subsidiary)) return Fail(code);
    }
    if (subsidiary != 0) {
      if (kind == kNoKind) return Fail(kInvalidSubAccount);
      if (subsidiary < 1 || subsidiary > 9999 || !Whole(subsidiary)) return Fail(kNumberOutOfRange);
      if (letter != KindLetter(kind)) return Fail(kInvalidSubAccount);
      if (!checks_.InKindSection(kind, static_cast<int>(subsidiary))) return Fail(kInvalidSubAccount);
    }

    // The amount: cents, or currency units when the line holds a point. Money has no
    // fractions of a cent, so a line with more places than that is refused, not rounded.
    if (!Next(line)) return Fail(import_error_);
    double amount = 0;
    if (const int code = ReadNumberLine(line, amount)) return Fail(code);
    if (!AmountAllowed(amount)) return Fail(kNumberOutOfRange);
    const bool units = line.find('.') != std::string::npos;
    // Both "12.5" and "1250" come to 1250 cents, but "12.505" is refused. Without a point no
    // places are allowed, so "125E-1" is refused too.
    if (DecimalPlaces(line) > (units ? 2 : 0)) return Fail(kNumberOutOfRange);
    // Rounding only removes the binary residue of the multiplication, as the places were checked
    // above.
    const double cents = units ? std::round(amount * 100) : amount;
    // Adding whole cents rather than units lets the balance be compared exactly with 0 after the
    // loop.
    balance += cents;
    // A negative zero also equals 0 and is stored as plain 0.
    out = {account, static_cast<int>(subsidiary), cents == 0 ? 0.0 : cents};
  }
  if (balance != 0) return Fail(kNonzeroBalance);

  entry.text = std::string(kExternalEntryText) + '\x14';
  for (int i = 0; i < text_count; ++i) {
    if (!Next(line)) return Fail(import_error_);
    if (line.size() > kMaxExternalTextLength) return Fail(kTextTooLong);
    entry.text += line + '\x14';
  }
  // Six-digit dates fit a single exactly.
  entry.date = static_cast<float>(date);
  entry.line_count = line_count;
  return Outcome::kEntry;
}

std::string ExternalEntriesText(std::span<const ExternalEntryLines> entries) {
  MemorySink out;
  for (const ExternalEntryLines& e : entries) {
    out.Line(e.month);
    out.Line(e.day);
    out.Line(e.year);
    // The counts come from the lists themselves, not from the count texts kept in the entry, so
    // they match what follows.
    out.Line(std::to_string(e.lines.size()));
    out.Line(std::to_string(e.text.size()));
    for (const ExternalEntryLines::Line& l : e.lines) {
      out.Line(l.account);
      out.Line(l.subsidiary);
      out.Line(l.amount);
    }
    for (const std::string& t : e.text) out.Line(t);
  }
  return out.Text();
}

bool ReadExternalEntryLines(TextSource& in, ExternalEntryLines& e) {
  e = ExternalEntryLines{};
  if (in.AtEnd()) return false;
  e.month = in.Line();
  e.day = in.Line();
  e.year = in.Line();
  e.line_count = in.Line();
  e.text_count = in.Line();
  const int l = static_cast<int>(BasicVal(e.line_count)), t = static_cast<int>(BasicVal(e.text_count));
  // The cap bounds what a large count can make this read; a zero or negative count reads nothing.
  for (int i = 0; i < l && i < kMaxShownLines; ++i) {
    ExternalEntryLines::Line line;
    line.account = in.Line();
    line.subsidiary = in.Line();
    line.amount = in.Line();
    e.lines.push_back(line);
  }
  for (int i = 0; i < t && i < kMaxShownLines; ++i) e.text.push_back(in.Line());
  return true;
}

}  // namespace common
