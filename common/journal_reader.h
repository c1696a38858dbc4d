#pragma once
// Reading a journal batch file entry by entry, a chunk of records at a time, for readers that
// must not hold a whole file in memory (the company tool's export of a long period). The rules
// of what an entry is are those of DecodeJournal (journal_file.h), which uses the same decoder.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "common/journal_file.h"

namespace common {

// Record `r` (from 1) of a journal batch file, 17 bytes; valid until the next call.
using JournalRecordAt = std::function<std::span<const uint8_t>(long r)>;

// Decodes the entry whose header should be record `r`, of a file holding `available` records of
// which the first `records` count; `r` moves past the entry. An entry that does not fit the
// layout (a record missing or of the wrong kind) comes back with `problem` set, and the walk
// must end there: where the next entry would start is not known.
JournalEntry DecodeJournalEntry(const JournalRecordAt& record, long& r, long records, long available);

class JournalReader {
 public:
  // Reads the first `records` records of the journal batch file `dos_name` (which must exist:
  // 53 otherwise) through numbered file `number`, opened for random access and only read.
  JournalReader(int number, std::string_view dos_name, long records);
  ~JournalReader();
  JournalReader(const JournalReader&) = delete;
  JournalReader& operator=(const JournalReader&) = delete;

  // The next entry; false after the last one, and after an entry with `problem` set.
  bool Next(JournalEntry& entry);
  // The records the file holds.
  long available() const { return available_; }

 private:
  std::span<const uint8_t> Record(long r);

  int number_;
  long records_;
  long available_ = 0;
  long next_ = 1;
  bool ended_ = false;
  long chunk_first_ = 0;  // record number of the chunk's first record; 0 = nothing loaded
  std::vector<uint8_t> chunk_;
};

}  // namespace common
