// The ledger conversion, record by record: the old 51-byte layouts into the 91-byte ones, with
// the new index built as the records are written.
#include "conversion/ledger_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/mbf.h"
#include "common/record_fields.h"
#include "platform/error.h"
#include "tests/harness/pcbasic.h"

namespace {

using namespace common;
using conversion::LedgerConversion;
using conversion::NewLedgerRecord;
using common::OldLedgerBytes;

// A double whose last MBF mantissa bits do not fit an IEEE double: 0.1 as the interpreter
// writes it (MKD$(.1#)). Read into a double and written again it comes back changed.
const std::array<uint8_t, 8> kPointOne = {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x4C, 0x7D};

// Encodes through a double, so it gives exact bytes just for values a double holds. kPointOne is
// spelled out byte by byte because it would not survive this route.
std::array<uint8_t, 8> Mbf(double v) { return EncodeMbfDouble(v); }

// Lays out the 51 bytes as class code at 0, key at 2, name at 4 to 30, two words at 31 and 33, and
// two amounts at 35 and 43. The key is twice the account number, so half numbers fit an integer:
// 101.5 is stored as 203.
OldLedgerBytes OldAccount(int class_code, double account, const std::string& name, std::array<uint8_t, 8> amount1,
                          std::array<uint8_t, 8> amount2) {
  OldLedgerBytes b;
  b.fill(' ');
  PutInt16(b, 0, class_code);
  PutInt16(b, 2, static_cast<long>(2 * account));
  PutText(b, 4, 27, name);
  // The two words are nonzero on purpose: the general ledger test expects zeros in the new
  // record's words, so a plain copy of these would show up.
  PutInt16(b, 31, 11);
  PutInt16(b, 33, 22);
  std::memcpy(b.data() + 35, amount1.data(), 8);
  std::memcpy(b.data() + 43, amount2.data(), 8);
  return b;
}

// Builds on OldAccount with class code 3, then overlays the first amount with four 16-bit earnings
// record numbers at 35, 37, 39 and 41. A zero number ends the list.
OldLedgerBytes OldEmployee(double account, const std::string& name, std::array<int, 4> earnings) {
  OldLedgerBytes b = OldAccount(3, account, name, Mbf(0), Mbf(0));
  for (int i = 0; i < 4; ++i) PutInt16(b, 35 + 2 * i, earnings[static_cast<size_t>(i)]);
  std::memset(b.data() + 43, 0x55, 8);  // not read
  return b;
}

// An old earnings record whose six values are first, first + 1, ... (and byte 50 not read).
OldLedgerBytes OldEarnings(double account, double first) {
  // After the fill, the key and the six doubles overwrite bytes 0 to 49, so byte 50 alone keeps
  // 0x77. A converted record whose mark is not 0 would reveal that it was copied.
  OldLedgerBytes b;
  b.fill(0x77);
  // The key is the employee's own key negated: account 301 has 602 in its account record and -602
  // here.
  PutInt16(b, 0, static_cast<long>(-2 * account));
  for (int v = 0; v < 6; ++v) PutDouble(b, 2 + 8 * v, first + v);
  return b;
}

// The explicit length keeps zero bytes in the string, so binary fields compare in full.
std::string Bytes(const uint8_t* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// Stands in for the old ledger file, keyed by record number. A number that was not put in throws,
// so a test that leaves it empty also proves that the conversion reads no further old record.
struct OldLedger {
  std::map<long, OldLedgerBytes> records;
  conversion::OldRecordReader Reader() {
    // The lambda holds a pointer to this OldLedger, which must therefore outlive the reader.
    // Looking up with find keeps a missing number from being added as a new record.
    return [this](long r) {
      auto it = records.find(r);
      if (it == records.end()) throw platform::Error(platform::kBadRecordNumber, "no old record " + std::to_string(r));
      return it->second;
    };
  }
};

TEST(LedgerConversion, AGeneralLedgerAccountKeepsItsBalanceAndLosesTheOtherAmounts) {
  const OldLedgerBytes old = OldAccount(7, 1010, "Cash in Bank", Mbf(15000), Mbf(123456));
  // The first argument is the number of earnings items, the second the index capacity. A capacity
  // of 0 does not mean an index without room, as accounts are added under it here.
  LedgerConversion c(0, 0);
  OldLedger none;
  const std::vector<NewLedgerRecord> out = c.Convert(kGeneralLedger, old, none.Reader());
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].record, 1);
  const LedgerRecord r = DecodeLedgerRecord(kGeneralLedger, out[0].bytes);
  EXPECT_EQ(r.ClassCode, 7);
  EXPECT_EQ(r.AccountNumber, 1010);
  EXPECT_EQ(r.Name, "Cash in Bank");
  // The balance comes from the second old amount. The first, 15000, must turn up in none of the
  // buckets checked below.
  EXPECT_EQ(r.Balance, 123456);
  EXPECT_EQ(r.AddressRecord, 0);
  EXPECT_EQ(r.AuxWord, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.BucketAmount[i], 0) << i;
    EXPECT_EQ(r.BucketWordA[i], 0) << i;
    EXPECT_EQ(r.BucketWordB[i], 0) << i;
  }
  EXPECT_EQ(c.NextRecord(), 2);
  // Slots count from 1, and a section's size is the next start minus its own. One general ledger
  // account thus moves all later starts from 1 to 2.
  EXPECT_EQ(SectionStartsOf(c.Index()), (SectionStarts{1, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(c.Index().Slots()[1].SlotKey, 2020);
  EXPECT_EQ(c.Index().Slots()[1].SlotRecord, 1);
}

TEST(LedgerConversion, CarriedValuesKeepEveryByte) {
  ASSERT_NE(Mbf(DecodeMbfDouble(kPointOne.data())), kPointOne) << "the value must be one a double cannot hold";
  std::string name(27, 'x');
  name[5] = '\x81';  // a code page character, and no trailing blank to trim
  // Employees are left out because their bytes from 35 on hold record numbers and have no balance
  // to carry.
  for (const int type : {kGeneralLedger, kCustomers, kVendors, kPayees}) {
    // 8191.5 doubles to 16383, an odd key that still fits a signed 16-bit field.
    const OldLedgerBytes old = OldAccount(-3, 8191.5, name, Mbf(2), kPointOne);
    LedgerConversion c(0, 0);
    OldLedger none;
    const NewLedgerRecord n = c.Convert(type, old, none.Reader()).at(0);
    EXPECT_EQ(Bytes(n.bytes.data(), 31), Bytes(old.data(), 31)) << "class code, key and name; type " << type;
    // The balance moves from offset 43 in the old record to offset 35 in the new one. It must be
    // copied as bytes, since decoding and encoding it would change the last bits of kPointOne.
    EXPECT_EQ(Bytes(n.bytes.data() + 35, 8), Bytes(kPointOne.data(), 8)) << "the balance; type " << type;
  }
}

TEST(LedgerConversion, APayeeGetsItsOldAmountsAsRoundedPresetAccounts) {
  struct Case {
    double amount1, amount2;
    int word_a, word_b;
  };
  const Case cases[] = {
      {3, 7, 3, 7},
      {6300, 0, 6300, 0},
      {2.5, -2.5, 3, -3},  // halves away from zero, as the runtime rounds
      {1.49, 32767.4, 1, 32767},
  };
  // The first amount goes to word A and the second to word B of the first bucket. Rounding comes
  // before the range check, so 32767.4 still fits as 32767.
  for (const Case& k : cases) {
    const OldLedgerBytes old = OldAccount(4, 401, "County Power", Mbf(k.amount1), Mbf(k.amount2));
    LedgerConversion c(0, 0);
    OldLedger none;
    const LedgerRecord r = DecodeLedgerRecord(kPayees, c.Convert(kPayees, old, none.Reader()).at(0).bytes);
    EXPECT_EQ(r.BucketWordA[0], k.word_a) << k.amount1;
    EXPECT_EQ(r.BucketWordB[0], k.word_b) << k.amount2;
    // The balance keeps the unrounded second amount: for -2.5 the word holds -3 while the balance
    // stays -2.5.
    EXPECT_EQ(r.Balance, k.amount2);
    EXPECT_EQ(r.BucketAmount[0], 0);
    EXPECT_EQ(r.BucketWordA[1], 0);
  }
  // 32768 is one more than a signed 16-bit field can hold, so the conversion must raise an
  // overflow instead of storing a wrapped value.
  const OldLedgerBytes too_big = OldAccount(4, 402, "Too Big", Mbf(32768), Mbf(0));
  LedgerConversion c(0, 0);
  OldLedger none;
  try {
    c.Convert(kPayees, too_big, none.Reader());
    FAIL() << "an amount beyond an integer field must not be written";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kOverflow);
  }
}

// Nineteen accounts first, so that the employee lands at record 20.
LedgerConversion AtRecord20(int item_count) {
  LedgerConversion c(item_count, 0);
  OldLedger none;
  for (int a = 1; a <= 19; ++a) c.Convert(kGeneralLedger, OldAccount(1, 1000 + a, "GL", Mbf(0), Mbf(a)), none.Reader());
  return c;
}

TEST(LedgerConversion, AnEmployeeGetsItsEarningsRecordsAndReservedNumbers) {
  // An earnings record holds two items, so the reserved count is half the items rounded up: 5
  // items give 3 records.
  LedgerConversion c = AtRecord20(5);  // ItemsPerEmployee = 3
  ASSERT_EQ(c.ItemsPerEmployee(), 3);
  ASSERT_EQ(c.NextRecord(), 20);
  OldLedger old;
  old.records[40] = OldEarnings(301, 100);
  old.records[41] = OldEarnings(301, 200);
  const OldLedgerBytes employee = OldEmployee(301, "Anna Becker", {40, 41, 0, 0});
  const std::vector<NewLedgerRecord> out = c.Convert(kEmployees, employee, old.Reader());

  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].record, 20);
  const LedgerRecord e = DecodeLedgerRecord(kEmployees, out[0].bytes);
  // The old numbers 40 and 41 are replaced by the new places right behind the employee's record,
  // 21 and 22.
  EXPECT_EQ(e.EarningsRecord, (std::array<int, 4>{21, 22, 0, 0}));
  EXPECT_EQ(e.Name, "Anna Becker");
  EXPECT_EQ(e.Reference, std::string(12, ' '));
  EXPECT_EQ(e.AddressRecord, 0);
  EXPECT_EQ(e.BucketWordA, (std::array<int, 4>{}));
  EXPECT_EQ(e.BucketWordB, (std::array<int, 4>{}));
  EXPECT_EQ(Bytes(out[0].bytes.data(), 31), Bytes(employee.data(), 31));
  EXPECT_EQ(Bytes(out[0].bytes.data() + 69, 22), std::string(22, ' '));

  // Each earnings record carries the two items of its old one, byte for byte.
  EXPECT_EQ(out[1].record, 21);
  EXPECT_EQ(out[2].record, 22);
  for (int i = 1; i <= 2; ++i) {
    const EarningsRecordData d = DecodeEarningsRecord(out[static_cast<size_t>(i)].bytes);
    EXPECT_EQ(d.AccountKey, -602);
    EXPECT_EQ(d.EarningsMark, 0);
    // Index 39 + i pairs new records 1 and 2 with old records 40 and 41. The 48 bytes are the six
    // doubles at offset 2.
    EXPECT_EQ(Bytes(out[static_cast<size_t>(i)].bytes.data() + 2, 48), Bytes(old.records[39 + i].data() + 2, 48));
    EXPECT_EQ(Bytes(out[static_cast<size_t>(i)].bytes.data() + 51, 40), std::string(40, ' '));
  }

  // 20 + 1 + 3 = 24: record 23 stays reserved although this employee has just two earnings
  // records.
  EXPECT_EQ(c.NextRecord(), 24) << "the next account after three reserved numbers";
  const NewIndex& x = c.Index();
  // The employees' slots run from s[3] up to s[4], the earnings records' from s[5] up to s[6].
  const SectionStarts s = SectionStartsOf(x);
  ASSERT_EQ(s[4] - s[3], 1);
  EXPECT_EQ(x.Slots()[static_cast<size_t>(s[3])].SlotKey, 602);
  EXPECT_EQ(x.Slots()[static_cast<size_t>(s[3])].SlotRecord, 20);
  ASSERT_EQ(s[6] - s[5], 2);
  // Both earnings slots share the key -602, so their order shows in the record numbers: 21 must
  // come before 22.
  EXPECT_EQ(x.Slots()[static_cast<size_t>(s[5])].SlotKey, -602);
  EXPECT_EQ(x.Slots()[static_cast<size_t>(s[5])].SlotRecord, 21);
  EXPECT_EQ(x.Slots()[static_cast<size_t>(s[5]) + 1].SlotKey, -602);
  EXPECT_EQ(x.Slots()[static_cast<size_t>(s[5]) + 1].SlotRecord, 22);
}

