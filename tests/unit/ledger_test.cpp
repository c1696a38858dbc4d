// The ledger file: the three record layouts byte for byte, and the routines that read and
// write them through file number 2.
#include "common/ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ledger_index.h"
#include "common/routine.h"
#include "company_fixture.h"
#include "platform/dos_files.h"

namespace {

using namespace common;

// Takes ints so the expected bytes can be written as plain literals; each is narrowed to one byte
// as the vector is filled.
std::vector<uint8_t> Bytes(std::initializer_list<int> b) { return std::vector<uint8_t>(b.begin(), b.end()); }
// Offsets count from 0, and at + n must stay within the record's 91 bytes.
std::vector<uint8_t> Slice(const LedgerBytes& r, int at, int n) { return std::vector<uint8_t>(r.begin() + at, r.begin() + at + n); }
std::string Text(const LedgerBytes& r, int at, int n) { return std::string(r.begin() + at, r.begin() + at + n); }

// Stored numbers are spelled out as literal bytes instead of being produced by the encoder, so a
// fault in its number conversion cannot cancel itself out in the comparison.
const std::vector<uint8_t> kD12345 = Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0xE4, 0x40, 0x8E});
const std::vector<uint8_t> kDMinus250000 = Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x24, 0xF4, 0x92});
const std::vector<uint8_t> kDZero(8, 0);

// Nonzero values sit in different buckets for each bucket field, so a swapped field or a wrong
// bucket stride shows up. The -1 in the last word also checks the sign and the record's final two
// bytes.
LedgerRecord CashAccount() {
  LedgerRecord r;
  r.ClassCode = 3;
  r.AccountNumber = 1010;
  r.Name = "Cash in Bank";
  r.AddressRecord = 5;
  r.Balance = 12345;
  r.BucketAmount = {-250000, 0, 12345, 0};
  r.BucketWordA = {0, 7, 0, 0};
  r.BucketWordB = {0, 0, 0, -1};
  return r;
}

// The half account number needs the doubled key: 2 * 101.5 = 203. Two earnings records are named;
// the zero after them ends the list.
LedgerRecord Employee() {
  LedgerRecord r;
  r.ClassCode = 1;
  r.AccountNumber = 101.5;
  r.Name = "Pat Doe";
  r.Reference = "EMP-0001";
  r.AddressRecord = 2;
  r.EarningsRecord = {40, 41, 0, 0};
  r.BucketWordA = {0, 9, 0, 0};
  r.BucketWordB = {0, 0, 0, -2};
  return r;
}

// The four buckets start at byte 43 and take 12 bytes each: an 8-byte amount, then word A and word
// B. Bucket 3 therefore starts at 43 + 2 * 12 = 67, and the last word B at 43 + 3 * 12 + 8 + 2 =
// 89.
TEST(LedgerLayout, NormalRecordBytes) {
  const LedgerBytes b = EncodeLedgerRecord(kGeneralLedger, CashAccount());
  EXPECT_EQ(Slice(b, 0, 2), Bytes({3, 0}));
  EXPECT_EQ(Slice(b, 2, 2), Bytes({0xE4, 0x07}));  // key 2020
  EXPECT_EQ(Text(b, 4, 27), "Cash in Bank               ");
  EXPECT_EQ(Slice(b, 31, 2), Bytes({5, 0}));
  EXPECT_EQ(Slice(b, 33, 2), Bytes({0, 0}));
  EXPECT_EQ(Slice(b, 35, 8), kD12345);
  EXPECT_EQ(Slice(b, 43, 8), kDMinus250000);     // BucketAmount(1)
  EXPECT_EQ(Slice(b, 55, 8), kDZero);            // BucketAmount(2)
  EXPECT_EQ(Slice(b, 63, 2), Bytes({7, 0}));     // BucketWordA(2)
  EXPECT_EQ(Slice(b, 67, 8), kD12345);           // BucketAmount(3)
  EXPECT_EQ(Slice(b, 89, 2), Bytes({0xFF, 0xFF}));  // BucketWordB(4)
}

// Class, key and name keep their places, but from byte 31 the layout differs: reference, address
// record, four earnings record numbers, then the bucket words as A, B pairs without amounts.
// Spaces fill bytes 69 to 90.
TEST(LedgerLayout, EmployeeRecordBytes) {
  const LedgerBytes b = EncodeLedgerRecord(kEmployees, Employee());
  EXPECT_EQ(Slice(b, 2, 2), Bytes({203, 0}));  // account 101.5 has key 203
  EXPECT_EQ(Text(b, 31, 12), "EMP-0001    ");
  EXPECT_EQ(Slice(b, 43, 2), Bytes({2, 0}));
  EXPECT_EQ(Slice(b, 45, 8), Bytes({40, 0, 41, 0, 0, 0, 0, 0}));
  // Pair 2 starts at 53 + 4 = 57 and holds the 9; the -2 ends pair 4 at bytes 67 and 68, low byte
  // first.
  EXPECT_EQ(Slice(b, 53, 16), Bytes({0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF}));
  EXPECT_EQ(Text(b, 69, 22), std::string(22, ' '));
}

