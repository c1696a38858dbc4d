/*
 * Decides from the first address line whether an entry gets a check.
 */
#include "cash_journals/check_entry.h"

namespace cash_journals {

bool PrintsCheck(const CheckEntry& entry) { return entry.address[0].empty() || entry.address[0][0] != '#'; }

}  // namespace cash_journals
