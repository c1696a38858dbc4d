/*
 * Converts ledger accounts and employee earnings tables to and from fixed 91-byte records, and
 * moves those records through the ledger file. Writers encode into a byte block before handing it
 * to the file, while readers fetch a block and decode it in the layout the caller names. Lookup by
 * slot goes through the ledger index block in memory first, and the other reads and writes take a
 * record number directly. The file must already be open under its fixed number, and the index
 * loaded, before a slot lookup.
 */
#include "common/ledger.h"

#include <cmath>

#include "common/ledger_index.h"
#include "common/record_fields.h"
#include "common/routine.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace common {
namespace {

namespace L = ledger_layout;

// 2 x account number as the record holds it; a key that does not fit is an overflow.
long KeyOf(double account) {
  // Doubling lets half numbers fit an integer: account 1234.5 becomes key 2469. Anything finer is
  // rounded to the nearest half.
  const double k = std::round(2.0 * account);
  // Written as a negated range test so that a NaN also ends up here, since each comparison with it
  // is false. The largest account that fits is 16383.5, key 32767.
  if (!(k >= -32768.0 && k <= 32767.0)) {
    throw platform::Error(platform::kOverflow, "account number " + std::to_string(account) + " does not fit a key");
  }
  return static_cast<long>(k);
}

}  // namespace

LedgerBytes EncodeLedgerRecord(int type, const LedgerRecord& r) {
  LedgerBytes b;
  // Bytes that no field below covers, such as the employee layout's tail, keep these blanks.
  b.fill(' ');
  PutInt16(b, L::kClassCode, r.ClassCode);
  PutInt16(b, L::kAccountKey, KeyOf(r.AccountNumber));
  PutText(b, L::kName, L::kNameWidth, r.Name);
  if (type == kEmployees) {
    PutText(b, L::kReference, L::kReferenceWidth, r.Reference);
    PutInt16(b, L::kEmployeeAddressRecord, r.AddressRecord);
    for (int i = 0; i < 4; ++i) PutInt16(b, L::kEarningsRecords + 2 * i, r.EarningsRecord[i]);
    for (int i = 0; i < 4; ++i) {
      PutInt16(b, L::kEmployeeBucketWords + 4 * i, r.BucketWordA[i]);
      PutInt16(b, L::kEmployeeBucketWords + 4 * i + 2, r.BucketWordB[i]);
    }
  } else {
    PutInt16(b, L::kAddressRecord, r.AddressRecord);
    PutInt16(b, L::kAuxWord, r.AuxWord);
    PutDouble(b, L::kBalance, r.Balance);
    for (int i = 0; i < 4; ++i) {
      // Each bucket is a double followed by two words: for i = 1 it starts at 43 + 12 = 55, with
      // the words at 63 and 65.
      const int at = L::kBuckets + L::kBucketStride * i;
      PutDouble(b, at, r.BucketAmount[i]);
      PutInt16(b, at + 8, r.BucketWordA[i]);
      PutInt16(b, at + 10, r.BucketWordB[i]);
    }
  }
  return b;
}

// Nothing in the bytes is checked against `type`, so it must match the layout used for writing.
// Fields belonging to the other layout keep their defaults, for example Balance stays 0 for an
// employee.
LedgerRecord DecodeLedgerRecord(int type, std::span<const uint8_t, kLedgerRecordLength> b) {
  LedgerRecord r;
  r.ClassCode = GetInt16(b, L::kClassCode);
  // The divisor must be a double: key 2469 gives 1234.5, where integer division would drop the
  // half.
  r.AccountNumber = GetInt16(b, L::kAccountKey) / 2.0;
  r.Name = TrimTrailingBlanks(GetText(b, L::kName, L::kNameWidth));
  if (type == kEmployees) {
    r.Reference = GetText(b, L::kReference, L::kReferenceWidth);
    r.AddressRecord = GetInt16(b, L::kEmployeeAddressRecord);
    for (int i = 0; i < 4; ++i) r.EarningsRecord[i] = GetInt16(b, L::kEarningsRecords + 2 * i);
    for (int i = 0; i < 4; ++i) {
      r.BucketWordA[i] = GetInt16(b, L::kEmployeeBucketWords + 4 * i);
      r.BucketWordB[i] = GetInt16(b, L::kEmployeeBucketWords + 4 * i + 2);
    }
  } else {
    r.AddressRecord = GetInt16(b, L::kAddressRecord);
    r.AuxWord = GetInt16(b, L::kAuxWord);
    r.Balance = GetDouble(b, L::kBalance);
    for (int i = 0; i < 4; ++i) {
      const int at = L::kBuckets + L::kBucketStride * i;
      r.BucketAmount[i] = GetDouble(b, at);
      r.BucketWordA[i] = GetInt16(b, at + 8);
      r.BucketWordB[i] = GetInt16(b, at + 10);
    }
  }
  return r;
}

// Rounds up so that an odd last item still gets a record: 5 items reserve 3 records, while zero or
// a negative count reserves none.
int EarningsRecordsReserved(int item_count) { return item_count > 0 ? (item_count + 1) / 2 : 0; }

