/*
 * Puts a demonstration installation into a terminal session and then drives the menu to a company.
 * InstallDemo stops at the first step that fails. The selection functions expect a session already
 * at the menu; they wait for known screen text at the main steps and hand back the whole screen
 * when it does not appear, so a test can show where it stuck.
 */
#include "tests/harness/demo_install.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

// A file that cannot be opened gives an empty string, just as an empty file does; InstallDemo
// treats both as a failure.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string InstallDemo(PtySession& s, const std::vector<std::string>& programs, const std::string& company) {
  for (const std::string& program : programs) s.PlaceProgram(program + ".EXE", PtySession::BuiltProgram(program));
  const std::string configuration = ReadWholeFile(std::string(ZAL_SOURCE_DIR) + "/demo/Q01SYCNF.ZAL");
  if (configuration.empty()) return "demo/Q01SYCNF.ZAL cannot be read";
  std::ofstream(s.ProgramDirectory() + "/Q01SYCNF.ZAL", std::ios::binary) << configuration;
  const std::string command = std::string(ZAL_BINARY_DIR) + "/bin/zaltool new " + ZAL_SOURCE_DIR + "/demo/" +
                              company + ".company " + s.ProgramDirectory() + " > /dev/null";
  if (std::system(command.c_str()) != 0) return "failed: " + command;
  return {};
}

std::string SelectBakery(PtySession& s) {
  s.Type("4\r");
  if (!s.WaitForText("Company Code : ")) return s.ScreenText();
  s.Type("BAKERY\r");
  s.Type("\r");
  s.Type("033185\r");
  // The digits 033185 come back as 03/31/85, so this wait confirms the date was taken before the
  // last Return is sent.
  if (!s.WaitForText("As-of   Date : 03/31/85")) return s.ScreenText();
  s.Type("\r");
  if (!s.WaitForText("Company:BAKERY")) return s.ScreenText();
  return {};
}

std::string SelectAcmehw(PtySession& s, const std::string& as_of) {
  s.Type("4\r");
  if (!s.WaitForText("Company Code : ")) return s.ScreenText();
  s.Type("ACMEHW\r");
  s.Type("acme\r");
  s.Type(as_of + "\r");
  s.Type("\r");
  if (!s.WaitForText("Company:ACMEHW")) return s.ScreenText();
  return {};
}

}  // namespace testing_support
