/*
 * Posts a period in two steps: PostingOf sums the entries into cents per ledger record, and
 * PostedLedger adds those sums to the balances in the ledger's bytes. PostedLedger does not look
 * at the posting's problems, so its caller has to before using the result. It works on its own
 * copy of the bytes, so a Refusal halfway leaves the caller's ledger as it was.
 */
#include "tools/posting.h"

#include <cmath>
#include <cstring>

#include "common/dates.h"
#include "common/ledger.h"
#include "common/mbf.h"
#include "tools/company_change.h"
#include "tools/export_accounts.h"
#include "tools/export_chart.h"
#include "tools/period_entries.h"

namespace tools {
namespace {

// Twice the account number, which makes a half number a whole key: 101.5 becomes 203, and dividing
// by 2.0 gives 101.5 back.
int KeyOf(double number) { return static_cast<int>(std::lround(2 * number)); }

constexpr long long kLargestCents = (1LL << 56) - 1;  // the stored double's 56 bits

}  // namespace

PeriodPosting PostingOf(const ExportBooks& books, int period) {
  const AccountNames names(books, UsualTopLevels());
  PeriodPosting result;
  ForEachEntry(
      books, names, period,
      [&](const common::JournalEntry& e, const Transaction& t, const std::function<std::string()>& name) {
        ++result.entries;
        if (common::DateOrder(t.date) > common::DateOrder(result.last_date)) result.last_date = t.date;
        std::vector<std::string> problems = EntryProblems(e, books, names);
        // Never anything on an account the ledger lacks, the suspense account above all.
        for (const Posting& p : t.postings) {
          if (p.general == 0 && problems.empty()) problems.push_back(p.account + " is not an account of the ledger");
        }
        // An entry with a problem adds no cents at all, not even for its good postings, though it
        // has already counted in entries and last_date.
        if (!problems.empty()) {
          std::string text = name();
          for (const std::string& p : problems) text += (&p == &problems.front() ? ": " : "; ") + p;
          result.problems.push_back(text);
          return;
        }
        for (const Posting& p : t.postings) {
          result.amounts[{common::kGeneralLedger, KeyOf(p.general)}] += p.cents;
          // A customer posting of 5000 cents is added twice, to the control account above and to
          // the customer here.
          if (p.kind == kCustomer || p.kind == kVendor) result.amounts[{p.kind, KeyOf(p.subsidiary)}] += p.cents;
        }
      },
      [&](const std::string& text) { result.problems.push_back(text); });
  // Sums that cancel out, such as +500 and -500, are dropped so that their records are not
  // touched. erase returns the next iterator, as the erased one is no longer valid.
  for (auto it = result.amounts.begin(); it != result.amounts.end();) {
    it = it->second == 0 ? result.amounts.erase(it) : std::next(it);
  }
  return result;
}

std::string PostedLedger(std::string ledger, const ExportBooks& books, const PeriodPosting& posting) {
  for (const auto& [where, cents] : posting.amounts) {
    const auto& [type, key] = where;
    const LedgerAccount* a = books.Find(type, key / 2.0);
    const std::string what = std::string(type == 0 ? "account" : KindWord(static_cast<SubsidiaryKind>(type))) + " " +
                             AccountNumberText(key / 2.0);
    if (a == nullptr) throw Refusal(what + " is not in the ledger");
    // Records count from 1: with 91-byte records, record 3 starts at byte 182. The offset means
    // nothing for a record below 1, which the next line refuses before it is used.
    const size_t at = static_cast<size_t>(a->record - 1) * common::kLedgerRecordLength + common::ledger_layout::kBalance;
    if (a->record < 1 || at + common::kMbfDoubleSize > ledger.size()) throw Refusal(what + ": its record is not in the ledger file");
    auto* bytes = reinterpret_cast<std::uint8_t*>(ledger.data() + at);
    const std::optional<std::int64_t> balance = common::MbfDoubleWholeNumber(bytes);
    if (!balance) throw Refusal(what + ": its balance is not a whole number of cents; nothing is posted");
    const long long sum = *balance + cents;
    if (std::llabs(*balance) > kLargestCents || std::llabs(cents) > kLargestCents || std::llabs(sum) > kLargestCents) {
      throw Refusal(what + ": its balance would be beyond what the ledger holds; nothing is posted");
    }
    const auto encoded = common::EncodeMbfWholeNumber(sum);
    std::memcpy(bytes, encoded.data(), encoded.size());
  }
  return ledger;
}

}  // namespace tools
