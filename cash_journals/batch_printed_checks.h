#pragma once
// Checks that were printed and never booked (the program was killed, or the power went, between
// the printing and the booking; or the operator left without booking): told at the program's
// start from the record of common/printed_checks.h, with the advice to void them and the next
// check number, which the entry then proposes.
#include <vector>

#include "cash_journals/till_state.h"
#include "common/printed_checks.h"

namespace cash_journals {

// Reads the record (dropping what the status file shows booked), tells the operator of every
// checkbook's checks in it, and keeps this run's checkbook's in `s`.
void TellPrintedChecks(TillState& s);

// The check numbers of the batch's checks (the entries that print one), in order.
std::vector<long long> CheckNumbersOf(const TillState& s);

// The record of the batch's checks, made before the first of them prints.
void RecordBatchChecks(TillState& s);
// The batch is booked: its checkbook's record goes.
void ClearBatchChecks(TillState& s);

// The last check number the entry proposes after: the status file's, or the highest printed and
// not booked.
double LastCheckNumber(const TillState& s);

}  // namespace cash_journals
