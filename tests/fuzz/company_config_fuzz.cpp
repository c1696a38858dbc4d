// Any bytes as a company configuration file: read or refused with the runtime's error
// numbers; what is read has at most eight item names, and written and read again gives the same
// texts and the same whole numbers. (A single with more digits than the runtime prints, such as
// 620079168, written as " 6.200792E+08 ", reads back as a neighbouring single: that is the
// runtime's own seven-digit form; whole numbers of up to seven digits come back exactly.)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/company_config.h"
#include "platform/error.h"
#include "tests/fuzz/fuzz_check.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  common::CompanyConfig c;
  try {
    c = common::ParseConfigText(text);
  } catch (const platform::Error& e) {
    const int n = e.number();
    Check(n == platform::kInputPastEnd || n == platform::kTypeMismatch || n == platform::kOverflow || n == 9);
    return 0;
  }
  Check(c.ItemName.size() == static_cast<size_t>(c.ConfigValue[common::config::kItemCount]));
  Check(c.ItemName.size() <= static_cast<size_t>(common::kMaxItemNames));
  std::string written;
  try {
    written = common::ConfigFileText(c);
  } catch (const platform::Error& e) {
    // Line 1 joined again may be longer than a line the runtime reads whole: refused.
    Check(e.number() == 15);
    Check(c.CompanyName.size() + c.PasswordField.size() + c.CnfText3.size() + 2 > 255);
    return 0;
  }
  const common::CompanyConfig back = common::ParseConfigText(written);
  Check(back.CompanyName == c.CompanyName);
  Check(back.PasswordField == c.PasswordField && back.CnfText3 == c.CnfText3);
  for (size_t i = 0; i < c.ItemName.size(); ++i) Check(back.ItemName[i] == c.ItemName[i].substr(0, 25));
  // Whole numbers of up to seven digits (accounts, counts, options) come back exactly.
  for (size_t i = 0; i < c.ConfigValue.size(); ++i) {
    const float v = c.ConfigValue[i];
    if (v < 1e7f && v > -1e7f && v == static_cast<float>(static_cast<long>(v))) Check(back.ConfigValue[i] == v);
  }
  return 0;
}
