#include "tests/harness/demo_install.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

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

}  // namespace testing_support
