/*
 * Keeps the numbers of checks sent to print but not yet booked, both in the company's stored
 * record and in `printed_not_booked` of the till state. The numbers come from the stored batch, go
 * into the record and are merged into the state's list. That list can raise the last check number
 * used for the next proposal, until clearing empties it together with the record.
 */
#include "cash_journals/batch_printed_checks.h"

#include <algorithm>
#include <string>

#include "cash_journals/journals.h"
#include "cash_journals/references.h"
#include "common/frame.h"
#include "common/printed_checks_notice.h"
#include "common/text_format.h"
#include "platform/faults.h"

namespace cash_journals {
namespace {

// An empty first line, as in an entry stored without addresses, counts as printing a check.
bool PrintsCheck(const StoredEntry& e) { return e.address[0].empty() || e.address[0][0] != '#'; }

long long Highest(const std::vector<long long>& numbers) {
  return numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
}

}  // namespace

void TellPrintedChecks(TillState& s) {
  for (const common::PrintedChecks& p : common::TellPrintedChecks(common::Frame().company, s.status2.LastCheck))
    if (p.checkbook == s.setup.checkbook) s.printed_not_booked = p.numbers;
}

std::vector<long long> CheckNumbersOf(const TillState& s) {
  std::vector<long long> numbers;
  for (int i = 0; i <= s.batch.last; ++i) {
    const StoredEntry& e = s.batch.entries[static_cast<size_t>(i)];
    if (PrintsCheck(e)) numbers.push_back(static_cast<long long>(common::BasicVal(e.reference)));
  }
  return numbers;
}

// Needs a batch with at least one entry, since `last` picks the entry whose reference gives
// `after`.
void RecordBatchChecks(TillState& s) {
  common::PrintedChecks p;
  p.checkbook = s.setup.checkbook;
  p.before = s.status2.LastCheck[static_cast<size_t>(s.setup.checkbook)];
  p.after = LastNumberOf(s.batch.entries[static_cast<size_t>(s.batch.last)].reference);
  p.numbers = CheckNumbersOf(s);
  common::RecordPrintedChecks(common::Frame().company, p);
  // A number already listed is not added again, so recording the same batch twice leaves the list
  // unchanged.
  for (long long n : p.numbers)
    if (std::find(s.printed_not_booked.begin(), s.printed_not_booked.end(), n) == s.printed_not_booked.end())
      s.printed_not_booked.push_back(n);
  platform::CrashPoint("checks-recorded");
}

void ClearBatchChecks(TillState& s) {
  if (s.setup.command != kCashDisbursements) return;
  common::ClearPrintedChecks(common::Frame().company, s.setup.checkbook);
  s.printed_not_booked.clear();
}

double LastCheckNumber(const TillState& s) {
  const double last = s.status2.LastCheck[static_cast<size_t>(s.setup.checkbook)];
  // With 105 in the status file and 107 and 108 printed, this gives 108; an empty list counts as 0
  // and leaves 105.
  return std::max(last, static_cast<double>(Highest(s.printed_not_booked)));
}

}  // namespace cash_journals
