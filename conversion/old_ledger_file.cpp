/*
 * Loads the old index and the old ledger into memory, so that slots can be turned into record
 * numbers and those into record bytes. LoadOldIndex has to run before the IndexBlockCopy given to
 * OldSlotRecord is taken.
 */
#include "conversion/old_ledger_file.h"

#include <algorithm>
#include <string>

#include "common/binary_file.h"
#include "common/ledger_index.h"
#include "common/routine.h"
#include "platform/error.h"

namespace conversion {

void LoadOldIndex(const common::Company& company) {
  common::SetRoutine("LoadIndex");
  if (!common::HasLedgerIndexBlock()) common::MakeLedgerIndexBlock();
  common::LoadIndex(company);
}

long OldSlotRecord(const common::IndexBlockCopy& index, int slot) {
  common::SetRoutine("Q13.551:");
  return index.Slot(slot).SlotRecord;
}

OldLedgerFile::OldLedgerFile(const common::Company& company) {
  common::SetRoutine("Q13.6731: Open Ledger");
  bytes_ = common::ReadBinaryFileBytes(kOldLedgerFileNumber, company.Ledger());
}

// Called by Get once a number is out of range, to choose the error: 0 is a bad record number,
// while 11 in a ledger of 10 records is a read past the end.
void OldLedgerFile::NoRecord(long record) const {
  if (record < 1) throw platform::Error(platform::kBadRecordNumber, "old ledger record " + std::to_string(record));
  // An index naming a record the ledger does not hold is damaged data, not an empty account.
  throw platform::Error(platform::kInputPastEnd, "the old ledger holds no record " + std::to_string(record));
}

void OldLedgerFile::Close() {
  common::SetRoutine("Q13.6741: Close Ledger");
  // With the bytes gone Records() is 0, so any later read is refused.
  bytes_.clear();
}

}  // namespace conversion
