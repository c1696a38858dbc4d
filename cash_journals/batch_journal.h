#pragma once
// How a closed batch is written to the journal batch files: one journal entry per batch
// entry, in entry order.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cash_journals/batch_store.h"
#include "cash_journals/till_setup.h"
#include "common/journal_file.h"

namespace cash_journals {

struct JournalEntryData {
  int type_code = 0;   // checkbook x 16 + journal type
  float date = 0;      // negated on the first entry of the batch
  std::string reference;  // 8 bytes
  std::vector<common::DistributionLine> lines;
  std::string text;
};

// The journal lines of a stored entry:
//  - a void (name code -1) has one line: account -1, link 0, amount 0;
//  - otherwise every line with an amount, in order (a pre-set line left at 0 is dropped), the
//    account as stored (negative for a pre-set line), the amount negated for receipts and the
//    invoice register (credits);
//  - the link: in the invoice journals the name's account on every line; in the cash journals
//    0 for a payee, else the name's account (-2 for free text) on a pre-set line and on an
//    operator's line whose account an earlier pre-set line of the entry has, 0 on the others.
std::vector<common::DistributionLine> JournalLinesOf(int command, float name_code, std::span<const PoolLine> lines);

// The whole journal entry of batch entry `index`; nullopt when it has no line to write.
// `first` marks the first entry written of the batch, whose date is negated.
std::optional<JournalEntryData> JournalEntryOf(const TillSetup& setup, const Batch& batch, int index, bool first);

}  // namespace cash_journals
