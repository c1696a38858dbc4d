/*
 * Copies the stored batch into records that check printing can use without the batch's pools, and
 * counts the checks due. Both functions walk from entry 0 to `last`, so an empty batch gives no
 * records and a count of 0. Entries marked "#" stay in the list and are left out only of the
 * count.
 */
#include "cash_journals/batch_checks.h"

#include <cmath>

#include "cash_journals/ledger_lookup.h"
#include "cash_journals/name_code.h"

namespace cash_journals {

std::vector<CheckEntry> ChecksOf(const TillState& s) {
  std::vector<CheckEntry> checks;
  for (int i = 0; i <= s.batch.last; ++i) {
    const StoredEntry& e = s.batch.entries[static_cast<size_t>(i)];
    CheckEntry c;
    c.reference = e.reference;
    c.date = e.date;
    c.name_type = NameTypeOf(e.name_code);
    c.name_text = e.name_text;
    c.address = e.address;
    for (const InvoiceStub& st : StubsOf(s.batch, i)) c.stubs.push_back({st.invoice, st.amount, st.discount});
    for (const PoolLine& l : LinesOf(s.batch, i)) {
      // A pre-set line is stored negated, so -1000 must become 1000 before the ledger name is
      // looked up.
      const int account = static_cast<int>(std::fabs(l.account));
      c.lines.push_back({account, GeneralLedgerName(s, account), l.amount});
    }
    checks.push_back(std::move(c));
  }
  return checks;
}

int ChecksToPrint(const TillState& s) {
  int n = 0;
  for (int i = 0; i <= s.batch.last; ++i) {
    const std::string& line1 = s.batch.entries[static_cast<size_t>(i)].address[0];
    // The same test as PrintsCheck, made on the stored entry; the two must stay in step.
    n += (line1.empty() || line1[0] != '#') ? 1 : 0;
  }
  return n;
}

}  // namespace cash_journals