TEST(LedgerConversion, EachEmployeesEarningsRecordsCarryItsOwnKey) {
  LedgerConversion c(8, 0);
  OldLedger old;
  for (long r = 1; r <= 4; ++r) old.records[r] = OldEarnings(5, 10 * r);
  for (long r = 5; r <= 6; ++r) old.records[r] = OldEarnings(6, 10 * r);
  const std::vector<NewLedgerRecord> first = c.Convert(kEmployees, OldEmployee(5, "Jane Doe", {1, 2, 3, 4}), old.Reader());
  const std::vector<NewLedgerRecord> second = c.Convert(kEmployees, OldEmployee(6, "John Roe", {5, 6, 0, 0}), old.Reader());
  ASSERT_EQ(first.size(), 5u);
  ASSERT_EQ(second.size(), 3u);
  for (size_t i = 1; i < first.size(); ++i) {
    EXPECT_EQ(DecodeEarningsRecord(first[i].bytes).AccountKey, -10) << i;
    EXPECT_EQ(DecodeEarningsRecord(first[i].bytes).Earnings[0], 10.0 * static_cast<double>(i)) << i;
  }
  for (size_t i = 1; i < second.size(); ++i) {
    EXPECT_EQ(DecodeEarningsRecord(second[i].bytes).AccountKey, -12) << i;
    EXPECT_EQ(DecodeEarningsRecord(second[i].bytes).Earnings[0], 10.0 * static_cast<double>(4 + i)) << i;
    // The first employee takes record 1 and reserves 2 to 5, so the second sits at 6 and its
    // earnings at 7 and 8.
    EXPECT_EQ(second[i].record, first[0].record + 5 + static_cast<long>(i));
  }
}

