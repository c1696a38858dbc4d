// Any bytes as an old-format ledger, converted account by account: each conversion either
// refuses with one of the errors the conversion knows, or gives new records at the record
// numbers it owns (an employee's earnings records inside the numbers reserved after it, never
// at another account's), carrying the old head over byte for byte, with the new index growing
// by exactly the slots it made.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "conversion/ledger_conversion.h"
#include "platform/error.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace common;
  FuzzedDataProvider input(data, size);
  const int items = input.ConsumeIntegralInRange<int>(0, 8);
  const int accounts = input.ConsumeIntegralInRange<int>(1, 40);
  std::vector<int> types;
  for (int i = 0; i < accounts; ++i) types.push_back(input.ConsumeIntegralInRange<int>(0, 4));
  const std::vector<uint8_t> ledger = input.ConsumeRemainingBytes<uint8_t>();
  const long records = static_cast<long>(ledger.size() / kOldLedgerRecordLength);
  if (records == 0) return 0;
  auto old = [&](long r) {
    if (r < 1 || r > records) throw platform::Error(platform::kInputPastEnd, "no such old record");
    OldLedgerBytes b;
    std::memcpy(b.data(), ledger.data() + (r - 1) * kOldLedgerRecordLength, kOldLedgerRecordLength);
    return b;
  };

  conversion::LedgerConversion c(items, 8000);
  for (int i = 0; i < accounts; ++i) {
    const int type = types[static_cast<size_t>(i)];
    const OldLedgerBytes account = old(1 + i % records);
    const long at = c.NextRecord();
    const int slots = c.Index().B[7];
    try {
      const std::vector<conversion::NewLedgerRecord> out = c.Convert(type, account, old);
      Check(!out.empty());
      Check(out[0].record == at);
      Check(std::memcmp(out[0].bytes.data(), account.data(), 31) == 0);
      for (size_t k = 1; k < out.size(); ++k) {
        Check(type == kEmployees);
        Check(out[k].record == at + static_cast<long>(k));
        Check(out[k].record <= at + c.ItemsPerEmployee());
      }
      Check(c.NextRecord() == at + (type == kEmployees ? c.ItemsPerEmployee() + 1 : 1));
      Check(c.Index().B[7] == slots + static_cast<int>(out.size()));
      for (int t = 0; t < 7; ++t) Check(c.Index().B[t] <= c.Index().B[t + 1]);
    } catch (const platform::Error& e) {
      // Too many earnings records, a value or number beyond its field, an old record that is
      // not there: refused, and nothing of the account is in the index.
      Check(e.number() == platform::kIllegalFunctionCall || e.number() == platform::kOverflow ||
            e.number() == platform::kInputPastEnd || e.number() == platform::kBadRecordNumber ||
            e.number() == kIndexTooLong);
      Check(c.Index().B[7] == slots);
      Check(c.NextRecord() == at);
    }
  }
  return 0;
}
