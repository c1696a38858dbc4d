#pragma once
// Reading the company's old ledger (common/old_ledger.h) as file 1, with the routine names of
// the older version's readers, and its old index in the ledger index block.
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/binary_file.h"
#include "common/company.h"
#include "common/ledger_index.h"
#include "common/old_ledger.h"
#include "common/routine.h"

namespace conversion {

inline constexpr int kOldLedgerFileNumber = 1;  // while it is read

// "LoadIndex": the company's ledger index file into the ledger index block (made first when
// the area has none).
void LoadOldIndex(const common::Company& company);

// The record number ledger index slot `slot` names ("Q13.551:"), read from a copy of the
// block taken once it is loaded.
long OldSlotRecord(const common::IndexBlockCopy& index, int slot);

// The old ledger is read whole when it is opened (one read for every record, not one a
// record); its records are then taken from memory.
class OldLedgerFile {
 public:
  // "Q13.6731: Open Ledger": the old ledger as file 1, read whole; a missing ledger is error 53
  // (it is never made here).
  explicit OldLedgerFile(const common::Company& company);

  // An account's record ("Q13.571:") and an earnings record ("Q13.581:").
  common::OldLedgerBytes Read(long record) {
    common::SetRoutine("Q13.571:");
    return Get(record);
  }
  common::OldLedgerBytes ReadEarnings(long record) {
    common::SetRoutine("Q13.581:");
    return Get(record);
  }
  // "Q13.6741: Close Ledger".
  void Close();
  // The whole records the file holds.
  long Records() const { return static_cast<long>(bytes_.size() / common::kOldLedgerRecordLength); }

 private:
  // Read for every slot of the checks and the conversion: the copy is inline, the refusals not.
  common::OldLedgerBytes Get(long record) const {
    if (record < 1 || static_cast<size_t>(record) > bytes_.size() / common::kOldLedgerRecordLength) [[unlikely]]
      NoRecord(record);
    common::OldLedgerBytes b;
    std::memcpy(b.data(), bytes_.data() + static_cast<size_t>(record - 1) * common::kOldLedgerRecordLength, b.size());
    return b;
  }
  [[noreturn]] void NoRecord(long record) const;
  common::FileBytes bytes_;
};

}  // namespace conversion
