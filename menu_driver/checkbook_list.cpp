/*
 * Fills the hub state's checkbook list by finding the main cash account in the ledger index and
 * reading the ledger file from that account's record.
 */
#include "menu_driver/checkbook_list.h"

#include "common/checkbooks.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "menu_driver/company_facts.h"
#include "menu_driver/selected_company.h"
#include "platform/dos_files.h"

namespace menu_driver {

using namespace common;

void BuildCheckbookList(HubState& s) {
  s.checkbook_count = 0;
  // Set before the early returns, so a company with no cash account or index entry also counts as
  // read, with an empty list.
  s.checkbooks_read = true;
  const double cash = MainCashAccount(s);
  if (cash == 0 || !HasLedgerIndexBlock()) return;
  const int slot = FindAccountSlot(s.status.SectionStart, kGeneralLedger, cash);
  if (slot == 0) return;
  const long cash_record = GetIndexSlot(slot).SlotRecord;
  OpenLedger(SelectedCompany());
  // Whole records only; a partial one at the file's end is not counted.
  const long records = static_cast<long>(platform::Lof(kLedgerFileNumber) / kLedgerRecordLength);
  const std::vector<Checkbook> list = ListCheckbooks(cash, cash_record, records, s.status.SectionStart[1],
                                                     [](long r) { return ReadLedgerRecordAt(r, kGeneralLedger); });
  for (const Checkbook& c : list) s.checkbooks[s.checkbook_count++] = c;
  CloseLedger();
}

}  // namespace menu_driver
