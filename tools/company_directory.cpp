/*
 * Mounts a directory as the tool's drive and turns DOS names on that drive back into the path the
 * user typed. UseCompanyDirectory has to succeed first: until it has stored the directory,
 * ShownName returns names unchanged.
 */
#include "tools/company_directory.h"

#include <filesystem>
#include <stdexcept>

#include "platform/dos_name.h"
#include "platform/error.h"

namespace tools {
namespace {
std::string g_directory;  // as the user gave it
}

std::string ShownName(const std::string& dos_name) {
  if (dos_name.size() < 2 || dos_name[0] != kToolDrive || dos_name[1] != ':' || g_directory.empty()) return dos_name;
  const bool slash = g_directory.back() == '/';
  return g_directory + (slash ? "" : "/") + dos_name.substr(2);
}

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
  // Stored only after the mount has worked, so a failed call leaves ShownName as it was.
  g_directory = directory;
  return common::Company{kToolDrive, code};
}

}  // namespace tools
