/*
 * Copies a file under another name, either as lines of text or as fixed-length records gathered
 * into runs. Both ways use file numbers 1 and 2 and close them at the end, so neither number may
 * be in use when a copy starts.
 */
#include "conversion/file_copies.h"

#include <algorithm>
#include <vector>

#include "platform/dos_files.h"

namespace conversion {
namespace {

constexpr int kFrom = 1;
constexpr int kTo = 2;

}  // namespace

void CopyLines(const std::string& from, const std::string& to) {
  platform::Open(kFrom, from, platform::FileMode::kInput);
  platform::Open(kTo, to, platform::FileMode::kOutput);
  while (!platform::Eof(kFrom)) platform::WriteLine(kTo, platform::ReadLine(kFrom));
  platform::Close(kTo);
  platform::Close(kFrom);
}

void CopyRecords(const std::string& from, const std::string& to, int record_length) {
  platform::Open(kFrom, from, platform::FileMode::kRandom, record_length);
  platform::Open(kTo, to, platform::FileMode::kRandom, record_length);
  // The quotient is cut to whole records: 1000 bytes in records of 300 give 3, and the last 100
  // are not copied.
  const long records = static_cast<long>(platform::Lof(kFrom) / record_length);
  // In runs of records, one read and one write a run.
  constexpr long kRunRecords = 4096;
  std::vector<uint8_t> run;
  std::vector<uint8_t> record(static_cast<size_t>(record_length));
  for (long first = 1; first <= records; first += kRunRecords) {
    // Of 5000 records, the second run takes 4097 to 5000.
    const long last = std::min(records, first + kRunRecords - 1);
    run.clear();
    for (long r = first; r <= last; ++r) {
      platform::GetRecord(kFrom, r, record);
      run.insert(run.end(), record.begin(), record.end());
    }
    platform::PutRecords(kTo, first, run);
  }
  platform::SyncFile(kTo);
  platform::Close(kTo);
  platform::Close(kFrom);
}

}  // namespace conversion
