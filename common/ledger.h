#pragma once
// The company's ledger file "G-" + company + ".L": every general ledger account, customer,
// vendor, employee and payee/payor as one 91-byte record, record numbers from 1, plus the
// employees' earnings records. All access goes through file number 2.
//
// Common head of every layout (offsets from 0):
//
// | offset | width | field        | type   | meaning                                        |
// |--------|-------|--------------|--------|------------------------------------------------|
// | 0      | 2     | ClassCode    | int16  | account class code (carried, not interpreted)  |
// | 2      | 2     | AccountKey   | int16  | 2 x account number                             |
// | 4      | 27    | Name         | text   | blank-padded; read without trailing blanks     |
//
// Normal layout (ledger types 0, 1, 2 and 4):
//
// | offset       | width | field            | type   | meaning                             |
// |--------------|-------|------------------|--------|-------------------------------------|
// | 31           | 2     | AddressRecord    | int16  | record in the .ADD file, 0 = none   |
// | 33           | 2     | AuxWord          | int16  | not interpreted                     |
// | 35           | 8     | Balance          | double | account balance in cents            |
// | 43 + 12(i-1) | 8     | BucketAmount(i)  | double | i = 1..4, not interpreted           |
// | 51 + 12(i-1) | 2     | BucketWordA(i)   | int16  | not interpreted                     |
// | 53 + 12(i-1) | 2     | BucketWordB(i)   | int16  | not interpreted                     |
//
// Employee layout (ledger type 3):
//
// | offset      | width | field             | type   | meaning                              |
// |-------------|-------|-------------------|--------|--------------------------------------|
// | 31          | 12    | Reference         | text   | read as stored (not trimmed)         |
// | 43          | 2     | AddressRecord     | int16  | record in the .ADD file, 0 = none    |
// | 45 + 2(i-1) | 2     | EarningsRecord(i) | int16  | i = 1..4; 0 = none (and none after)  |
// | 53 + 4(i-1) | 2     | BucketWordA(i)    | int16  |                                      |
// | 55 + 4(i-1) | 2     | BucketWordB(i)    | int16  |                                      |
// | 69          | 22    | reserved          | text   | blanks                               |
//
// Earnings record (ledger section 5, written by "7081 Put .L, EE"):
//
// | offset | width | field        | type      | meaning                                    |
// |--------|-------|--------------|-----------|--------------------------------------------|
// | 0      | 2     | AccountKey   | int16     | -(the employee's AccountKey)               |
// | 2      | 48    | Earnings     | 6 doubles | items 2(i-1) and 2(i-1)+1, columns 0,1,2   |
// | 50     | 1     | EarningsMark | byte      | 0 when written by the conversion           |
// | 51     | 40    | reserved     | text      | blanks                                     |
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/company.h"

