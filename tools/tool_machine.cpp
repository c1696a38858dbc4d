/*
 * Maps a host directory onto one emulated drive, then points the program frame at it; a later call
 * keeps the attached machine and only redirects both.
 */
#include "tools/tool_machine.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "common/frame.h"
#include "platform/dos_name.h"
#include "platform/machine_image.h"

namespace tools {

void UseCompanyDirectory(const std::string& directory, const std::string& company) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path = fs::canonical(directory, ec);
  if (ec || !fs::is_directory(path)) throw std::runtime_error(directory + ": no such directory");
  if (!platform::HaveMachine()) platform::AttachMachine(platform::MachineImage::InMemory());
  // Drives are indexed from A, so 'D' - 'A' picks entry 3.
  auto& d = platform::Machine().Private().drives[kToolDrive - 'A'];
  const std::string p = path.string();
  // The extra byte is for the terminating NUL; without this check snprintf would silently cut the
  // path. Throwing here leaves drive and frame unchanged.
  if (p.size() + 1 > sizeof d.directory) throw std::runtime_error(directory + ": the path is too long");
  d.type = 2;
  std::snprintf(d.directory, sizeof d.directory, "%s", p.c_str());
  platform::Machine().Private().program_drive = kToolDrive;
  common::FrameState& f = common::Frame();
  f.DataDrive = std::string(1, kToolDrive) + ":";
  f.ProgramPrefix = std::string(1, kToolDrive) + ":Q";
  f.Company = company;
}

}  // namespace tools
