#pragma once
// The ledger file of the older version of the system: "G-" + company + ".L", 51-byte records,
// record numbers from 1, read by the conversion and written by the company tool for old-format
// companies. Numbers and texts are encoded as in the current ledger (common/ledger.h); the
// ledger index and the primary status file have the current formats.
//
// Accounts of ledger types 0, 1, 2 and 4:
//
// | offset | width | field        | type   | meaning                                       |
// |--------|-------|--------------|--------|-----------------------------------------------|
// | 0      | 2     | OldClassCode | int16  | account class code                            |
// | 2      | 2     | OldAccountKey| int16  | 2 x account number                            |
// | 4      | 27    | OldName      | text   | blank-padded                                  |
// | 31     | 2     | OldWordA     | int16  | not carried over                              |
// | 33     | 2     | OldWordB     | int16  | not carried over                              |
// | 35     | 8     | OldAmount1   | double | payees: first pre-set account; else dropped   |
// | 43     | 8     | OldAmount2   | double | the balance (payees: second pre-set account)  |
//
// Employees (ledger type 3): offsets 0 to 34 as above, then
//
// | offset      | width | field               | type  | meaning                             |
// |-------------|-------|---------------------|-------|-------------------------------------|
// | 35 + 2(i-1) | 2     | OldEarningsRecord(i)| int16 | i = 1..4, record number, 0 = none   |
// | 43          | 8     | -                   | -     | not read                            |
//
// Earnings records (the records the employees name):
//
// | offset | width | field    | type      | meaning                                      |
// |--------|-------|----------|-----------|----------------------------------------------|
// | 0      | 2     | key      | int16     | not read                                     |
// | 2      | 24    | item k   | 3 doubles | the first item the record holds              |
// | 26     | 24    | item k+1 | 3 doubles | the second                                   |
// | 50     | 1     | -        | -         | not read                                     |
#include <array>
#include <cstdint>

#include "common/ledger.h"

namespace common {

inline constexpr int kOldLedgerRecordLength = 51;
using OldLedgerBytes = std::array<uint8_t, kOldLedgerRecordLength>;

namespace old_layout {
inline constexpr int kClassCode = 0;
inline constexpr int kAccountKey = 2;
inline constexpr int kName = 4;
inline constexpr int kNameWidth = 27;
inline constexpr int kWordA = 31;
inline constexpr int kWordB = 33;
inline constexpr int kAmount1 = 35;
inline constexpr int kAmount2 = 43;
inline constexpr int kEarningsRecords = 35;  // employees: OldEarningsRecord(i) at 35 + 2(i-1)
inline constexpr int kEarningsItems = 2;     // earnings records: two items of three doubles
inline constexpr int kEarningsItemBytes = 24;
static_assert(kName + kNameWidth == kWordA);
static_assert(kWordB + 2 == kAmount1);
static_assert(kAmount2 + 8 == kOldLedgerRecordLength);
static_assert(kEarningsRecords + 8 == kAmount2);
static_assert(kEarningsItems + 2 * kEarningsItemBytes + 1 == kOldLedgerRecordLength);
}  // namespace old_layout

// An old record of ledger type `type`: types 0 to 2 hold the Balance in OldAmount2; payees
// (type 4) their pre-set accounts BucketWordA(1) and BucketWordB(1) in OldAmount1 and 2;
// employees (type 3) their EarningsRecord(1..4). OldWordA and OldWordB are 0, unread bytes
// blanks.
OldLedgerBytes EncodeOldLedgerRecord(int type, const LedgerRecord& record);
// The old earnings record number `i` (1..4) of an employee: items 2(i-1) and 2(i-1)+1.
OldLedgerBytes EncodeOldEarningsRecord(double employee_account, int i, const EarningsTable& table);

}  // namespace common
