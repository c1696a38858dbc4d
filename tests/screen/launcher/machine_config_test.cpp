// Reading the machine configuration: defaults, every setting, and the one-line errors.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/machine_config.h"

namespace {

using launcher::ConfigError;
using launcher::MachineConfig;
using launcher::ParseMachineConfig;

// Gives every test the same file name for messages and the same base directory. Relative paths are
// resolved against the base, so "a-drive" becomes "/base/a-drive".
MachineConfig Parse(const std::string& text) { return ParseMachineConfig(text, "m.cfg", "/base"); }

// Turns a refusal into its message and an accepted text into an empty string, so a caller that
// expects an error must check that the result is not empty.
std::string ErrorOf(const std::string& text) {
  try {
    Parse(text);
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "";
}

TEST(MachineConfig, AnEmptyFileGivesTheDefaults) {
  ::setenv("XDG_DATA_HOME", "/data", 1);
  // The default directory of drive C is worked out during the parse, so the variable has to be set
  // only around this call. Removing it straight afterwards keeps it from the other tests.
  const MachineConfig c = Parse("# nothing but a note\n\n");
  ::unsetenv("XDG_DATA_HOME");
  // Drives are indexed by letter from A, so C is entry 2. Type 2 is a fixed disk, as in the
  // explicit settings tested below.
  EXPECT_EQ(c.drives['C' - 'A'].type, 2);
  EXPECT_EQ(c.drives['C' - 'A'].directory, "/data/zal-ga/C");
  EXPECT_EQ(c.program_drive, 'C');
  EXPECT_EQ(c.program_prefix, 'Q');
  EXPECT_EQ(c.video_mode, 3);
  EXPECT_EQ(c.screen_width, 80);
  EXPECT_EQ(c.message_row, 24);
  EXPECT_EQ(c.extended_prefix, 0);
  EXPECT_EQ(c.function_key_base, 58);
  EXPECT_EQ(c.enter_label, "ENTER");
  EXPECT_EQ(c.function_key_prefix, "F");
  // A paragraph is 16 bytes, so the default must be at least 7688 paragraphs to reach 123000
  // bytes.
  EXPECT_GE(c.free_paragraphs * 16, 123000);  // room for the largest ledger index
  EXPECT_EQ(c.diagnostics_code, "");          // no built-in access code
  EXPECT_EQ(c.parallel_printer, "");
  EXPECT_EQ(c.fixed_clock, 0);
  EXPECT_FALSE(c.years_1900s_only);  // the century window
  EXPECT_EQ(c.image_path, "");
  EXPECT_EQ(c.printer_layout[0].kind, 1);
}

TEST(MachineConfig, ReadsEverySetting) {
  ::setenv("HOME", "/home/keeper", 1);
  // The text also exercises the forms the parser accepts: keys in either case, a colon after the
  // drive letter, "color" beside "colour", and blanks around keys and values.
  const MachineConfig c = Parse(
      "drive A = a-drive diskette\n"
      "Drive b: = /abs/b fixed\n"
      "drive D = ~/books\n"
      "  program drive   =  a  \n"
      "program prefix = z\n"
      "dos version = 2.11\n"
      "free memory = 6000\n"
      "video mode = 1\n"
      "normal color = 2\n"
      "heading colour = 31\n"
      "data colour = 3\n"
      "background colour = 0\n"
      "inverse colour = 9\n"
      "message row = 23\n"
      "enter key label = \"<-- \"\n"
      "function key prefix =\n"
      "extended key prefix = 255\n"
      "function key base = 100\n"
      "eight colours = yes\n"
      "delay calibration = 65535\n"
      "parallel printer = file:out/lpt1.txt\n"
      "serial printer = pipe:lpr -P office\n"
      "diagnostics access code = 47,81,06\n"
      "image = /run/x.img\n"
      "image directory = imgs\n"
      "escape wait = 400\n"
      "test clock = 1991-03-15 10:30\n"
      "two-digit years = 1978-1999\n"
      "machine flag = 1\n"
      "machine value = 7\n"
      "printer layout = 2:5 10:9\n");
  EXPECT_EQ(c.drives[0].type, 1);
  // Three kinds of path follow: a relative one is put under the base, an absolute one is kept, and
  // "~" is replaced by HOME, which is set above for that reason.
  EXPECT_EQ(c.drives[0].directory, "/base/a-drive");
  // The line number is kept with the drive because the directory is checked later, by CheckDrives,
  // whose message still has to name the line.
  EXPECT_EQ(c.drives[0].line, 1);
  EXPECT_EQ(c.drives[1].type, 2);
  EXPECT_EQ(c.drives[1].directory, "/abs/b");
  EXPECT_EQ(c.drives[2].type, 0);  // C is not there once drives are named
  EXPECT_EQ(c.drives[3].directory, "/home/keeper/books");
  EXPECT_EQ(c.program_drive, 'A');
  EXPECT_EQ(c.program_prefix, 'Z');
  EXPECT_EQ(c.dos_major, 2);
  EXPECT_EQ(c.dos_minor, 11);
  EXPECT_EQ(c.free_paragraphs, 6000);
  EXPECT_EQ(c.video_mode, 1);
  EXPECT_EQ(c.screen_width, 40);  // from the mode
  EXPECT_EQ(c.colours.normal, 2);
  EXPECT_EQ(c.colours.heading, 31);
  EXPECT_EQ(c.colours.data, 3);
  EXPECT_EQ(c.colours.background, 0);
  EXPECT_EQ(c.colours.inverse, 9);
  EXPECT_EQ(c.message_row, 23);
  // The quotes keep the trailing blank, which would otherwise be trimmed as it is for the program
  // drive above.
  EXPECT_EQ(c.enter_label, "<-- ");
  // An empty value is valid for this setting, while the error cases below show that a colour
  // refuses one.
  EXPECT_EQ(c.function_key_prefix, "");
  EXPECT_EQ(c.extended_prefix, 255);
  EXPECT_EQ(c.function_key_base, 100);
  EXPECT_TRUE(c.eight_colours);
  EXPECT_EQ(c.delay_calibration, 65535);
  // Only the path after "file:" is resolved against the base. The text after "pipe:" is a command
  // and stays as written.
  EXPECT_EQ(c.parallel_printer, "file:/base/out/lpt1.txt");
  EXPECT_EQ(c.serial_printer, "pipe:lpr -P office");
  EXPECT_EQ(c.diagnostics_code, "47,81,06");
  EXPECT_EQ(c.image_path, "/run/x.img");
  EXPECT_EQ(c.image_directory, "/base/imgs");
  EXPECT_EQ(c.escape_wait_ms, 400);
  // The clock text is read as UTC: 7743 days after 1970-01-01 is 1991-03-15, and 7743 * 86400 +
  // 37800 seconds for 10:30 gives 669033000.
  EXPECT_EQ(c.fixed_clock, 669033000);
  EXPECT_TRUE(c.years_1900s_only);
  EXPECT_EQ(c.machine_flag, 1);
  EXPECT_EQ(c.machine_value, 7);
  EXPECT_EQ(c.printer_layout[0].kind, 2);
  EXPECT_EQ(c.printer_layout[0].row, 5);
  EXPECT_EQ(c.printer_layout[1].kind, 10);
  EXPECT_EQ(c.printer_layout[1].row, 9);
  EXPECT_EQ(c.printer_layout[2].kind, 0);  // the rest is not shown
}

TEST(MachineConfig, EachMistakeIsOneLineNamingFileLineAndSetting) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  };
  // Several cases lie just past a limit: background colour 8 where 7 is the highest, message row
  // 25 where 24 is, a label of 12 characters where 11 fit. The first case shows that blank lines
  // count towards the line number.
  const std::vector<Case> cases = {
      {"\n\nvideo mode = 4\n", {"m.cfg, line 3: video mode:", "use 0, 1"}},
      {"video mode = three\n", {"line 1: video mode:", "\"three\" is not a number from 0 to 7"}},
      {"screen width = 40\n", {"line 1: screen width:", "video mode 3", "use 80"}},
      {"free memory = 70000\n", {"free memory", "1 to 65535"}},
      {"background colour = 8\n", {"background colour", "0 to 7"}},
      {"message row = 25\n", {"message row", "1 to 24"}},
      {"enter key label = TWELVE CHARS\n", {"enter key label", "longer than 11"}},
      {"function key prefix = FKEY:X\n", {"function key prefix", "longer than 5"}},
      {"eight colours = maybe\n", {"eight colours", "yes or no"}},
      {"dos version = 3.3\n", {"dos version", "3.30"}},
      {"dos version = 1.25\n", {"dos version", "2.00"}},
      {"program prefix = QQ\n", {"program prefix", "longer than 1"}},
      {"program prefix = -\n", {"program prefix", "letter or digit"}},
      {"drive 1 = /x\n", {"line 1: drive 1:", "drive letter"}},
      {"program drive = E\n", {"program drive: drive E is not configured", "drive E = DIRECTORY"}},
      {"parallel printer = /dev/lp0\n", {"parallel printer", "file:PATH", "pipe:COMMAND"}},
      {"serial printer = pipe:\n", {"serial printer", "names no command"}},
      {"diagnostics access code = 47-81-06\n", {"diagnostics access code", "NN,NN,NN"}},
      {"test clock = someday\n", {"test clock", "YYYY-MM-DD"}},
      {"two-digit years = 1900-1999\n", {"two-digit years", "1978-2077", "1978-1999"}},
      {"escape wait = 0\n", {"escape wait", "1 to 5000"}},
      {"printer layout = 1:4 1:5\n", {"printer layout", "kind 1 is laid out twice"}},
      {"printer layout = 11:4\n", {"printer layout", "KIND:ROW"}},
      {"heading colour =\n", {"heading colour: needs a value"}},
      {"= 3\n", {"line 1", "no key"}},
      {"video mode 3\n", {"line 1", "key = value"}},
      {"colour = 3\n", {"line 1: colour:", "not a setting"}},
      {"video mode = 3\nvideo mode = 3\n", {"line 2: video mode:", "first on line 1"}},
      // What the message quotes of the file cannot drive the terminal.
      {"hello\x1b[?1049h\x1b]2;x\a = 1\n", {"line 1: hello\\e[?1049h\\e]2;x\\a:", "not a setting"}},
      {"video mode = \x1b[2J\x9b\n", {"\"\\e[2J\\x9B\" is not a number"}},
  };
  for (const auto& c : cases) {
    const std::string message = ErrorOf(c.text);
    ASSERT_FALSE(message.empty()) << "accepted: " << c.text;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // Only printable ASCII may appear, even when the message quotes raw bytes of the file. The
    // unsigned type matters: bytes from 0x80 up could be negative as plain char and the number
    // printed on failure would mislead.
    for (unsigned char ch : message) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "raw byte " << int(ch) << " in: " << message;
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the file name.
    EXPECT_EQ(message.rfind("m.cfg", 0), 0u) << message;
    for (const auto& e : c.expected) EXPECT_NE(message.find(e), std::string::npos) << e << " not in: " << message;
  }
}

