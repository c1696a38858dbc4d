// Any bytes as an external entries file: the reader ends in entries, the normal end or one of
// the import's error codes; it never crashes or hangs (every entry read consumes at least one
// line, every line at least one byte), and every entry it gives is one the journal may hold:
// 1 to 18 lines on accounts 1000-9999 in whole cents, balanced, a date in the open periods.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/external_entries_file.h"
#include "platform/text_items.h"

namespace {

class MemoryLines : public common::LineSource {
 public:
  explicit MemoryLines(std::string_view bytes) : reader_(bytes) {}
  bool AtEnd() override { return reader_.AtEnd(); }
  std::string ReadLine() override { return reader_.ReadLine(); }

 private:
  platform::TextItemReader reader_;
};

class Checks : public common::EntryChecks {
 public:
  int PeriodOf(double date) const override { return date >= 850101 && date <= 851231 ? 1 : 0; }
  bool InGeneralLedger(int account) const override { return account % 7 != 0; }
  int KindOf(int account) const override { return account % 5 < 4 ? account % 5 : 0; }
  bool InKindSection(int kind, int number) const override { return number % 3 != 0; }
};

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  MemoryLines lines(text);
  Checks checks;
  common::ExternalEntriesReader reader(lines, checks);
  common::ExternalEntry entry;
  using Outcome = common::ExternalEntriesReader::Outcome;
  Outcome outcome;
  long last_record = -1;
  while ((outcome = reader.ReadEntry(entry)) == Outcome::kEntry) {
    Require(reader.RecordNumber() > last_record);
    last_record = reader.RecordNumber();
    Require(entry.line_count >= 1 && entry.line_count <= common::kMaxExternalLines);
    Require(checks.PeriodOf(entry.date) != 0);
    double balance = 0;
    for (int i = 0; i < entry.line_count; ++i) {
      const auto& l = entry.lines[i];
      Require(l.Account >= 1000 && l.Account <= 9999);
      Require(l.Link >= 0 && l.Link <= 9999);
      Require(l.Amount == std::floor(l.Amount) && std::fabs(l.Amount) <= 1E13);
      balance += l.Amount;
    }
    Require(balance == 0);
    Require(entry.text.size() <= 21 + 6 * 36);
  }
  if (outcome == Outcome::kError) {
    const int code = reader.ImportError();
    Require(code >= common::kNumberOutOfRange && code <= common::kFileEmpty);
    Require(!common::ImportErrorMessage(code).empty());
    Require(reader.LastLine().size() <= 255);
  } else {
    Require(reader.RecordNumber() > 0);
  }
  return 0;
}