TEST(LedgerConversion, EarningsAreReadOnlyUpToTheConfiguredItems) {
  // Three items: record 1 holds items 0 and 1, record 2 item 2; its second half is not an item.
  LedgerConversion c(3, 0);
  OldLedger old;
  old.records[7] = OldEarnings(5, 10);
  old.records[9] = OldEarnings(5, 20);
  const std::vector<NewLedgerRecord> out = c.Convert(kEmployees, OldEmployee(5, "Jane Doe", {7, 9, 0, 0}), old.Reader());
  ASSERT_EQ(out.size(), 3u);
  const EarningsRecordData second = DecodeEarningsRecord(out[2].bytes);
  // An item takes three of the six values. Item 2 brings 20, 21 and 22, while the old 23 to 25
  // become zeros.
  EXPECT_EQ(second.Earnings, (std::array<double, 6>{20, 21, 22, 0, 0, 0}));
  EXPECT_EQ(c.NextRecord(), 4);
}

TEST(LedgerConversion, EarningsRecordsEndAtTheFirstZero) {
  // A gap: the third number is never read, so no record and no index slot is made for it.
  LedgerConversion c(8, 0);
  OldLedger old;
  old.records[3] = OldEarnings(5, 1);
  // Old record 4 is not in the ledger, so reading past the zero would throw kBadRecordNumber and
  // fail the test.
  const std::vector<NewLedgerRecord> out = c.Convert(kEmployees, OldEmployee(5, "Jane Doe", {3, 0, 4, 0}), old.Reader());
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(DecodeLedgerRecord(kEmployees, out[0].bytes).EarningsRecord, (std::array<int, 4>{2, 0, 0, 0}));
  const SectionStarts s = SectionStartsOf(c.Index());
  EXPECT_EQ(s[6] - s[5], 1);
  // The employee at 1 plus four reserved numbers gives 6, although one earnings record was
  // written.
  EXPECT_EQ(c.NextRecord(), 6);
}

