#include "menu_driver/checkbook_list.h"

#include "common/ledger.h"
#include "common/ledger_index.h"
#include "menu_driver/company_facts.h"
#include "platform/dos_files.h"

namespace menu_driver {

using namespace common;

void BuildCheckbookList(HubState& s) {
  s.checkbook_count = 0;
  s.checkbooks_read = true;
  const double cash = MainCashAccount(s);
  if (cash == 0 || !HasLedgerIndexBlock()) return;
  const int slot = FindAccountSlot(s.status.SectionStart, kGeneralLedger, cash);
  if (slot == 0) return;
  const long cash_record = GetIndexSlot(slot).SlotRecord;
  OpenLedger();
  const long records = static_cast<long>(platform::Lof(kLedgerFileNumber) / kLedgerRecordLength);
  // The general ledger's records come first; status integer 1 is one past them.
  const long end = s.status.SectionStart[1];
  for (long r = cash_record + 1; r <= records && r < end && s.checkbook_count < kMaxCheckbooks; ++r) {
    const LedgerRecord account = ReadLedgerRecordAt(r, kGeneralLedger);
    if (account.AccountNumber > cash + 9) break;
    s.checkbooks[s.checkbook_count++] = Checkbook{account.AccountNumber, account.Name};
  }
  CloseLedger();
}

}  // namespace menu_driver
