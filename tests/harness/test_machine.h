#pragma once
// An in-memory machine for unit and screen tests: the image, the area with its header, the
// system block and (optionally) blocks 2 and 3 as the dispatcher leaves them, drives mapped to
// fresh temporary directories, and a scripted keyboard.
#include <string>
#include <string_view>
#include <vector>

#include "common/area.h"

namespace testing_support {

struct TestMachineOptions {
  bool accounting_block = true;  // blocks 2 and 3 present
  int screen_width = 80;
  int video_mode = 3;
  std::string company = "ACME  ";
  char data_drive = 'B';
  char program_drive = 'C';
  std::string image_file;  // non-empty: a file-backed image there, for child processes
  std::string directory_parent = "/tmp";  // where the drives' directories are made
};

class TestMachine {
 public:
  explicit TestMachine(TestMachineOptions options = {});
  ~TestMachine();

  common::Area area() const { return common::Area::Locate(); }
  // Directory of a drive letter (A, B and C exist: A diskette, B and C fixed disks), or of the
  // diskette inserted there.
  std::string DriveDirectory(char letter) const;

  // Keys as the terminal sends them; each call is one burst.
  void Type(std::string_view bytes);
  // Keys pressed while the program works (read by its glances at the keyboard, not its waits).
  void TypeAhead(std::string_view bytes);
  static std::string F(int n);   // function key n as xterm sends it
  static std::string Up();
  static std::string Down();
  static std::string Left();
  static std::string Right();
  static std::string Home();
  static std::string End();
  static constexpr const char* kEnter = "\r";
  static constexpr const char* kEscape = "\x1b";
  static constexpr const char* kBackspace = "\x7f";

  // Screen rows as text (0-based row, as the programs count them), trailing blanks removed.
  std::string Row(int row) const;
  std::string Screen() const;  // all 25 rows, one per line
  uint8_t Attribute(int row, int column) const;  // 0-based
  uint64_t Beeps() const;

  // Sets the current queue entry (accounting block 60..62).
  void SetCurrentCommand(int flags, int command, int option);
  // A drive's type (1 diskette, 2 fixed disk) in the system block's drive table and in the
  // platform's drives alike.
  void SetDriveType(char letter, int type);
  // A fresh directory beside the drives' (a diskette that is not in any drive yet).
  std::string NewDirectory(const std::string& name);
  // The diskette (directory) now in a drive.
  void InsertDisk(char letter, const std::string& directory);

  // Writes a file on a drive.
  void WriteFile(char drive, const std::string& name, std::string_view bytes) const;
  std::string ReadFile(char drive, const std::string& name) const;
  bool FileExists(char drive, const std::string& name) const;

 private:
  std::vector<std::string> directories_;
  std::string root_;
};

}  // namespace testing_support
