/*
 * Walks a journal batch file front to back, one entry per call of Next. Next passes
 * DecodeJournalEntry a callback onto Record, and the decoder moves next_ over the header,
 * distribution lines and text records it accepts. Record serves single records out of one shared
 * buffer, so the decoder takes what it needs from a span before asking for another record. An
 * entry with a problem sets ended_, which stops the walk for good.
 */
#include "common/journal_reader.h"

#include <string>

#include "common/record_fields.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace common {
namespace {

namespace J = journal_layout;

// Records read at once: one GET of 17 x 256 bytes.
constexpr long kChunkRecords = 256;

}  // namespace

JournalEntry DecodeJournalEntry(const JournalRecordAt& record, long& r, long records, long available) {
  JournalEntry e;
  e.first_record = r;
  // Only the file's end is tested for the header; that r lies within the counted records is the
  // caller's part, which Next checks beforehand.
  if (r > available) {
    e.problem = "record " + std::to_string(r) + " is beyond the end of the file (" + std::to_string(available) +
                " records)";
    return e;
  }
  std::span<const uint8_t> h = record(r);
  if (h[0] == 0 || h[0] >= kFirstDistributionMark) {
    e.problem = "record " + std::to_string(r) + " should start an entry but is a " +
                (h[0] == 0 ? "text record" : "distribution record");
    return e;
  }
  e.TypeCode = h[J::kTypeCode];
  e.Date = static_cast<float>(GetSingle(h, J::kDate));
  e.Reference = GetText(h, J::kReference, J::kReferenceWidth);
  e.LastIndex = h[J::kLastIndex];
  e.TextCount = h[J::kTextCount];
  // With the header at record 10, LastIndex 2 and TextCount 1, the lines are records 11 to 13, the
  // text is 14, and r ends at 15.
  ++r;
  e.lines.reserve(static_cast<size_t>(e.LastIndex) + 1);
  for (int i = 0; i <= e.LastIndex; ++i, ++r) {
    if (r > records || r > available) {
      e.problem = "the entry's distribution line " + std::to_string(i + 1) + " is beyond the counted records";
      return e;
    }
    std::span<const uint8_t> d = record(r);
    if (d[0] != kFirstDistributionMark + i) {
      e.problem = "record " + std::to_string(r) + " should be distribution line " + std::to_string(i + 1);
      return e;
    }
    e.lines.push_back(DistributionLine{GetInt16(d, J::kAccount), GetInt16(d, J::kLink), GetDouble(d, J::kAmount)});
  }
  for (int k = 0; k < e.TextCount; ++k, ++r) {
    if (r > records || r > available) {
      e.problem = "the entry's text record " + std::to_string(k + 1) + " is beyond the counted records";
      return e;
    }
    std::span<const uint8_t> t = record(r);
    if (t[0] != 0) {
      e.problem = "record " + std::to_string(r) + " should be text record " + std::to_string(k + 1);
      return e;
    }
    e.Text += GetText(t, J::kText, J::kTextWidth);
  }
  return e;
}

JournalReader::JournalReader(int number, std::string_view dos_name, long records)
    : number_(number), records_(records), chunk_(static_cast<size_t>(kChunkRecords * kJournalRecordLength)) {
  if (!platform::FileExists(dos_name)) {
    throw platform::Error(platform::kFileNotFound, std::string(dos_name) + " does not exist");
  }
  // The file's record length is the whole chunk, so GetRecord counts chunks here, not journal
  // records.
  platform::Open(number_, dos_name, platform::FileMode::kRandom, static_cast<int>(chunk_.size()));
  try {
    available_ = static_cast<long>(platform::Lof(number_) / kJournalRecordLength);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the file is closed here.
    platform::Close(number_);
    throw;
  }
}

JournalReader::~JournalReader() { platform::Close(number_); }

std::span<const uint8_t> JournalReader::Record(long r) {
  if (chunk_first_ == 0 || r < chunk_first_ || r >= chunk_first_ + kChunkRecords) {
    // Record 257 gives chunk 1, read as file record 2, and chunk_first_ becomes 257.
    const long chunk = (r - 1) / kChunkRecords;
    platform::GetRecord(number_, chunk + 1, chunk_);
    chunk_first_ = chunk * kChunkRecords + 1;
  }
  return std::span<const uint8_t>(chunk_).subspan(static_cast<size_t>(r - chunk_first_) * kJournalRecordLength,
                                                  kJournalRecordLength);
}

bool JournalReader::Next(JournalEntry& entry) {
  if (ended_ || next_ > records_) return false;
  entry = DecodeJournalEntry([this](long r) { return Record(r); }, next_, records_, available_);
  // The faulty entry itself is still delivered with true, so callers must look at problem.
  if (!entry.problem.empty()) ended_ = true;
  return true;
}

}  // namespace common
