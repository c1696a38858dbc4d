#pragma once
// A machine in memory with drives on fresh temporary directories: C (fixed disk, the program
// drive) and A (diskette). Removed again at the end of the test.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos_name.h"
#include "platform/faults.h"
#include "platform/machine_image.h"

class TempDrives : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::AttachMachine(platform::MachineImage::InMemory());
    root_ = MakeTemp();
    c_ = root_ + "/c";
    a_ = root_ + "/a";
    std::filesystem::create_directory(c_);
    std::filesystem::create_directory(a_);
    SetDrive('C', 2, c_);
    SetDrive('A', 1, a_);
    platform::Machine().Private().program_drive = 'C';
    platform::SetDefaultDrive(0);
  }
  void TearDown() override {
    platform::SetDefaultDrive(0);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  static std::string MakeTemp() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/zal-files-XXXXXX";
    char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
    ::chmod(pattern.c_str(), 0755);  // readable by the unprivileged user of RunUnprivileged
    return pattern;
  }

  static void SetDrive(char letter, uint8_t type, const std::string& directory) {
    platform::DriveSetting& d = platform::Machine().Private().drives[letter - 'A'];
    d.type = type;
    std::memset(d.directory, 0, sizeof d.directory);
    std::strncpy(d.directory, directory.c_str(), sizeof d.directory - 1);
  }

  static void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Names in a directory, sorted, as one text ("A.TXT b.txt").
  static std::string Listing(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(directory)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
  }

  std::string root_, c_, a_;
};

// The Error number thrown by a statement, 0 when none.
#define ERROR_NUMBER(statement)               \
  [&]() -> int {                              \
    try {                                     \
      statement;                              \
    } catch (const platform::Error& e) {      \
      return e.number();                      \
    }                                         \
    return 0;                                 \
  }()
