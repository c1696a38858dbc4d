#pragma once
// The ledger rebuilt from the old 51-byte records (old_ledger.h) into the current 91-byte
// records (common/ledger.h) with a new ledger index, one account at a time in old index order.
//
// What is carried over unchanged (class code, account key, name, the balance, the employees'
// earnings values) is copied as the bytes the old record holds: a value read into a double and
// written again could come back with other last bits. Only what the conversion changes is
// computed: the payees' pre-set accounts (their old amounts rounded to whole numbers), the
// employees' earnings record numbers, and the zeroed fields.
#include <functional>
#include <vector>

#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/old_ledger.h"

namespace conversion {

using common::OldLedgerBytes;

// A record of the new ledger and its record number.
struct NewLedgerRecord {
  long record = 0;
  common::LedgerBytes bytes{};
};

// The earnings record numbers an old employee record names: OldEarningsRecord(1), (2), ... up
// to the first that is 0.
std::vector<int> OldEarningsRecords(const OldLedgerBytes& employee);

// Reads an old ledger record by its record number.
using OldRecordReader = std::function<OldLedgerBytes(long record)>;

class LedgerConversion {
 public:
  // `item_count` is ConfigValue(10), the number of earnings items; `capacity` the most index
  // slots the new index may hold (the ledger capacity, 0 = no limit).
  LedgerConversion(int item_count, int capacity);

  // One old account of ledger type `type` (0 to 4): "NormalRecord", "PayeeRecord" or
  // "EmployeeRecord". Returns the new records to write, the account's own first; the new index
  // gains their slots and NextRecord moves on. An employee naming more earnings records than
  // ItemsPerEmployee would have them overwrite the next account: that is refused with error 5
  // before anything changes (callers check OldEarningsRecords first and tell the operator).
  std::vector<NewLedgerRecord> Convert(int type, const OldLedgerBytes& old, const OldRecordReader& read_old);

  int ItemsPerEmployee() const { return items_per_employee_; }
  long NextRecord() const { return next_record_; }
  const common::NewIndex& Index() const { return index_; }

 private:
  NewLedgerRecord NormalRecord(int type, const OldLedgerBytes& old);
  NewLedgerRecord PayeeRecord(const OldLedgerBytes& old);
  std::vector<NewLedgerRecord> EmployeeRecord(const OldLedgerBytes& old, const OldRecordReader& read_old);

  int item_count_;
  int items_per_employee_;
  long next_record_ = 1;
  common::NewIndex index_;
};

}  // namespace conversion