TEST(LedgerLayout, RecordsReadBackInTheirLayout) {
  // These types share the layout with balance and bucket amounts; employees are checked separately
  // below because their record has neither.
  for (int type : {0, 1, 2, 4}) {
    const LedgerRecord back = DecodeLedgerRecord(type, EncodeLedgerRecord(type, CashAccount()));
    EXPECT_EQ(back.Balance, 12345);
    EXPECT_EQ(back.BucketAmount, CashAccount().BucketAmount);
    EXPECT_EQ(back.BucketWordA, CashAccount().BucketWordA);
    EXPECT_EQ(back.BucketWordB, CashAccount().BucketWordB);
    EXPECT_EQ(back.AddressRecord, 5);
    EXPECT_EQ(back.Name, "Cash in Bank");
  }
  const LedgerRecord e = DecodeLedgerRecord(kEmployees, EncodeLedgerRecord(kEmployees, Employee()));
  EXPECT_EQ(e.AccountNumber, 101.5);
  EXPECT_EQ(e.Reference, "EMP-0001    ");  // as stored, not trimmed
  EXPECT_EQ(e.EarningsRecord, Employee().EarningsRecord);
  EXPECT_EQ(e.BucketWordA, Employee().BucketWordA);
  EXPECT_EQ(e.BucketWordB, Employee().BucketWordB);
}