TEST(MachineConfig, FilesAndDrivesThatAreNotThere) {
  try {
    launcher::ReadMachineConfig("/nonexistent/zal/machine.cfg");
    FAIL() << "read a missing file";
  } catch (const ConfigError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("/nonexistent/zal/machine.cfg: cannot read"), std::string::npos) << m;
    EXPECT_NE(m.find("--config"), std::string::npos) << m;
  }
  // Parsing accepts a directory that does not exist; only CheckDrives looks at the disk. Drive C
  // is "/" because that directory exists everywhere, which leaves B as the one possible complaint.
  MachineConfig c = Parse("drive C = /\ndrive B = /nonexistent/zal-b diskette\n");
  try {
    launcher::CheckDrives(c);
    FAIL() << "a missing drive directory passed";
  } catch (const ConfigError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("m.cfg, line 2: drive B: the directory /nonexistent/zal-b does not exist"), std::string::npos) << m;
  }
  // An empty entry has type 0, a drive that is not configured, and CheckDrives passes over it.
  c.drives[1] = {};
  EXPECT_NO_THROW(launcher::CheckDrives(c));
}

TEST(MachineConfig, OnlyARegularFileOfASaneSizeIsRead) {
  // mkdtemp writes the name it chose over the X characters, so the pattern must be a writable
  // array and not a string literal.
  char pattern[] = "/tmp/zal-config-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  auto write = [](const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  };
  // The marker, the blank and the newline bring this file to three bytes over the limit, while
  // edge.cfg below is exactly kMaxConfigBytes long. Together they show that the limit itself is
  // still accepted.
  write(dir + "/large.cfg", "# " + std::string(launcher::kMaxConfigBytes, 'x') + "\n");
  write(dir + "/edge.cfg", std::string(launcher::kMaxConfigBytes - 1, '#') + "\n");
  write(dir + "/machine.cfg", "video mode = 7\n");
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so
  // a reader that just opened the path would hang the test.
  ASSERT_EQ(::mkfifo((dir + "/fifo.cfg").c_str(), 0600), 0);
  // The relative target is looked up from the link's own directory, so it finds the machine.cfg
  // written above.
  ASSERT_EQ(::symlink("machine.cfg", (dir + "/link.cfg").c_str()), 0);

  const std::vector<std::pair<std::string, std::string>> refused = {
      {"/dev/zero", "/dev/zero: is not a regular file"},
      {dir + "/fifo.cfg", "fifo.cfg: is not a regular file"},  // refused, not waited on
      {dir, ": is a directory"},
      {dir + "/large.cfg", "large.cfg: is larger than 64 KiB"},
  };
  for (const auto& [path, expected] : refused) {
    try {
      launcher::ReadMachineConfig(path);
      // ADD_FAILURE records the failure and goes on, where FAIL would leave the test, so the
      // remaining paths are still tried and the directory is still removed.
      ADD_FAILURE() << "read " << path;
    } catch (const ConfigError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(expected), std::string::npos) << m;
      EXPECT_NE(m.find("--config"), std::string::npos) << m;
    }
  }
  EXPECT_NO_THROW(launcher::ReadMachineConfig(dir + "/edge.cfg"));
  EXPECT_EQ(launcher::ReadMachineConfig(dir + "/link.cfg").video_mode, 7);  // the operator's own link
  std::filesystem::remove_all(dir);
}

