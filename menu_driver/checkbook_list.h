#pragma once
// The checkbooks of the company: the general ledger accounts that follow the main cash account
// in the ledger file, up to the main cash account + 9.
#include "menu_driver/hub_state.h"

namespace menu_driver {

// Builds the list once per company selection (checkbooks_read). Needs the configuration, the
// status file and the ledger index block.
void BuildCheckbookList(HubState& s);

}  // namespace menu_driver