// The name field holds 27 characters: a longer name loses its tail, a shorter one is filled with
// spaces that decoding takes off again.
TEST(LedgerLayout, NamesAreCutAndPadded) {
  LedgerRecord r = CashAccount();
  r.Name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";  // 30 characters
  EXPECT_EQ(DecodeLedgerRecord(0, EncodeLedgerRecord(0, r)).Name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1");
  r.Name = "Short";
  const LedgerBytes b = EncodeLedgerRecord(0, r);
  EXPECT_EQ(Text(b, 4, 27), "Short" + std::string(22, ' '));
  EXPECT_EQ(DecodeLedgerRecord(0, b).Name, "Short");
}

// The key is twice the account number in a signed 16-bit word: 2 * 16384 = 32768, one more than it
// can hold.
TEST(LedgerLayout, AKeyThatDoesNotFitIsAnOverflow) {
  LedgerRecord r = CashAccount();
  r.AccountNumber = 16384;
  EXPECT_EQ(ERROR_OF(EncodeLedgerRecord(0, r)), platform::kOverflow);
}

using LedgerFile = CompanyFiles;

// Each earnings record carries two items of three columns, so records 40 and 41 take items 0 to 3.
// The employee names no third record, and items 4 to 8 are not stored.
TEST_F(LedgerFile, EarningsRecordsGoWhereTheEmployeeSays) {
  EarningsTable t;
  // Each cell gets its own value, such as 203 for item 2, column 2, so a transposed or shifted
  // cell cannot pass.
  for (int item = 0; item < 9; ++item)
    for (int column = 0; column < 3; ++column) t.EarningsValue(item, column) = 100 * item + column + 1;
  OpenNewLedger(company());
  EXPECT_EQ(RoutineName(), "6731 Open .L");
  PutLedgerAll(7, kEmployees, Employee(), t);
  CloseLedger();
  EXPECT_EQ(RoutineName(), "6741 Close .L");

  const std::string file = Read("G-ACMECO.L");
  // Record 41 is the highest one written, and it sets the file's length although most records
  // before it were never put.
  ASSERT_EQ(file.size(), 41u * 91);
  // Records count from 1, so record 40 starts at 39 * 91. In it the key takes 2 bytes and six
  // 8-byte amounts 48, which puts the mark at byte 50.
  const std::string r40 = file.substr(39 * 91, 91);
  EXPECT_EQ(static_cast<uint8_t>(r40[0]), 0x35);  // -(203) = 0xFF35
  EXPECT_EQ(static_cast<uint8_t>(r40[1]), 0xFF);
  EXPECT_EQ(r40[50], 0);                           // EarningsMark
  EXPECT_EQ(r40.substr(51), std::string(40, ' '));

  OpenLedger(company());
  const LedgerRecord back = ReadLedgerRecordAt(7, kEmployees);
  EXPECT_EQ(back.Name, "Pat Doe");
  const EarningsRecordData e41 = ReadEarningsRecordAt(41);
  EXPECT_EQ(e41.AccountKey, -203);
  EXPECT_EQ(e41.Earnings, (std::array<double, 6>{201, 202, 203, 301, 302, 303}));  // items 2 and 3
  const EarningsTable read = ReadEarnings(back);
  for (int item = 0; item < 4; ++item) EXPECT_EQ(read.EarningsValue(item, 2), 100 * item + 3);
  EXPECT_EQ(read.EarningsValue(4, 0), 0);  // no third record
  CloseLedger();
}

// The zero in second place ends the list even though a 5 follows; writing record 5 would have made
// the file five records long.
TEST_F(LedgerFile, EarningsStopAtTheFirstMissingRecord) {
  LedgerRecord emp = Employee();
  emp.EarningsRecord = {3, 0, 5, 0};
  OpenNewLedger(company());
  PutEarnings(emp.AccountNumber, emp.EarningsRecord, EarningsTable{});
  EXPECT_EQ(RoutineName(), "7081 Put .L, EE");
  CloseLedger();
  EXPECT_EQ(Read("G-ACMECO.L").size(), 3u * 91);  // record 5 never written
}

// GetLedgerRecord takes an index slot, not a record number: slot 1 leads to record 3.
TEST_F(LedgerFile, GetLedgerRecordFollowsTheIndexBlock) {
  MakeLedgerIndexBlock();
  SetIndexSlot(1, IndexSlot{2020, 3});
  SetIndexSlot(2, IndexSlot{203, 0});
  OpenNewLedger(company());
  PutLedgerRecord(3, kGeneralLedger, CashAccount());
  EXPECT_EQ(RoutineName(), "7051 Put Ledger Record");
  EXPECT_EQ(GetLedgerRecord(1, kGeneralLedger).Name, "Cash in Bank");
  EXPECT_EQ(RoutineName(), "551 Get Ledger Record");
  EXPECT_EQ(ERROR_OF(GetLedgerRecord(2, kGeneralLedger)), platform::kBadRecordNumber);  // record 0
  // A slot past the end of the index is reported as a bad record number too, just like a slot that
  // holds record 0.
  EXPECT_EQ(ERROR_OF(GetLedgerRecord(LedgerCapacity() + 1, 0)), platform::kBadRecordNumber);
  EXPECT_EQ(RoutineName(), "551 Get Ledger Record");
  CloseLedger();
}

// The books are never made up as they go: a missing ledger is not opened as an empty one, and
// an index naming records beyond the ledger's end is refused rather than read as blanks.
TEST_F(LedgerFile, AMissingOrShortLedgerIsRefused) {
  // Unlike OpenNewLedger, OpenLedger needs an existing file. The routine name is already set when
  // it fails, so the error can be traced to the open.
  EXPECT_EQ(ERROR_OF(OpenLedger(company())), platform::kFileNotFound);
  EXPECT_EQ(RoutineName(), "6731 Open .L");
  EXPECT_FALSE(Exists("G-ACMECO.L"));

  MakeLedgerIndexBlock();
  SetIndexSlot(1, IndexSlot{2020, 1});
  SetIndexSlot(2, IndexSlot{2040, 2});
  SetIndexSlot(3, IndexSlot{2060, 3});
  const LedgerBytes cash = EncodeLedgerRecord(kGeneralLedger, CashAccount());
  // The file is 91 + 50 bytes long: record 1 is whole, record 2 breaks off and record 3 is absent,
  // one case for each index slot.
  Write("G-ACMECO.L", std::string(cash.begin(), cash.end()) + std::string(cash.begin(), cash.begin() + 50));
  OpenLedger(company());
  EXPECT_EQ(GetLedgerRecord(1, kGeneralLedger).Name, "Cash in Bank");
  EXPECT_EQ(ERROR_OF(GetLedgerRecord(2, kGeneralLedger)), platform::kBadRecordNumber);  // half a record
  EXPECT_EQ(ERROR_OF(GetLedgerRecord(3, kGeneralLedger)), platform::kBadRecordNumber);  // beyond the end
  EXPECT_EQ(RoutineName(), "551 Get Ledger Record");
  CloseLedger();
}

// The injected fault strikes writes only, so opening still succeeds and the error surfaces from
// the put with the fault's own number. The later close must not raise it again.
TEST_F(LedgerFile, AWriteFailureNamesTheRoutine) {
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.L", platform::kPermissionDenied);
  OpenNewLedger(company());
  EXPECT_EQ(ERROR_OF(PutLedgerRecord(1, 0, CashAccount())), platform::kPermissionDenied);
  EXPECT_EQ(RoutineName(), "7051 Put Ledger Record");
  CloseLedger();
}

}  // namespace
