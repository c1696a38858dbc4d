/*
 * Builds the 51-byte images of old-format ledger and earnings records by filling a buffer with
 * blanks and laying fields over it, so bytes no field covers stay blanks.
 */
#include "common/old_ledger.h"

#include <cmath>
#include <string>

#include "common/record_fields.h"
#include "platform/error.h"

namespace common {
namespace {

namespace O = old_layout;

// Keys count half accounts: 101.5 gives 203. PutInt16 refuses a key beyond 16 bits.
long KeyOf(double account) { return std::lround(2.0 * account); }

}  // namespace

OldLedgerBytes EncodeOldLedgerRecord(int type, const LedgerRecord& r) {
  OldLedgerBytes b;
  b.fill(' ');
  PutInt16(b, O::kClassCode, r.ClassCode);
  PutInt16(b, O::kAccountKey, KeyOf(r.AccountNumber));
  PutText(b, O::kName, O::kNameWidth, r.Name);
  PutInt16(b, O::kWordA, 0);
  PutInt16(b, O::kWordB, 0);
  if (type == kEmployees) {
    // The four record numbers fill offsets 35 to 42; 43 to 50 stay blank.
    for (int i = 0; i < 4; ++i) PutInt16(b, O::kEarningsRecords + 2 * i, r.EarningsRecord[static_cast<size_t>(i)]);
  } else if (type == kPayees) {
    PutDouble(b, O::kAmount1, r.BucketWordA[0]);
    PutDouble(b, O::kAmount2, r.BucketWordB[0]);
  } else {
    PutDouble(b, O::kAmount1, 0);
    PutDouble(b, O::kAmount2, r.Balance);
  }
  return b;
}

OldLedgerBytes EncodeOldEarningsRecord(double employee_account, int i, const EarningsTable& table) {
  if (i < 1 || i > 4) throw platform::Error(platform::kIllegalFunctionCall, "old earnings record " + std::to_string(i));
  OldLedgerBytes b;
  b.fill(' ');
  PutInt16(b, 0, -KeyOf(employee_account));
  int at = O::kEarningsItems;
  // For i = 2, items 2 and 3 go out as six doubles over offsets 2 to 49; byte 50 stays blank.
  for (int item = 2 * (i - 1); item < 2 * i; ++item) {
    for (int column = 0; column < 3; ++column) {
      PutDouble(b, static_cast<size_t>(at), table.EarningsValue(item, column));
      at += 8;
    }
  }
  return b;
}

}  // namespace common
