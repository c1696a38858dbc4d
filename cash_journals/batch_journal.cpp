/*
 * Turns one stored batch entry into the record the journal file takes. The lines are built first,
 * because an entry without any yields no record; the type code, date, reference and text are then
 * filled in according to the journal. Nothing here changes the batch.
 */
#include "cash_journals/batch_journal.h"

#include <cmath>

#include "cash_journals/journals.h"
#include "cash_journals/name_code.h"
#include "common/dates.h"

namespace cash_journals {

std::vector<common::DistributionLine> JournalLinesOf(int command, float name_code, std::span<const PoolLine> lines) {
  std::vector<common::DistributionLine> out;
  if (name_code == kVoid) {
    out.push_back({-1, 0, 0});
    return out;
  }
  const int n = NameLink(name_code);
  const int type = NameTypeOf(name_code);
  const bool credit = command == kCashReceipts || command == kInvoiceRegister;
  for (size_t i = 0; i < lines.size(); ++i) {
    const PoolLine& l = lines[i];
    if (l.amount == 0) continue;
    int link = 0;
    if (IsInvoiceJournal(command)) {
      link = n;
    } else if (type != kPayee) {
      // Looks back for a pre-set line with the same account. Accounts -1000, 4000, 1000 get links
      // n, 0, n. The search runs over the stored lines, so a pre-set line dropped for its zero
      // amount still links a later one.
      bool linked = l.account < 0;
      for (size_t k = 0; k < i && !linked; ++k) {
        linked = lines[k].account < 0 && -lines[k].account == std::fabs(l.account);
      }
      link = linked ? n : 0;
    }
    const double amount = credit ? -l.amount : l.amount;
    out.push_back({static_cast<int>(l.account), link, amount == 0 ? 0 : amount});
  }
  return out;
}

std::optional<JournalEntryData> JournalEntryOf(const TillSetup& setup, const Batch& batch, int index, bool first) {
  const StoredEntry& e = batch.entries[static_cast<size_t>(index)];
  JournalEntryData j;
  j.lines = JournalLinesOf(setup.command, e.name_code, LinesOf(batch, index));
  if (j.lines.empty()) return std::nullopt;
  // Checkbook 2 with journal type 3, for example, gives 2 * 16 + 3 = 35.
  j.type_code = setup.checkbook * 16 + JournalTypeOf(setup.command);
  // The sign carries the batch start, so `first` must stay true until an entry has really been
  // written.
  j.date = first ? -e.date : e.date;
  j.reference = setup.command == kCashReceipts ? std::string(kReferenceWidth, '\0') : e.reference;
  if (IsCashJournal(setup.command)) {
    j.text = e.name_text;
    // Brings the name to exactly 28 characters, padding a short one and cutting a long one.
    j.text.resize(kNameTextWidth, ' ');
  } else if (setup.command == kMerchandisePurchased && e.due_date != 0) {
    j.text = common::FormatDate(e.due_date, 2);
  }
  return j;
}

}  // namespace cash_journals
