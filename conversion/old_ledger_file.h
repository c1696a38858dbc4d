#pragma once
// Reading the company's old ledger (common/old_ledger.h) as file 1, with the routine names of
// the older version's readers, and its old index in the ledger index block.
#include "common/old_ledger.h"

namespace conversion {

inline constexpr int kOldLedgerFileNumber = 1;

// "LoadIndex": the company's ledger index file into the ledger index block (made first when
// the area has none).
void LoadOldIndex();

// The record number ledger index slot `slot` names ("Q13.551:").
long OldSlotRecord(int slot);

class OldLedgerFile {
 public:
  // "Q13.6731: Open Ledger": the old ledger as file 1, record length 51; a missing ledger is
  // error 53 (it is never made here).
  OldLedgerFile();
  ~OldLedgerFile();
  OldLedgerFile(const OldLedgerFile&) = delete;
  OldLedgerFile& operator=(const OldLedgerFile&) = delete;

  // An account's record ("Q13.571:") and an earnings record ("Q13.581:").
  common::OldLedgerBytes Read(long record);
  common::OldLedgerBytes ReadEarnings(long record);
  // "Q13.6741: Close Ledger".
  void Close();

 private:
  common::OldLedgerBytes Get(long record);
  bool open_ = false;
};

}  // namespace conversion
