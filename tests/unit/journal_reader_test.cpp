// The journal reader that streams a batch file a chunk at a time: the same entries as the whole
// file decoded at once, across chunk boundaries, up to the counter; a damaged record ends it.
#include "common/journal_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/journal_file.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "company_fixture.h"

namespace {

using namespace common;

class JournalReading : public CompanyFiles {
 protected:
  // Entries of 1 to 5 lines and 0 to 2 text records, 600-odd records in all: more than two of
  // the reader's chunks, with entries that straddle their boundaries.
  std::string File() {
    std::string bytes;
    for (int i = 0; i < 120; ++i) {
      std::vector<DistributionLine> lines;
      for (int k = 0; k <= i % 5; ++k) lines.push_back({1000 + k, i, 100.0 * i + k});
      const std::string text(static_cast<size_t>(i % 3) * 14, static_cast<char>('A' + i % 26));
      for (const auto& r : JournalEntryRecords(6, 850101 + i % 28, std::to_string(i), lines, text))
        bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
    }
    return bytes;
  }
  std::vector<JournalEntry> Streamed(long records) {
    JournalReader reader(3, "B:G-ACMECO.J1", records);
    std::vector<JournalEntry> entries;
    JournalEntry e;
    while (reader.Next(e)) entries.push_back(e);
    return entries;
  }
  static void ExpectSame(const std::vector<JournalEntry>& a, const std::vector<JournalEntry>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].first_record, b[i].first_record);
      EXPECT_EQ(a[i].Reference, b[i].Reference);
      EXPECT_EQ(a[i].Text, b[i].Text);
      EXPECT_EQ(a[i].problem, b[i].problem);
      ASSERT_EQ(a[i].lines.size(), b[i].lines.size()) << i;
      for (size_t k = 0; k < a[i].lines.size(); ++k) EXPECT_EQ(a[i].lines[k].Amount, b[i].lines[k].Amount);
    }
  }
};

TEST_F(JournalReading, TheSameEntriesAsTheWholeFileUpToTheCounter) {
  const std::string file = File();
  Write("G-ACMECO.J1", file);
  const long records = static_cast<long>(file.size() / kJournalRecordLength);
  ASSERT_GT(records, 2 * 256);
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  const auto all = Streamed(records);
  EXPECT_EQ(all.size(), 120u);
  ExpectSame(all, DecodeJournal(bytes, records));
  EXPECT_FALSE(platform::IsOpen(3)) << "the reader closes its file";
  // A counter short of the file: the entries it counts; one that cuts an entry: its problem.
  const long first_100 = all[100].first_record - 1;
  EXPECT_EQ(Streamed(first_100).size(), 100u);
  const auto cut = Streamed(first_100 + 2);
  ASSERT_EQ(cut.size(), 101u);
  EXPECT_NE(cut.back().problem, "");
  ExpectSame(cut, DecodeJournal(bytes, first_100 + 2));
}

TEST_F(JournalReading, ADamagedRecordEndsTheWalkAndAMissingFileIsNotFound) {
  std::string file = File();
  file[static_cast<size_t>(300) * kJournalRecordLength] = 0x90;  // line 16 of no entry, in the second chunk
  Write("G-ACMECO.J1", file);
  const long records = static_cast<long>(file.size() / kJournalRecordLength);
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  const auto entries = Streamed(records);
  ASSERT_FALSE(entries.empty());
  EXPECT_NE(entries.back().problem, "");
  ExpectSame(entries, DecodeJournal(bytes, records));
  EXPECT_EQ(ERROR_OF(JournalReader(3, "B:G-ACMECO.J2", 1)), platform::kFileNotFound);
  EXPECT_FALSE(Exists("G-ACMECO.J2")) << "reading creates no file";
}

}  // namespace
