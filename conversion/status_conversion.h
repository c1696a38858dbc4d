#pragma once
// What the conversion changes in the company configuration and the primary status file; every
// other value is carried over as read.
#include "common/company_config.h"
#include "common/ledger_index.h"
#include "common/status_files.h"

namespace conversion {

// The configuration without a checkbook base account and cash receipts control
// (ConfigValue(5) and (6) = 0): the cash commands stay unavailable until the operator
// configures the checkbook account again.
common::CompanyConfig ConvertedConfig(common::CompanyConfig config);

// The primary status with StatusValue(7), (8) and (9) = 0.
common::PrimaryStatus ConvertedStatus(common::PrimaryStatus status);

// The status with the section boundaries of the new index: SectionStart(1..7) = B(1..7),
// SectionStart(0) as it was.
common::PrimaryStatus WithNewSections(common::PrimaryStatus status, const common::NewIndex& index);

}  // namespace conversion
