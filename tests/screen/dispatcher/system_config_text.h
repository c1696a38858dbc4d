#pragma once
// The text of a system configuration file "Q01SYCNF.ZAL" for the dispatcher's tests.
#include <array>
#include <string>

namespace dispatcher_test {

// The fourteen numbers of the configuration file, in the file's order.
using ConfigNumbers = std::array<int, 14>;
inline constexpr ConfigNumbers kPlainNumbers = {0, 2, 5, 60, 2, 1, 1, 1, 7, 8, 9600, 1, 42, 1};

// The thirty lines of a system configuration file.
inline std::string SystemConfigText(const ConfigNumbers& numbers = kPlainNumbers,
                                    const std::string& version_line = "2,1,a,03/15/91",
                                    const std::string& report_id = "ACME BOOKKEEPING SERVICE") {
  std::string t;
  auto line = [&](const std::string& s) { t += s + "\r\n"; };
  line("ZAL G/A SYSTEM CONFIGURATION");
  for (int i = 2; i <= 5; ++i) line("TITLE LINE " + std::to_string(i));
  line(" 8 ");
  for (int i = 1; i <= 8; ++i) line("SETTING LINE " + std::to_string(i));
  line(version_line);
  line(report_id);
  for (int n : numbers) line((n < 0 ? "" : " ") + std::to_string(n) + " ");
  return t;
}

}  // namespace dispatcher_test
