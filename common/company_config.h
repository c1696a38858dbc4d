#pragma once
// The company configuration "G-" + company + ".CNF" (text, CR LF):
//
// | line    | content                                                                     |
// |---------|-----------------------------------------------------------------------------|
// | 1       | CompanyName, chr(20), PasswordField, chr(20), CnfText3                      |
// | 2..20   | ConfigValue(0) .. ConfigValue(18), one number each                          |
// | 21 ..   | ConfigValue(10) lines: ItemName(0) .. , earnings item names, at most 25 each |
//
// Without a chr(20) on line 1 the whole line is the company name, the password field is the
// stored form of the no-password marker "XXXXXX" and CnfText3 is empty; with only one, CnfText3
// is empty.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/company.h"
#include "platform/error.h"

namespace common {

inline constexpr int kConfigValues = 19;
inline constexpr int kItemNameWidth = 25;
inline constexpr char kConfigSeparator = 20;
// ConfigValue(10) counts the earnings item names; the earnings table holds nine items and the
// configuration values 11..18 their control accounts, so at most 8 are usable.
inline constexpr int kMaxItemNames = 8;
inline constexpr int kConfigUnreadable = platform::kTrappedFailure;

// Configuration values with a meaning fixed in this system (indexes into ConfigValue).
namespace config {
inline constexpr int kSpecified = 1;            // 0 = never specified
inline constexpr int kReceivablesControl = 2;   // 0 = none
inline constexpr int kOptions = 3;              // high byte 1 = print checks, low byte invoice numbering
inline constexpr int kPayablesControl = 4;      // 0 = none
inline constexpr int kCheckbookBase = 5;        // 0 = cash commands not configured
inline constexpr int kCashReceiptsControl = 6;
inline constexpr int kCashRegisterControl = 7;
inline constexpr int kCashSales = 8;            // 0 = none
inline constexpr int kPurchaseDiscount = 9;     // 0 = none
inline constexpr int kItemCount = 10;           // payroll items; controls at 11 .. 10 + n
}  // namespace config

struct CompanyConfig {
  std::string CompanyName;
  std::string PasswordField;  // stored (encoded) form, six characters
  std::string CnfText3;
  std::array<float, kConfigValues> ConfigValue{};
  std::vector<std::string> ItemName;  // ConfigValue(10) names
};

// "6911 Read .CNF": reads the company's ".CNF" into `config`. Traps its own errors: returns 0,
// or 101 on any error (missing file, short file, a value that is not a number, an item count
// outside 0..8), the file closed. On 101 `config` is left as it was.
int ReadConfig(const Company& company, CompanyConfig& config);
// WriteConfig (routine name "6931 Read .CNF", as the writer has always been named): line 1
// joined with chr(20), the 19 values, ItemName(0 .. ConfigValue(10) - 1) cut to 25 characters;
// the file replaced atomically. Errors reach the error trap.
void WriteConfig(const Company& company, const CompanyConfig& config);

// The text WriteConfig writes, and its parser (throws platform::Error as the reader meets it).
std::string ConfigFileText(const CompanyConfig& config);
CompanyConfig ParseConfigText(std::string_view text);

}  // namespace common
