// Any bytes as ledger records and journal batch files: every layout decodes without reading
// outside its record, a decoded record encodes and decodes to the same fields, and the journal
// reader walks any file and any counter without overrunning it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/journal_file.h"
#include "common/ledger.h"
#include "platform/error.h"
#include "tests/fuzz/fuzz_check.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace common;
  FuzzedDataProvider input(data, size);
  const long counter = input.ConsumeIntegralInRange<long>(-5, 5000);
  std::vector<uint8_t> record = input.ConsumeBytes<uint8_t>(kLedgerRecordLength);
  record.resize(kLedgerRecordLength);
  const std::span<const uint8_t, kLedgerRecordLength> bytes(record.data(), kLedgerRecordLength);
  for (int type = 0; type <= 4; ++type) {
    const LedgerRecord r = DecodeLedgerRecord(type, bytes);
    Check(r.Name.size() <= 27);
    try {
      const LedgerBytes again = EncodeLedgerRecord(type, r);
      const LedgerRecord back = DecodeLedgerRecord(type, again);
      Check(back.Name == r.Name && back.AccountNumber == r.AccountNumber && back.ClassCode == r.ClassCode);
      Check(back.BucketWordA == r.BucketWordA && back.BucketWordB == r.BucketWordB);
      Check(type == kEmployees ? back.EarningsRecord == r.EarningsRecord && back.Reference == r.Reference
                               : back.AddressRecord == r.AddressRecord);
    } catch (const platform::Error& e) {
      // An MBF value at the top of the format's range cannot always be written back.
      Check(e.number() == platform::kOverflow);
    }
  }
  (void)DecodeEarningsRecord(bytes);

  const std::vector<uint8_t> journal = input.ConsumeRemainingBytes<uint8_t>();
  const auto entries = DecodeJournal(journal, counter);
  long last = 0;
  for (const JournalEntry& e : entries) {
    Check(e.first_record > last);
    last = e.first_record;
    Check(static_cast<int>(e.lines.size()) <= e.LastIndex + 1);
    Check(e.Text.size() <= 16u * static_cast<size_t>(e.TextCount));
  }
  return 0;
}