TEST(LedgerConversion, AnEmployeeWithMoreEarningsRecordsThanReservedIsRefusedUntouched) {
  LedgerConversion c = AtRecord20(3);  // ItemsPerEmployee = 2
  OldLedger old;
  // All three old records exist, so the refusal can't come from a failed read. Two numbers, 21 and
  // 22, are reserved, and a third record would land on 23, the next account's place.
  for (long r = 40; r <= 42; ++r) old.records[r] = OldEarnings(301, 0);
  const NewIndex before = c.Index();
  try {
    c.Convert(kEmployees, OldEmployee(301, "Anna Becker", {40, 41, 42, 0}), old.Reader());
    FAIL() << "the third earnings record would overwrite the next account";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kIllegalFunctionCall);
  }
  // The refusal must come before any state changes: the next number and the index still match what
  // they were before the call.
  EXPECT_EQ(c.NextRecord(), 20);
  EXPECT_EQ(c.Index().B, before.B);
  EXPECT_EQ(conversion::OldEarningsRecords(OldEmployee(301, "x", {40, 41, 42, 0})).size(), 3u);
}

TEST(LedgerConversion, SectionsFillInOrderAndSortIndependently) {
  LedgerConversion c(0, 0);
  OldLedger none;
  // Old index order is ascending, but the new index sorts by itself.
  c.Convert(kGeneralLedger, OldAccount(1, 300, "b", Mbf(0), Mbf(0)), none.Reader());
  c.Convert(kGeneralLedger, OldAccount(1, 101.5, "a", Mbf(0), Mbf(0)), none.Reader());
  c.Convert(kVendors, OldAccount(2, 77, "v", Mbf(0), Mbf(0)), none.Reader());
  c.Convert(kPayees, OldAccount(4, 9, "p", Mbf(0), Mbf(0)), none.Reader());
  const NewIndex& x = c.Index();
  // An empty section has the same start as the one after it: 3, 3 for the customers and 4, 4 for
  // the employees.
  EXPECT_EQ(SectionStartsOf(x), (SectionStarts{1, 3, 3, 4, 4, 5, 5, 5})) << "the customers and employees stay empty";
  // Account 101.5 has key 203 and sorts ahead of 300 with key 600, though it was converted second
  // and so holds record 2.
  EXPECT_EQ(x.Slots()[1].SlotKey, 203);
  EXPECT_EQ(x.Slots()[1].SlotRecord, 2);
  EXPECT_EQ(x.Slots()[2].SlotKey, 600);
  EXPECT_EQ(x.Slots()[2].SlotRecord, 1);
  EXPECT_EQ(x.Slots()[4].SlotRecord, 4);
}