TEST(MachineConfig, ALeadingByteOrderMarkIsSkipped) {
  EXPECT_EQ(Parse("\xEF\xBB\xBFvideo mode = 7\n").video_mode, 7);
  EXPECT_EQ(ErrorOf("\xEF\xBB\xBF# note\nvideo mode = 3\nvideo mode = 3\n").find("m.cfg, line 3"), 0u);
  // The literal is split because a hex escape takes in every hex digit that follows, and the "c"
  // of "colour" is one.
  const std::string m = ErrorOf("\xEF\xBB\xBF" "colour = 3\n");
  EXPECT_EQ(m.rfind("m.cfg, line 1: colour:", 0), 0u) << m;
  EXPECT_EQ(m.find('\xEF'), std::string::npos) << m;
  // Only at the very start: elsewhere it is a character of the line like any other.
  EXPECT_NE(ErrorOf("video mode = 7\n\xEF\xBB\xBFvideo mode = 7\n"), "");
}

TEST(MachineConfig, TheDefaultPathFollowsTheXdgConfigDirectory) {
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  // XDG_CONFIG_HOME takes the place of the .config directory under HOME, which is used only once
  // the variable is gone.
  EXPECT_EQ(launcher::DefaultConfigPath(), "/cfg/zal-ga/machine.cfg");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/keeper", 1);
  EXPECT_EQ(launcher::DefaultConfigPath(), "/home/keeper/.config/zal-ga/machine.cfg");
}

}  // namespace