LedgerBytes EncodeEarningsRecord(double employee_account, int i, const EarningsTable& table, int mark) {
  LedgerBytes b;
  b.fill(' ');
  // The key sits at offset 0 here because this layout has no class code. Its negative sign mirrors
  // the employee's own key: account 1234.5 is stored as -2469.
  PutInt16(b, L::kAccountKey - 2, -KeyOf(employee_account));
  if (i < 1 || i > 4) throw platform::Error(platform::kIllegalFunctionCall, "earnings record " + std::to_string(i));
  const int first_item = 2 * (i - 1);
  int at = L::kEarnings;
  for (int item = first_item; item < first_item + 2; ++item) {
    for (int column = 0; column < 3; ++column) {
      // Values go item by item, three columns each. For i = 2 the items are 2 and 3, and item 3,
      // column 1 lands at offset 2 + 4 x 8 = 34. ReadEarnings relies on this order.
      PutDouble(b, at, table.EarningsValue(item, column));
      at += 8;
    }
  }
  if (mark < 0 || mark > 255) throw platform::Error(platform::kOverflow, "earnings mark " + std::to_string(mark));
  b[L::kEarningsMark] = static_cast<uint8_t>(mark);
  return b;
}

EarningsRecordData DecodeEarningsRecord(std::span<const uint8_t, kLedgerRecordLength> b) {
  EarningsRecordData e;
  // The key stays as stored, negative and doubled, not turned back into an account number.
  e.AccountKey = GetInt16(b, 0);
  for (int k = 0; k < 6; ++k) e.Earnings[k] = GetDouble(b, L::kEarnings + 8 * k);
  e.EarningsMark = b[L::kEarningsMark];
  return e;
}

namespace {
// The name of the ledger open as file 2, for the reports of what does not belong together.
std::string g_ledger_name;
}  // namespace

void OpenLedger(const Company& company) {
  SetRoutine("6731 Open .L");
  g_ledger_name = company.Ledger();
  // A ledger that is not there is an error, never an empty ledger to book against.
  platform::Open(kLedgerFileNumber, g_ledger_name, platform::FileMode::kRandom, kLedgerRecordLength,
                 platform::Missing::kRefuse);
}

void OpenNewLedger(const Company& company) {
  SetRoutine("6731 Open .L");
  g_ledger_name = company.Ledger();
  platform::Open(kLedgerFileNumber, g_ledger_name, platform::FileMode::kRandom, kLedgerRecordLength);
}

void CloseLedger() {
  SetRoutine("6741 Close .L");
  platform::Close(kLedgerFileNumber);
}

namespace {

LedgerBytes ReadRecordBytes(long record) {
  if (record < 1) {
    throw platform::Error(platform::kBadRecordNumber, "ledger record number " + std::to_string(record));
  }
  LedgerBytes b;
  platform::GetRecord(kLedgerFileNumber, record, b);
  return b;
}

}  // namespace

LedgerRecord GetLedgerRecord(int slot, int type) {
  SetRoutine("551 Get Ledger Record");
  IndexSlot s;
  try {
    s = GetIndexSlot(slot);
  } catch (const platform::Error&) {
    // Any platform error from the slot lookup, including the one for an area without an index
    // block, is reported as a bad record number.
    throw platform::Error(platform::kBadRecordNumber, "slot " + std::to_string(slot) + " is outside the ledger index");
  }
  const LedgerBytes b = ReadRecordBytes(s.SlotRecord);
  // The index names a record the ledger does not hold (whole): the files do not belong together.
  if (platform::Eof(kLedgerFileNumber)) {
    throw platform::Error(platform::kBadRecordNumber, "index slot " + std::to_string(slot) + " names ledger record " +
                                                          std::to_string(s.SlotRecord) + ", beyond the end of " +
                                                          g_ledger_name);
  }
  return DecodeLedgerRecord(type, b);
}

LedgerRecord ReadLedgerRecordAt(long record, int type) {
  const LedgerBytes b = ReadRecordBytes(record);
  return DecodeLedgerRecord(type, b);
}

EarningsRecordData ReadEarningsRecordAt(long record) {
  const LedgerBytes b = ReadRecordBytes(record);
  return DecodeEarningsRecord(b);
}

EarningsTable ReadEarnings(const LedgerRecord& employee) {
  EarningsTable t;
  for (int i = 1; i <= 4; ++i) {
    const int record = employee.EarningsRecord[i - 1];
    if (record == 0) break;
    const EarningsRecordData e = ReadEarningsRecordAt(record);
    const int first_item = 2 * (i - 1);
    for (int k = 0; k < 6; ++k) {
      // Undoes the order of EncodeEarningsRecord: for i = 2 and k = 4 the value belongs to item 2
      // + 1 = 3, column 1.
      t.EarningsValue(first_item + k / 3, k % 3) = e.Earnings[k];
    }
  }
  return t;
}

void PutLedgerRecord(long r, int type, const LedgerRecord& record) {
  SetRoutine("7051 Put Ledger Record");
  // Encoding comes first, so a number that does not fit throws before anything is written.
  const LedgerBytes b = EncodeLedgerRecord(type, record);
  platform::PutRecord(kLedgerFileNumber, r, b);
}

void PutLedgerAll(long r, int type, const LedgerRecord& record, const EarningsTable& earnings) {
  SetRoutine("7071 Put .L, all");
  PutLedgerRecord(r, type, record);
  // The employee's EarningsRecord numbers must be set before the call, as they decide where the
  // earnings go. The main record is already written if this step throws.
  if (type == kEmployees) PutEarnings(record.AccountNumber, record.EarningsRecord, earnings);
}

void PutEarnings(double employee_account, const std::array<int, 4>& EarningsRecord, const EarningsTable& earnings,
                 int mark) {
  SetRoutine("7081 Put .L, EE");
  for (int i = 1; i <= 4; ++i) {
    // The first 0 ends the list, so numbers 12, 13, 0, 0 write items 0 to 3 only.
    if (EarningsRecord[i - 1] == 0) break;
    const LedgerBytes b = EncodeEarningsRecord(employee_account, i, earnings, mark);
    platform::PutRecord(kLedgerFileNumber, EarningsRecord[i - 1], b);
  }
}

}  // namespace common