TEST(LedgerConversion, AFullIndexIsRefused) {
  LedgerConversion c(0, 2);
  OldLedger none;
  c.Convert(kGeneralLedger, OldAccount(1, 1, "a", Mbf(0), Mbf(0)), none.Reader());
  c.Convert(kGeneralLedger, OldAccount(1, 2, "b", Mbf(0), Mbf(0)), none.Reader());
  try {
    c.Convert(kGeneralLedger, OldAccount(1, 3, "c", Mbf(0), Mbf(0)), none.Reader());
    FAIL() << "a third account does not fit an index of capacity 2";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), kIndexTooLong);
  }
}

// The interpreter writes old records as the older version did (FIELD, LSET, MKD$), and reads
// the converted ones back: the layouts agree, and the values carried over are the interpreter's
// own to the last bit (0.1 and the earnings tenths compare equal to its constants).
TEST(LedgerConversion, TheInterpreterReadsWhatItsOldRecordsBecame) {
  if (!testing_support::PcbasicAvailable()) GTEST_SKIP() << testing_support::kPcbasicMissing;
  // The FIELD lines lay new names over one record buffer, and bytes not set again stay. In record
  // 3, E4$ still holds the end of 6100#, so the zero in E2$ must end the earnings list.
  const char* writer = R"(10 OPEN "R",#1,"OLD.L",51
20 FIELD #1, 2 AS C$, 2 AS K$, 27 AS N$, 2 AS WA$, 2 AS WB$, 8 AS A1$, 8 AS A2$
30 LSET C$=MKI$(7): LSET K$=MKI$(2020): LSET N$="Cash in Bank": LSET WA$=MKI$(11): LSET WB$=MKI$(22)
40 LSET A1$=MKD$(15000#): LSET A2$=MKD$(.1#): PUT #1,1
50 LSET C$=MKI$(4): LSET K$=MKI$(802): LSET N$="Power Co": LSET A1$=MKD$(6100#): LSET A2$=MKD$(1200#): PUT #1,2
60 FIELD #1, 2 AS C$, 2 AS K$, 27 AS N$, 4 AS W$, 2 AS E1$, 2 AS E2$, 2 AS E3$, 2 AS E4$, 8 AS X$
70 LSET C$=MKI$(3): LSET K$=MKI$(602): LSET N$="Walt Ferris": LSET E1$=MKI$(4): LSET E2$=MKI$(0): PUT #1,3
80 FIELD #1, 2 AS EK$, 48 AS V$, 1 AS Z$
90 V1$="": FOR I=1 TO 6: V1$=V1$+MKD$(I/10#): NEXT: LSET EK$=MKI$(-602): LSET V$=V1$: PUT #1,4
100 CLOSE: SYSTEM
)";
  const testing_support::BasicRun old_run = testing_support::RunBasic(writer);
  ASSERT_EQ(old_run.console, "");
  const std::string old_file = old_run.files.at("OLD.L");
  ASSERT_EQ(old_file.size(), 4u * 51);
  OldLedger old;
  // BASIC counts records from 1, hence r - 1. The size check above keeps these copies inside the
  // file's bytes.
  for (long r = 1; r <= 4; ++r) std::memcpy(old.records[r].data(), old_file.data() + (r - 1) * 51, 51);

  LedgerConversion c(2, 0);  // two earnings items, one earnings record an employee
  std::vector<NewLedgerRecord> out;
  // The order of conversion sets the new numbers: the account gets 1, the employee 2, its earnings
  // record 3 and the payee 4. The GET statements of the reader program rely on these.
  for (const auto& [type, record] : {std::pair{kGeneralLedger, 1L}, {kEmployees, 3L}, {kPayees, 2L}}) {
    for (const NewLedgerRecord& n : c.Convert(type, old.records[record], old.Reader())) out.push_back(n);
  }
  std::string new_file(4 * 91, '\0');
  for (const NewLedgerRecord& n : out) {
    std::memcpy(new_file.data() + (n.record - 1) * 91, n.bytes.data(), 91);
  }

  // T$ starts at offset 43 with the first bucket: its amount in 8 bytes, then word A at position 9
  // and word B at 11.
  const char* reader = R"(10 OPEN "R",#1,"NEW.L",91: OPEN "O",#2,"OUT.TXT"
20 FIELD #1, 2 AS C$, 2 AS K$, 27 AS N$, 2 AS A$, 2 AS X$, 8 AS B$, 48 AS T$
30 GET #1,1: PRINT #2, CVI(C$): PRINT #2, CVI(K$)/2: PRINT #2, N$: PRINT #2, CVD(B$)=.1#: PRINT #2, CVD(MID$(T$,1,8))
40 GET #1,4: PRINT #2, CVI(MID$(T$,9,2)): PRINT #2, CVI(MID$(T$,11,2)): PRINT #2, CVD(B$)
50 FIELD #1, 4 AS H$, 27 AS N$, 12 AS R$, 2 AS A$, 8 AS E$, 16 AS W$, 22 AS Z$
60 GET #1,2: PRINT #2, N$: PRINT #2, CVI(E$): PRINT #2, CVI(MID$(E$,3,2))
70 FIELD #1, 2 AS EK$, 48 AS V$
80 GET #1,3: PRINT #2, CVI(EK$): FOR I=1 TO 6: PRINT #2, CVD(MID$(V$,8*I-7,8))=I/10#: NEXT
90 CLOSE: SYSTEM
)";
  const testing_support::BasicRun back = testing_support::RunBasic(reader, {{"NEW.L", new_file}});
  ASSERT_EQ(back.console, "");
  // BASIC prints a true comparison as -1 and puts a blank or minus sign before a number and a
  // blank after it. Names keep their padding to 27 characters, and \x1a is the end-of-file mark of
  // a text file.
  EXPECT_EQ(back.files.at("OUT.TXT"),
            " 7 \r\n 1010 \r\nCash in Bank               \r\n-1 \r\n 0 \r\n"
            " 6100 \r\n 1200 \r\n 1200 \r\n"
            "Walt Ferris                \r\n 3 \r\n 0 \r\n"
            "-602 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n\x1a");
}

}  // namespace
