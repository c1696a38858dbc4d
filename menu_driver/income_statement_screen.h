#pragma once
// Command 32: the income statement variants, 3 columns (period actual, period budget, year to
// date budget) of 12 rows.
#include <string>

#include "menu_driver/hub_state.h"

namespace menu_driver {

inline constexpr int kIncomeStatementCommand = 32;

void IncomeStatementScreen(HubState& s, int period);
// "" for a valid variant, else the message.
std::string IncomeStatementOptionMessage(const HubState& s, int option);

}  // namespace menu_driver
