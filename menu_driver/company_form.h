#pragma once
// Command 4, the company selection form: data drive, company code, password and the two
// working dates.
#include "common/company_code.h"
#include "menu_driver/hub_state.h"

namespace menu_driver {

void SelectCompany(HubState& s);

// The rules of the form's fields, for the form and its tests (the company code's rule is
// common::ValidCompanyCode).
// The company's password in plain form ("XXXXXX" when it has none), from the configuration.
std::string CompanyPassword(const HubState& s);
// True when `entry` opens the company: no password, or the same password.
bool PasswordAccepted(const HubState& s, const std::string& entry);

}  // namespace menu_driver
