#pragma once
// What the checks know of the company, taken from its configuration and status files.
#include "menu_driver/hub_state.h"

namespace menu_driver {

// The main cash account, ConfigValue(5): 0 = the cash journals are not configured.
double MainCashAccount(const HubState& s);
// The high byte of the options word ConfigValue(3) is 1.
bool ChecksPrinted(const HubState& s);
bool MultiplePeriods(const HubState& s);
bool BudgetsConfigured(const HubState& s);
// The control account or indicator of a journal (1 cash disbursements, 2 cash receipts,
// 3 invoice register, 4 merchandise purchased, 5 cash register); 0 = not specified.
double JournalControl(const HubState& s, int journal);

// An account number as the lists show it: 1010, or 101.5 for a half.
std::string AccountText(double account);

}  // namespace menu_driver
