#include "conversion/old_ledger_file.h"

#include <string>

#include "common/frame.h"
#include "common/ledger_index.h"
#include "common/routine.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace conversion {

void LoadOldIndex() {
  common::SetRoutine("LoadIndex");
  if (!common::HasLedgerIndexBlock()) common::MakeLedgerIndexBlock();
  common::LoadIndex();
}

long OldSlotRecord(int slot) {
  common::SetRoutine("Q13.551:");
  return common::GetIndexSlot(slot).SlotRecord;
}

OldLedgerFile::OldLedgerFile() {
  common::SetRoutine("Q13.6731: Open Ledger");
  const std::string name = common::CompanyFile(".L");
  if (!platform::FileExists(name)) throw platform::Error(platform::kFileNotFound, name + " does not exist");
  platform::Open(kOldLedgerFileNumber, name, platform::FileMode::kRandom, common::kOldLedgerRecordLength);
  open_ = true;
}

OldLedgerFile::~OldLedgerFile() {
  if (!open_) return;
  try {
    platform::Close(kOldLedgerFileNumber);
  } catch (const platform::Error&) {
  }
}

common::OldLedgerBytes OldLedgerFile::Get(long record) {
  if (record < 1) throw platform::Error(platform::kBadRecordNumber, "old ledger record " + std::to_string(record));
  common::OldLedgerBytes b;
  platform::GetRecord(kOldLedgerFileNumber, record, b);
  // An index naming a record the ledger does not hold is damaged data, not an empty account.
  if (platform::Eof(kOldLedgerFileNumber)) {
    throw platform::Error(platform::kInputPastEnd, "the old ledger holds no record " + std::to_string(record));
  }
  return b;
}

common::OldLedgerBytes OldLedgerFile::Read(long record) {
  common::SetRoutine("Q13.571:");
  return Get(record);
}

common::OldLedgerBytes OldLedgerFile::ReadEarnings(long record) {
  common::SetRoutine("Q13.581:");
  return Get(record);
}

void OldLedgerFile::Close() {
  common::SetRoutine("Q13.6741: Close Ledger");
  open_ = false;
  platform::Close(kOldLedgerFileNumber);
}

}  // namespace conversion
