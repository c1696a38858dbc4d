/*
 * Builds the simulated machine that a test runs programs against, and gives the test hands and
 * eyes on it: keys to type, screen rows to read, files and disks to change. Nearly all state sits
 * in the single machine that platform::Machine() returns. The object itself keeps just directory
 * paths, so its methods work through that machine and need it attached. The constructor attaches
 * it, maps the drives, writes the memory area in dependency order and loads the screen settings
 * last; the destructor detaches it and deletes the directories.
 */
#include "tests/harness/test_machine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/screen.h"
#include "platform/console.h"
#include "platform/machine_image.h"

namespace testing_support {

namespace fs = std::filesystem;

TestMachine::TestMachine(TestMachineOptions o) {
  platform::AttachMachine(o.image_file.empty() ? platform::MachineImage::InMemory()
                                               : platform::MachineImage::Create(o.image_file));
  auto& m = platform::Machine();
  platform::UseTerminal(false);
  platform::DropScriptInput();

  // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string,
  // and root_ can be taken from it only after the call.
  std::string pattern = o.directory_parent + "/zal-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + o.directory_parent);
  root_ = pattern;
  auto& p = m.Private();
  for (char letter : {'A', 'B', 'C'}) {
    std::string dir = root_ + "/" + letter;
    fs::create_directories(dir);
    directories_.push_back(dir);
    auto& d = p.drives[letter - 'A'];
    d.type = letter == 'A' ? 1 : 2;
    // The field has a fixed size: a longer path would be cut to fit, still ending in a zero byte.
    std::snprintf(d.directory, sizeof d.directory, "%s", dir.c_str());
  }
  p.program_drive = static_cast<uint8_t>(o.program_drive);
  p.program_prefix = 'Q';
  p.escape_wait_ms = 10;

  // The area, as the launcher lays it out.
  using namespace common;
  // Offset word first, then segment word, forming a far pointer to the area. It has to be in place
  // before Area::Locate() is called below.
  m.PokeWord(platform::kInterApplicationArea, 0);
  m.PokeWord(platform::kInterApplicationArea + 2, kAreaSegment);
  Area a = Area::Locate();
  // These three bytes are the signature; a program that finds it spoiled ends at once.
  a.SetByte(0, 'Z');
  a.SetByte(1, 'A');
  a.SetByte(2, 'L');
  a.SetWord(header::kServiceOffset, kAreaServiceTable);
  a.SetWord(header::kBlockTableOffset, kAreaBlockTable);
  a.SetWord(header::kFreeParagraphs, 20000);
  a.SetWord(header::kDelayCount, 100);
  a.SetByte(header::kFunctionKeyPrefixLength, 0);
  a.SetByte(kAreaBlockTable, 1);
  // The block's place is counted back from its end, so a larger kSize moves its start down and
  // leaves the end where it is.
  const uint16_t sys = kAreaFirstBlockEnd - sysblock::kSize;
  a.SetWord(kAreaBlockTable - 2, sys);
  a.SetByte(sys + sysblock::kHandOverValue, sysblock::kSize);  // as the launcher: the block size in bytes
  a.SetByte(sys + sysblock::kProgramDrive, static_cast<uint8_t>(o.program_drive));
  const uint8_t colours[5] = {7, 15, 14, 1, 7};
  for (int i = 0; i < 5; ++i) a.SetByte(sys + sysblock::kNormalColour + i, colours[i]);
  a.SetByte(sys + sysblock::kScreenWidth, static_cast<uint8_t>(o.screen_width));
  a.SetByte(sys + sysblock::kVideoMode, static_cast<uint8_t>(o.video_mode));
  a.SetByte(sys + sysblock::kProgramPrefix, 'Q');
  a.SetByte(sys + sysblock::kDosMajor, 3);
  a.SetByte(sys + sysblock::kDosMinor, 30);
  // Must agree with the drive types given to the platform above: 1 for A, 2 for B and C.
  a.SetByte(sys + sysblock::kDriveTable + 0, 1);
  a.SetByte(sys + sysblock::kDriveTable + 1, 2);
  a.SetByte(sys + sysblock::kDriveTable + 2, 2);
  a.SetByte(sys + sysblock::kMessageRow, 24);
  a.SetByte(sys + sysblock::kExtendedPrefix, 0);
  a.SetByte(sys + sysblock::kFunctionKeyBase, 58);
  a.SetByte(sys + sysblock::kEnterLabelLength, 5);
  a.SetText(sys + sysblock::kEnterLabel, "Enter", 5);
  // The mode byte in the system block is just data for programs; this call sets the mode in the
  // platform itself.
  platform::SetVideoMode(o.video_mode);

  if (o.accounting_block) {
    a.PushBlock(10);
    a.PushBlock(acct::kSize);
    a.SetSys(sysblock::kSystemStarted, 1);
    // Both fills run before the named fields are set, so a field inside 22 to 245 keeps its own
    // value. The zeros cover the current command and the queue, which therefore start empty.
    for (int i = 22; i <= 105; ++i) a.SetAcct(i, 0);
    for (int i = 106; i <= 245; ++i) a.SetAcct(i, 'X');
    a.SetAcctText(acct::kCompany, o.company, 6);
    a.SetAcctText(acct::kAsOfDate, "MM/DD/YY", 8);
    a.SetAcctText(acct::kTodayDate, "MM/DD/YY", 8);
    a.SetAcct(acct::kScreenWidth, static_cast<uint8_t>(o.screen_width));
    a.SetAcct(acct::kSystemMarker, 1);
    a.SetAcct(acct::kVideoMode, static_cast<uint8_t>(o.video_mode));
    a.SetAcct(acct::kProgramDrive, static_cast<uint8_t>(o.program_drive));
    a.SetAcct(acct::kDataDrive, static_cast<uint8_t>(o.data_drive));
    a.SetAcctWord(acct::kCapacity, 1000);
  }
  common::LoadScreenSettings();
}

TestMachine::~TestMachine() {
  platform::DetachMachine();
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// Reads the machine's drive entry and not directories_, so after InsertDisk it gives the new
// disk's path. The letter is turned into an index without a check: 'B' is 1.
std::string TestMachine::DriveDirectory(char letter) const {
  return platform::Machine().Private().drives[letter - 'A'].directory;
}

void TestMachine::Type(std::string_view bytes) { platform::ScriptInput(bytes); }
void TestMachine::TypeAhead(std::string_view bytes) { platform::ScriptTypeAhead(bytes); }

// n runs from 1 to 10, and 0 gives an empty string. The codes skip 16, so F5 is 15 and F6 is 17.
std::string TestMachine::F(int n) {
  static const char* keys[] = {"",         "\x1bOP",     "\x1bOQ",     "\x1bOR",     "\x1bOS",    "\x1b[15~",
                               "\x1b[17~", "\x1b[18~",   "\x1b[19~",   "\x1b[20~",   "\x1b[21~"};
  return keys[n];
}
std::string TestMachine::Up() { return "\x1b[A"; }
std::string TestMachine::Down() { return "\x1b[B"; }
std::string TestMachine::Right() { return "\x1b[C"; }
std::string TestMachine::Left() { return "\x1b[D"; }
std::string TestMachine::Home() { return "\x1b[H"; }
std::string TestMachine::End() { return "\x1b[F"; }

std::string TestMachine::Row(int row) const {
  // The platform counts rows from 1, so row 0 here is its row 1.
  std::string s = platform::ScreenRow(row + 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string TestMachine::Screen() const {
  std::string s;
  for (int r = 0; r < 25; ++r) s += Row(r) + "\n";
  return s;
}

uint8_t TestMachine::Attribute(int row, int column) const { return platform::ScreenAttribute(row + 1, column + 1); }

uint64_t TestMachine::Beeps() const { return platform::Machine().Private().beeps; }

void TestMachine::SetDriveType(char letter, int type) {
  platform::Machine().Private().drives[letter - 'A'].type = static_cast<uint8_t>(type);
  common::Area a = area();
  a.SetSys(common::sysblock::kDriveTable + (letter - 'A'), static_cast<uint8_t>(type));
}

// An existing name is no error: the same directory comes back with its files still in it. It lies
// under root_ and goes away with the machine.
std::string TestMachine::NewDirectory(const std::string& name) {
  const std::string dir = root_ + "/" + name;
  fs::create_directories(dir);
  return dir;
}

// Changes just the path of the drive. The files of the disk taken out stay in their directory, and
// passing that path again puts it back.
void TestMachine::InsertDisk(char letter, const std::string& directory) {
  auto& d = platform::Machine().Private().drives[letter - 'A'];
  std::snprintf(d.directory, sizeof d.directory, "%s", directory.c_str());
}

void TestMachine::SetCurrentCommand(int flags, int command, int option) {
  common::Area a = area();
  a.SetAcct(common::acct::kCurrentCommand, static_cast<uint8_t>(flags));
  a.SetAcct(common::acct::kCurrentCommand + 1, static_cast<uint8_t>(command));
  a.SetAcct(common::acct::kCurrentCommand + 2, static_cast<uint8_t>(option));
}

void TestMachine::WriteFile(char drive, const std::string& name, std::string_view bytes) const {
  std::ofstream out(DriveDirectory(drive) + "/" + name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as an empty string; FileExists tells the two apart.
std::string TestMachine::ReadFile(char drive, const std::string& name) const {
  std::ifstream in(DriveDirectory(drive) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TestMachine::FileExists(char drive, const std::string& name) const {
  return fs::exists(DriveDirectory(drive) + "/" + name);
}

}  // namespace testing_support
