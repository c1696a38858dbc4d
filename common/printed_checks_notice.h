#pragma once
// The screen that tells the operator of checks printed and never booked (common/printed_checks.h):
// for each checkbook its check numbers, the advice to void them and the next check number.
// Shown by the cash journals at their start and by the menu driver once a company is chosen.
#include <array>
#include <vector>

#include "common/company.h"
#include "common/printed_checks.h"

namespace common {

// Drops the record's blocks the status file shows booked (`last_check`: the secondary status
// file's LastCheck, by checkbook), shows each block left, one screen each, waiting for Enter,
// and returns them.
std::vector<PrintedChecks> TellPrintedChecks(const Company& company, const std::array<float, 10>& last_check);

}  // namespace common
