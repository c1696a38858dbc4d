#include "tools/company_directory.h"

#include <filesystem>
#include <stdexcept>

#include "platform/dos_name.h"
#include "platform/error.h"

namespace tools {

common::Company UseCompanyDirectory(const std::string& directory, const std::string& code) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path = fs::canonical(directory, ec);
  if (ec || !fs::is_directory(path)) throw std::runtime_error(directory + ": no such directory");
  try {
    platform::MountDirectory(kToolDrive, path.string());
  } catch (const platform::Error&) {
    throw std::runtime_error(directory + ": the path is too long");
  }
  return common::Company{kToolDrive, code};
}

}  // namespace tools
