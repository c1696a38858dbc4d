/*
 * Three edits of records passed by value: each function changes its own copy and returns it, so
 * the caller's record stays as read until the result is assigned back.
 */
#include "conversion/status_conversion.h"

namespace conversion {

common::CompanyConfig ConvertedConfig(common::CompanyConfig config) {
  config.ConfigValue[common::config::kCheckbookBase] = 0;
  config.ConfigValue[common::config::kCashReceiptsControl] = 0;
  return config;
}

common::PrimaryStatus ConvertedStatus(common::PrimaryStatus status) {
  for (int i = 7; i <= 9; ++i) status.StatusValue[static_cast<size_t>(i)] = 0;
  return status;
}

common::PrimaryStatus WithNewSections(common::PrimaryStatus status, const common::NewIndex& index) {
  for (int t = 1; t <= 7; ++t) status.SectionStart[static_cast<size_t>(t)] = index.B[static_cast<size_t>(t)];
  return status;
}

}  // namespace conversion
