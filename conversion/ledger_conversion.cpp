/*
 * Turns one old account at a time into records ready for writing, building them in memory and
 * leaving the file output to the caller. Convert picks a builder by ledger type; each builder
 * numbers its records from next_record_, enters them in index_ and leaves them in out_, which the
 * next call empties. Accounts must therefore arrive in the order their records are to have in the
 * new ledger. Each builder encodes a full record first and then lays the old bytes over it, since
 * encoding afterwards would wipe them out.
 */
#include "conversion/ledger_conversion.h"

#include <cmath>
#include <cstring>
#include <string>

#include "common/record_fields.h"
#include "platform/error.h"

namespace conversion {
namespace {

namespace L = common::ledger_layout;
namespace O = common::old_layout;

using common::LedgerBytes;
using common::OldLedgerBytes;

// Class code, account key and name: the head both layouts share, byte for byte.
constexpr int kHeadBytes = L::kAddressRecord;
static_assert(kHeadBytes == O::kWordA);

// The key holds twice the account number, so that halves fit an integer: 2469 is account 1234.5.
double AccountOf(const OldLedgerBytes& old) { return common::GetInt16(old, O::kAccountKey) / 2.0; }

void CopyHead(const OldLedgerBytes& old, LedgerBytes& b) { std::memcpy(b.data(), old.data(), kHeadBytes); }

// An old amount as the whole number an int16 field holds (the runtime's rounding: halves away
// from zero); beyond the field it is the runtime's overflow, error 6.
int RoundedWord(const OldLedgerBytes& old, int offset) {
  const double v = std::round(common::GetDouble(old, offset));
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  // Rounding comes first: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and is refused.
  if (!(v >= -32768 && v <= 32767)) {
    throw platform::Error(platform::kOverflow, "the old amount " + std::to_string(v) + " does not fit an integer field");
  }
  return static_cast<int>(v);
}

}  // namespace

// The first zero ends the list even if later fields are filled: 12, 0, 15, 0 yields just record
// 12.
OldEarningsList OldEarningsRecords(const OldLedgerBytes& employee) {
  OldEarningsList list;
  for (int i = 0; i < 4; ++i) {
    const int r = common::GetInt16(employee, O::kEarningsRecords + 2 * i);
    if (r == 0) break;
    list.records[list.count++] = r;
  }
  return list;
}

LedgerConversion::LedgerConversion(int item_count, int capacity)
    : item_count_(item_count),
      items_per_employee_(common::EarningsRecordsReserved(item_count)),
      blank_normal_(common::EncodeLedgerRecord(common::kGeneralLedger, common::LedgerRecord{})) {
  index_.capacity = capacity;
  // Five is the largest result, an employee with four earnings records; clear() keeps this room,
  // so the vector does not reallocate between accounts.
  out_.reserve(5);
}

const std::vector<NewLedgerRecord>& LedgerConversion::Convert(int type, const OldLedgerBytes& old,
                                                              const OldRecordReader& read_old) {
  out_.clear();
  switch (type) {
    case common::kGeneralLedger:
    case common::kCustomers:
    case common::kVendors:
      NormalRecord(type, old);
      break;
    case common::kEmployees:
      EmployeeRecord(old, read_old);
      break;
    case common::kPayees:
      PayeeRecord(old);
      break;
    default:
      throw platform::Error(platform::kIllegalFunctionCall, "ledger type " + std::to_string(type) + " has no accounts");
  }
  return out_;
}

// Uses one record number per account. The balance comes from the old record's second amount; apart
// from that and the head, the record stays as in blank_normal_.
void LedgerConversion::NormalRecord(int type, const OldLedgerBytes& old) {
  common::InsertInNewIndex(index_, type, AccountOf(old), static_cast<int>(next_record_));
  NewLedgerRecord& n = out_.emplace_back(next_record_, blank_normal_);
  CopyHead(old, n.bytes);
  std::memcpy(n.bytes.data() + L::kBalance, old.data() + O::kAmount2, 8);
  ++next_record_;
}

void LedgerConversion::PayeeRecord(const OldLedgerBytes& old) {
  common::LedgerRecord r;
  // Both amounts are rounded before the index is touched, so an overflow leaves the index and
  // next_record_ as they were. The second amount is used twice: rounded here, and unrounded as the
  // balance below.
  r.BucketWordA[0] = RoundedWord(old, O::kAmount1);
  r.BucketWordB[0] = RoundedWord(old, O::kAmount2);
  common::InsertInNewIndex(index_, common::kPayees, AccountOf(old), static_cast<int>(next_record_));
  NewLedgerRecord& n = out_.emplace_back(next_record_, common::EncodeLedgerRecord(common::kPayees, r));
  CopyHead(old, n.bytes);
  std::memcpy(n.bytes.data() + L::kBalance, old.data() + O::kAmount2, 8);
  ++next_record_;
}

void LedgerConversion::EmployeeRecord(const OldLedgerBytes& old, const OldRecordReader& read_old) {
  const double account = AccountOf(old);
  const OldEarningsList old_earnings = OldEarningsRecords(old);
  if (!common::EarningsRecordsFit(static_cast<int>(old_earnings.size()), item_count_)) {
    throw platform::Error(platform::kIllegalFunctionCall,
                          "employee " + std::to_string(account) + " names " + std::to_string(old_earnings.size()) +
                              " earnings records; only " + std::to_string(items_per_employee_) +
                              " fit before the next account");
  }

  // The earnings items as the old records hold them, 24 bytes (three doubles) each; items not
  // read stay 0 (eight zero bytes: exponent 0 is the value 0). Reading stops once the
  // configured number of items is read.
  std::array<std::array<uint8_t, O::kEarningsItemBytes>, 9> items{};
  // k counts items, two to an old record. The test between the two copies handles an odd count:
  // with 3 items, the second record supplies item 2 and the loop ends, leaving items[3] zero.
  int k = 0;
  for (int r : old_earnings) {
    const OldLedgerBytes e = read_old(r);
    std::memcpy(items[k].data(), e.data() + O::kEarningsItems, O::kEarningsItemBytes);
    ++k;
    if (k >= item_count_) break;
    std::memcpy(items[k].data(), e.data() + O::kEarningsItems + O::kEarningsItemBytes, O::kEarningsItemBytes);
    ++k;
  }

  const long at = next_record_;
  common::LedgerRecord employee;
  // Earnings records directly follow their employee: at 10 with two of them, they become 11 and
  // 12, whatever their old numbers were.
  for (size_t i = 0; i < old_earnings.size(); ++i) employee.EarningsRecord[i] = static_cast<int>(at + 1 + i);
  NewLedgerRecord& n = out_.emplace_back(at, common::EncodeLedgerRecord(common::kEmployees, employee));
  CopyHead(old, n.bytes);
  // Every earnings record of the employee starts as the same empty one: the employee's key and
  // no values.
  const common::LedgerBytes no_earnings = common::EncodeEarningsRecord(account, 1, common::EarningsTable{}, 0);
  // Earnings record i takes items 2i and 2i + 1, so the second one (i = 1) gets items 2 and 3.
  for (size_t i = 0; i < old_earnings.size(); ++i) {
    NewLedgerRecord& e = out_.emplace_back(employee.EarningsRecord[i], no_earnings);
    std::memcpy(e.bytes.data() + L::kEarnings, items[2 * i].data(), O::kEarningsItemBytes);
    std::memcpy(e.bytes.data() + L::kEarnings + O::kEarningsItemBytes, items[2 * i + 1].data(), O::kEarningsItemBytes);
  }

  common::InsertInNewIndex(index_, common::kEmployees, account, static_cast<int>(at));
  // Moves past the whole reservation, used or not: from 10 with 4 reserved, the next account gets
  // 15 even if only 11 and 12 were filled.
  next_record_ = at + items_per_employee_ + 1;
  // Earnings slots are keyed by the negated account number, in their own section; unused entries
  // are 0 and get no slot.
  for (const int r : employee.EarningsRecord)
    if (r > 0) common::InsertInNewIndex(index_, common::kEarningsSection, -account, r);
}

}  // namespace conversion
