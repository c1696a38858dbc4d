#pragma once
// The ledger rebuilt from the old 51-byte records (old_ledger.h) into the current 91-byte
// records (common/ledger.h) with a new ledger index, one account at a time in old index order.
//
// What is carried over unchanged (class code, account key, name, the balance, the employees'
// earnings values) is copied as the bytes the old record holds: a value read into a double and
// written again could come back with other last bits. Only what the conversion changes is
// computed: the payees' pre-set accounts (their old amounts rounded to whole numbers), the
// employees' earnings record numbers, and the zeroed fields.
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/old_ledger.h"

namespace conversion {

using common::OldLedgerBytes;

// A record of the new ledger and its record number.
struct NewLedgerRecord {
  NewLedgerRecord() = default;
  NewLedgerRecord(long r, const common::LedgerBytes& b) : record(r), bytes(b) {}
  long record = 0;
  common::LedgerBytes bytes{};
};

// The earnings record numbers an old employee record names: OldEarningsRecord(1), (2), ... up
// to the first that is 0.
struct OldEarningsList {
  std::array<int, 4> records{};
  size_t count = 0;
  size_t size() const { return count; }
  const int* begin() const { return records.data(); }
  const int* end() const { return records.data() + count; }
};
OldEarningsList OldEarningsRecords(const OldLedgerBytes& employee);

// Reads an old ledger record by its record number.
using OldRecordReader = std::function<OldLedgerBytes(long record)>;

class LedgerConversion {
 public:
  // `item_count` is ConfigValue(10), the number of earnings items; `capacity` the most index
  // slots the new index may hold (the ledger capacity, 0 = no limit).
  LedgerConversion(int item_count, int capacity);

  // One old account of ledger type `type` (0 to 4): "NormalRecord", "PayeeRecord" or
  // "EmployeeRecord". Returns the new records to write, the account's own first (valid until
  // the next Convert); the new index gains their slots and NextRecord moves on. An employee
  // naming more earnings records than ItemsPerEmployee would have them overwrite the next
  // account: that is refused with error 5 before anything changes (callers check
  // OldEarningsRecords first and tell the operator).
  const std::vector<NewLedgerRecord>& Convert(int type, const OldLedgerBytes& old, const OldRecordReader& read_old);

  int ItemsPerEmployee() const { return items_per_employee_; }
  long NextRecord() const { return next_record_; }
  const common::NewIndex& Index() const { return index_; }

 private:
  void NormalRecord(int type, const OldLedgerBytes& old);
  void PayeeRecord(const OldLedgerBytes& old);
  void EmployeeRecord(const OldLedgerBytes& old, const OldRecordReader& read_old);

  int item_count_;
  int items_per_employee_;
  long next_record_ = 1;
  common::NewIndex index_;
  // A normal record with nothing of its own yet (what every normal account starts from), and
  // the records of the last account converted.
  common::LedgerBytes blank_normal_;
  std::vector<NewLedgerRecord> out_;
};

}  // namespace conversion