namespace common {

// Ledger types: the order of the index sections.
enum LedgerType : int {
  kGeneralLedger = 0,
  kCustomers = 1,
  kVendors = 2,
  kEmployees = 3,
  kPayees = 4,
  kEarningsSection = 5,  // employees' earnings records; no accounts of their own
};

inline constexpr int kLedgerFileNumber = 2;
inline constexpr int kLedgerRecordLength = 91;

namespace ledger_layout {
inline constexpr int kClassCode = 0;
inline constexpr int kAccountKey = 2;
inline constexpr int kName = 4;
inline constexpr int kNameWidth = 27;
// normal layout
inline constexpr int kAddressRecord = 31;
inline constexpr int kAuxWord = 33;
inline constexpr int kBalance = 35;
inline constexpr int kBuckets = 43;  // BucketAmount(i) at 43 + 12(i-1)
inline constexpr int kBucketStride = 12;
// employee layout
inline constexpr int kReference = 31;
inline constexpr int kReferenceWidth = 12;
inline constexpr int kEmployeeAddressRecord = 43;
inline constexpr int kEarningsRecords = 45;  // EarningsRecord(i) at 45 + 2(i-1)
inline constexpr int kEmployeeBucketWords = 53;  // BucketWordA(i) at 53 + 4(i-1), B at +2
inline constexpr int kEmployeeReserved = 69;
// earnings record
inline constexpr int kEarnings = 2;
inline constexpr int kEarningsMark = 50;
inline constexpr int kEarningsReserved = 51;
static_assert(kName + kNameWidth == kAddressRecord);
static_assert(kBalance + 8 == kBuckets);
static_assert(kBuckets + 4 * kBucketStride == kLedgerRecordLength);
static_assert(kReference + kReferenceWidth == kEmployeeAddressRecord);
static_assert(kEarningsRecords + 8 == kEmployeeBucketWords);
static_assert(kEmployeeBucketWords + 16 == kEmployeeReserved);
static_assert(kEmployeeReserved + 22 == kLedgerRecordLength);
static_assert(kEarnings + 6 * 8 == kEarningsMark);
static_assert(kEarningsReserved + 40 == kLedgerRecordLength);
}  // namespace ledger_layout

// A ledger record, decoded. Which fields mean something depends on the layout: the employee
// layout (type 3) fills Reference and EarningsRecord, the normal layout AuxWord, Balance and
// BucketAmount; both have AddressRecord and the bucket words. Arrays are indexed from 0 for
// i = 1..4 (BucketAmount[0] is BucketAmount(1)).
struct LedgerRecord {
  int ClassCode = 0;
  double AccountNumber = 0;  // AccountKey / 2
  std::string Name;          // without trailing blanks
  int AddressRecord = 0;
  // normal layout
  int AuxWord = 0;
  double Balance = 0;
  std::array<double, 4> BucketAmount{};
  // both layouts
  std::array<int, 4> BucketWordA{};
  std::array<int, 4> BucketWordB{};
  // employee layout
  std::string Reference;  // 12 characters as stored
  std::array<int, 4> EarningsRecord{};
};

// An employee's earnings table: up to 9 items of three values, EarningsValue(item, column),
// kept as three rows of nine (row = column 0, 1, 2).
struct EarningsTable {
  std::array<std::array<double, 9>, 3> rows{};
  double& EarningsValue(int item, int column) { return rows[column][item]; }
  double EarningsValue(int item, int column) const { return rows[column][item]; }
};

// An earnings record, decoded.
struct EarningsRecordData {
  int AccountKey = 0;               // -(the employee's AccountKey)
  std::array<double, 6> Earnings{};  // item k columns 0..2, then item k+1 columns 0..2
  int EarningsMark = 0;
};

using LedgerBytes = std::array<uint8_t, kLedgerRecordLength>;

// The record layouts as bytes. Encoding: ClassCode as an integer, AccountKey = 2 x account
// number rounded, texts blank-padded and cut, the unused tail bytes blanks. Decoding takes
// the layout of `type` (3 = employee, anything else normal); numbers that do not fit an int16
// are error 6 (overflow) on encoding.
LedgerBytes EncodeLedgerRecord(int type, const LedgerRecord& record);
LedgerRecord DecodeLedgerRecord(int type, std::span<const uint8_t, kLedgerRecordLength> bytes);
// The record numbers reserved after each employee for its earnings records: (ConfigValue(10)
// + 1) integer-divided by 2, two payroll items a record. An employee may have fewer earnings
// records (the conversion carries over only those the old ledger had, none for an employee
// without earnings), never more: they would run into the next account's records.
int EarningsRecordsReserved(int item_count);
// Whether an employee with `earnings_records` earnings records fits the reserved numbers.
inline bool EarningsRecordsFit(int earnings_records, int item_count) {
  return earnings_records <= EarningsRecordsReserved(item_count);
}

// The earnings record number `i` (1..4) of an employee: items 2(i-1) and 2(i-1)+1.
LedgerBytes EncodeEarningsRecord(double employee_account, int i, const EarningsTable& table, int mark = 0);
EarningsRecordData DecodeEarningsRecord(std::span<const uint8_t, kLedgerRecordLength> bytes);

// "6731 Open .L": opens the company's ".L" as file 2, random, record length 91. The ledger must
// be there: 53 when it is not.
void OpenLedger(const Company& company);
// The same for a ledger that is made here (the conversion's new company): created when missing.
void OpenNewLedger(const Company& company);
// "6741 Close .L".
void CloseLedger();

// "551 Get Ledger Record": the record whose number the ledger index block holds in `slot`,
// read from the open ledger file and decoded in the layout of `type`. A slot outside the
// block, a record number below 1 in it, or a record the ledger does not hold whole (a ledger
// shorter than its index) is error 63 (bad record number).
LedgerRecord GetLedgerRecord(int slot, int type);
// The record at a record number (tools and the conversion; no routine name of its own).
LedgerRecord ReadLedgerRecordAt(long record, int type);
// The earnings record at a record number, decoded.
EarningsRecordData ReadEarningsRecordAt(long record);
// The employee's earnings table from the earnings records EarningsRecord(1..4) name (reading
// stops at the first 0); items without a record stay 0.
EarningsTable ReadEarnings(const LedgerRecord& employee);

// "7051 Put Ledger Record": writes `record` at record number `r` in the layout of `type`.
void PutLedgerRecord(long r, int type, const LedgerRecord& record);
// "7071 Put .L, all": PutLedgerRecord and, for type 3, PutEarnings.
void PutLedgerAll(long r, int type, const LedgerRecord& record, const EarningsTable& earnings);
// "7081 Put .L, EE": for i = 1..4 until EarningsRecord(i) = 0, the earnings record of items
// 2(i-1), 2(i-1)+1 at record EarningsRecord(i), keyed -(2 x employee_account).
void PutEarnings(double employee_account, const std::array<int, 4>& EarningsRecord, const EarningsTable& earnings,
                 int mark = 0);

}  // namespace common
