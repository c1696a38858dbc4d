/*
 * Reads the machine configuration file into a MachineConfig, or throws a ConfigError that says
 * what is wrong and how to put it right. ReadMachineConfig loads the text and works out the
 * directory for relative paths; ParseMachineConfig splits the text into Line objects, and Apply
 * looks up each key in the settings table, has the Line check its value and calls the setter.
 * Settings that depend on one another are compared after the last line, so the order of lines in
 * the file does not matter. CheckDrives is a separate step, because parsing accepts directories
 * that do not exist.
 */
#include "launcher/machine_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

#include "common/plain_text.h"
#include "platform/clock.h"
#include "platform/private_region.h"

namespace launcher {
namespace {

using common::Lower;
using common::Trim;
using common::Upper;

// "heading   color" -> "heading colour": single blanks, lower case, both spellings.
std::string NormaliseKey(std::string_view raw) {
  std::string out;
  bool blank = false;
  for (char c : raw) {
    if (c == ' ' || c == '\t') {
      // A run of blanks just raises a flag, which becomes one space when the next character
      // arrives. Leading blanks leave the flag down because out is still empty, and trailing ones
      // are never written.
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    out.push_back(c);
  }
  out = Lower(out);
  // Works on the lower-case text, so "Color" is found too. The loop ends because "colour" does not
  // itself contain "color".
  for (size_t p; (p = out.find("color")) != std::string::npos;) out.replace(p, 5, "colour");
  return out;
}

// An unset and an empty HOME look the same to the callers, which each test for the empty string
// and choose their own fallback or error.
std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

// Follows links, so a link to a directory counts as one. A path that cannot be examined, for
// instance for lack of permission, counts as no directory.
bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One line being read: everything a message about it needs.
struct Line {
  // A reference to the caller's string, so a Line must not outlive the file name given to
  // ParseMachineConfig.
  const std::string& file;
  int number;
  std::string key;    // as normalised
  std::string value;

  [[noreturn]] void Fail(const std::string& problem, const std::string& remedy) const {
    throw ConfigError(file + ", line " + std::to_string(number) + ": " + key + ": " + problem + "; " + remedy +
                      ".");
  }

  long Integer(long low, long high) const {
    // Empty text needs its own test: strtol would return 0 and leave end at the terminator, which
    // looks like a valid zero.
    if (value.empty()) Fail("needs a value", "write a number from " + std::to_string(low) + " to " + std::to_string(high));
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(value.c_str(), &end, 10);
    // A leftover character refuses "80x", errno refuses a number too large for long, and the
    // bounds do the rest.
    if (*end != '\0' || errno != 0 || v < low || v > high)
      Fail("\"" + value + "\" is not a number from " + std::to_string(low) + " to " + std::to_string(high),
           "write a number from " + std::to_string(low) + " to " + std::to_string(high));
    return v;
  }

  bool YesNo() const {
    const std::string v = Lower(value);
    if (v == "yes" || v == "on" || v == "1" || v == "true") return true;
    if (v == "no" || v == "off" || v == "0" || v == "false") return false;
    Fail("\"" + value + "\" is neither yes nor no", "write yes or no");
  }

  std::string Text(size_t max, bool may_be_empty) const {
    if (value.empty() && !may_be_empty) Fail("needs a value", "write a text of 1 to " + std::to_string(max) + " characters");
    if (value.size() > max)
      Fail("\"" + value + "\" is longer than " + std::to_string(max) + " characters", "shorten it");
    // Since nothing but printable ASCII passes, the byte count tested above is also the number of
    // characters. An accented letter in UTF-8 is refused here.
    for (unsigned char c : value)
      if (c < 32 || c > 126) Fail("holds a character that is not plain ASCII", "use printable ASCII characters only");
    return value;
  }

  // A path: "~/" is the home directory, a relative path is taken from the file's directory.
  std::string Path(const std::string& base) const {
    if (value.empty()) Fail("needs a value", "write a directory or file path");
    std::string p = value;
    // Expands just "~" and "~/...". A form such as "~name/x" falls through to the relative branch
    // and is looked for under base as a directory called "~name".
    if (p == "~" || p.rfind("~/", 0) == 0) {
      const std::string home = HomeDirectory();
      if (home.empty()) Fail("\"~\" is used but HOME is not set", "write the full path");
      // Dropping the tilde alone keeps the slash: with HOME at /home/u, "~/ga" becomes
      // "/home/u/ga".
      p = home + p.substr(1);
    } else if (p[0] != '/') {
      p = base + "/" + p;
    }
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    // Reaching kPathLength is already too long, because the terminating zero needs a place.
    // CopyText in launcher/area_setup.cpp cuts what does not fit without a word, so the length has
    // to be refused here.
    if (p.size() >= static_cast<size_t>(platform::kPathLength))
      Fail("the path is longer than " + std::to_string(platform::kPathLength - 1) + " characters", "use a shorter path");
    return p;
  }

  // Takes "c", "C" or "C:" and gives back "C". The result is always from A to Z, which lets
  // callers subtract 'A' and index the 26 drives without a further check.
  char DriveLetter(std::string_view text) const {
    std::string t(text);
    if (t.size() == 2 && t[1] == ':') t.pop_back();
    if (t.size() != 1 || !((t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'z')))
      Fail("\"" + std::string(text) + "\" is not a drive letter", "write one letter from A to Z");
    return Upper(t[0]);
  }

  std::string Printer(const std::string& base) const {
    if (value.empty() || Lower(value) == "none") return "";
    std::string setting;
    if (value.rfind("file:", 0) == 0) {
      // A second Line that holds just the part after "file:" lets Path do its usual expansion and
      // checks, and its messages still name the right line and key.
      Line inner{file, number, key, Trim(value.substr(5))};
      setting = "file:" + inner.Path(base);
    } else if (value.rfind("pipe:", 0) == 0) {
      const std::string command = Trim(value.substr(5));
      if (command.empty()) Fail("\"pipe:\" names no command", "write pipe: followed by the command that prints");
      setting = "pipe:" + command;
    } else {
      Fail("\"" + value + "\" is not a printer device",
           "write file:PATH (appended to), pipe:COMMAND (fed through a pipe) or none");
    }
    // Path has measured the path alone. The five characters of "file:" or "pipe:" are stored as
    // well, so the whole setting is measured again.
    if (setting.size() >= static_cast<size_t>(platform::kPathLength))
      Fail("the device is longer than " + std::to_string(platform::kPathLength - 1) + " characters", "shorten it");
    return setting;
  }
};

std::string DefaultDataHome() {
  // A relative or empty XDG_DATA_HOME is passed over, as the XDG convention asks, and the home
  // directory is tried next; without HOME the data goes under /tmp.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x != nullptr && *x == '/') return x;
  const std::string home = HomeDirectory();
  return (home.empty() ? std::string("/tmp") : home + "/.local/share");
}

bool ValidAccessCode(const std::string& code) {
  // NN,NN,NN
  if (code.size() != 8) return false;
  // Positions 2 and 5 must be commas and the other six digits: "47,81,06" passes, while "4,781,06"
  // fails at position 1.
  for (int i = 0; i < 8; ++i) {
    const char c = code[i];
    if (i == 2 || i == 5) {
      if (c != ',') return false;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// The whole configuration file. It may be a link (it is the operator's own file, not a data
// file), but what it names must be a regular file of a sane size: a device or a FIFO would
// feed bytes without end, or hang the start.
std::string ReadConfigText(const std::string& path) {
  const std::string remedy = "; name the machine configuration file with --config FILE.";
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang right here, before the file
  // type can be checked. For a regular file the flag makes no difference.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int e = errno;
    if (e == EISDIR) throw ConfigError(path + ": is a directory, not a machine configuration" + remedy);
    throw ConfigError(path + ": cannot read the machine configuration (" + std::strerror(e) +
                      "); create it (see docs/machine-config.md) or name another with --config FILE.");
  }
  // Closes the descriptor on every way out below, the throws included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    throw ConfigError(path + ": cannot read the machine configuration (" + std::strerror(errno) + "); check the file.");
  if (S_ISDIR(st.st_mode)) throw ConfigError(path + ": is a directory, not a machine configuration" + remedy);
  if (!S_ISREG(st.st_mode)) throw ConfigError(path + ": is not a regular file, so not a machine configuration" + remedy);
  const std::string too_large = path + ": is larger than " + std::to_string(kMaxConfigBytes / 1024) +
                                " KiB, so not a machine configuration" + remedy;
  // Refuses a large file before a byte of it is read. The loop below tests the limit again because
  // this size is just a snapshot.
  if (st.st_size > static_cast<off_t>(kMaxConfigBytes)) throw ConfigError(too_large);
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw ConfigError(path + ": cannot read the machine configuration (" + std::strerror(errno) + "); check the file.");
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
    if (text.size() > kMaxConfigBytes) throw ConfigError(too_large);  // it grew while being read
  }
  return text;
}

// What the lines read so far have set, beyond the configuration itself: the settings that
// depend on each other are checked once every line is read.
struct Reading {
  // Refers to the MachineConfig that ParseMachineConfig is building, so a setter's change lands
  // there directly.
  MachineConfig& c;
  const std::string& base;  // the directory relative paths are taken from
  bool width_given = false;
  // Meaningful when width_given is true; it lets the later check against the video mode name the
  // line at fault.
  int width_line = 0;
};

// How a setting's value is read before it is set: a whole number in [low, high], yes or no,
// a text of at most `high` characters (empty allowed when low is 0), a path, a printer device,
// or by the setting itself (kOwn).
enum class Kind { kInteger, kYesNo, kText, kPath, kPrinter, kOwn };

struct Value {
  long number = 0;   // kInteger, kYesNo (1 yes)
  std::string text;  // kText, kPath, kPrinter
};

struct Setting {
  std::string_view key;
  Kind kind;
  long low, high;
  // A plain function pointer, so the lambdas in the table cannot capture anything: all they work
  // on has to come through the three parameters. For kOwn the Value arrives empty and the setter
  // reads the Line itself.
  void (*set)(const Line& line, const Value& value, Reading& r);
};

template <typename T>
T As(long v) {
  return static_cast<T>(v);
}

void SetProgramPrefix(const Line& line, const Value&, Reading& r) {
  const std::string v = line.Text(1, false);
  const char p = v[0];
  if (!((p >= 'A' && p <= 'Z') || (p >= 'a' && p <= 'z') || (p >= '0' && p <= '9')))
    line.Fail("\"" + v + "\" cannot begin a program file name", "write one letter or digit");
  r.c.program_prefix = Upper(p);
}

void SetDosVersion(const Line& line, const Value&, Reading& r) {
  const std::string& v = line.value;
  const size_t dot = v.find('.');
  // One or two major digits, a dot and exactly two minor digits. For "3.30" the dot is at 1 and
  // the size is 4, as required; "3.3" has size 3 and is refused, so it cannot be mistaken for
  // minor version 3.
  bool ok = dot != std::string::npos && dot >= 1 && dot <= 2 && v.size() == dot + 3;
  for (size_t i = 0; ok && i < v.size(); ++i) ok = i == dot || (v[i] >= '0' && v[i] <= '9');
  if (!ok) line.Fail("\"" + v + "\" is not a DOS version", "write it as major.minor with two minor digits, e.g. 3.30");
  r.c.dos_major = std::atoi(v.substr(0, dot).c_str());
  r.c.dos_minor = std::atoi(v.substr(dot + 1).c_str());
  if (r.c.dos_major < 2) line.Fail("the system needs DOS 2.00 or later", "write a version from 2.00 up");
}

void SetVideoMode(const Line& line, const Value& v, Reading& r) {
  // The table's range has already limited the number to 0 to 7, so this takes out 4, 5 and 6.
  if (v.number > 3 && v.number != 7)
    line.Fail(std::to_string(v.number) + " is not a text mode", "use 0, 1 (40 columns), 2, 3 (80 columns) or 7 (monochrome)");
  r.c.video_mode = As<int>(v.number);
  r.c.video_mode_line = line.number;
}

void SetScreenWidth(const Line& line, const Value& v, Reading& r) {
  // The table's range lets 60 through, for example, so the two real widths are tested here.
  // Whether the width suits the video mode has to wait, because that line may still follow.
  if (v.number != 40 && v.number != 80) line.Fail(std::to_string(v.number) + " is not a screen width", "use 40 or 80");
  r.c.screen_width = As<int>(v.number);
  r.width_given = true;
  r.width_line = line.number;
}

void SetAccessCode(const Line& line, const Value&, Reading& r) {
  if (!ValidAccessCode(line.value))
    line.Fail("\"" + line.value + "\" is not an access code", "write eight characters NN,NN,NN, e.g. 47,81,06");
  r.c.diagnostics_code = line.value;
}

void SetTestClock(const Line& line, const Value&, Reading& r) {
  const auto seconds = platform::ParseClockSetting(line.value);
  if (!seconds)
    line.Fail("\"" + line.value + "\" is not a date and time", "write YYYY-MM-DD, YYYY-MM-DD HH:MM[:SS] or seconds since 1970");
  r.c.fixed_clock = *seconds;
}

void SetYears(const Line& line, const Value&, Reading& r) {
  if (line.value == "1978-2077") {
    r.c.years_1900s_only = false;
  } else if (line.value == "1978-1999") {
    r.c.years_1900s_only = true;
  } else {
    line.Fail("\"" + line.value + "\" is not a range of years",
              "write 1978-2077 (00 to 77 are 2000 to 2077) or 1978-1999 (the years 78 to 99 only)");
  }
}

void SetPrinterLayout(const Line& line, const Value&, Reading& r) {
  // Starts from zeros, not from the default layout, so the line replaces the default as a whole:
  // "1:4 2:7" leaves the other eight items with kind 0.
  std::array<PrinterLayoutItem, 10> layout{};
  std::istringstream items(line.value);
  std::string item;
  int i = 0;
  // Indexed by the kind itself, 1 to 10, so slot 0 stays unused.
  bool kind_used[11] = {};
  while (items >> item) {
    const size_t colon = item.find(':');
    auto bad = [&] {
      line.Fail("\"" + item + "\" is not a layout item",
                "write up to ten KIND:ROW pairs separated by blanks, kinds 1 to 10, rows 0 to 24");
    };
    // The count is tested before anything is stored, so an eleventh item is refused instead of
    // being written past the array. bad() does not return, since Fail throws, and the lines below
    // rely on that.
    if (i == 10 || colon == std::string::npos || colon == 0 || colon + 1 == item.size()) bad();
    char* e1 = nullptr;
    char* e2 = nullptr;
    const std::string ks = item.substr(0, colon), rs = item.substr(colon + 1);
    const long kind = std::strtol(ks.c_str(), &e1, 10);
    const long row = std::strtol(rs.c_str(), &e2, 10);
    // The range of kind must be settled before the next line uses it as an index.
    if (*e1 != '\0' || *e2 != '\0' || kind < 1 || kind > 10 || row < 0 || row > 24) bad();
    if (kind_used[kind]) line.Fail("kind " + std::to_string(kind) + " is laid out twice", "name each kind once");
    kind_used[kind] = true;
    layout[i++] = {static_cast<uint8_t>(kind), static_cast<uint8_t>(row)};
  }
  r.c.printer_layout = layout;
}

// Every setting but "drive X" (one for each letter, below), as docs/machine-config.md lists
// them.
// clang-format off
const Setting kSettings[] = {
    {"program drive", Kind::kOwn, 0, 0, [](const Line& l, const Value&, Reading& r) {
       // Proves no more than that the value is a letter. Whether that drive is configured is
       // checked after the last line, because its "drive X" line may come later.
       r.c.program_drive = l.DriveLetter(l.value);
       r.c.program_drive_line = l.number;
     }},
    {"program prefix", Kind::kOwn, 0, 0, SetProgramPrefix},
    {"dos version", Kind::kOwn, 0, 0, SetDosVersion},
    {"free memory", Kind::kInteger, 1, 65535,
      [](const Line&, const Value& v, Reading& r) { r.c.free_paragraphs = As<uint16_t>(v.number); }},
    {"video mode", Kind::kInteger, 0, 7, SetVideoMode},
    {"screen width", Kind::kInteger, 40, 80, SetScreenWidth},
    {"normal colour", Kind::kInteger, 0, 31,
      [](const Line&, const Value& v, Reading& r) { r.c.colours.normal = As<int>(v.number); }},
    {"heading colour", Kind::kInteger, 0, 31,
      [](const Line&, const Value& v, Reading& r) { r.c.colours.heading = As<int>(v.number); }},
    {"data colour", Kind::kInteger, 0, 31,
      [](const Line&, const Value& v, Reading& r) { r.c.colours.data = As<int>(v.number); }},
    {"background colour", Kind::kInteger, 0, 7,
      [](const Line&, const Value& v, Reading& r) { r.c.colours.background = As<int>(v.number); }},
    {"inverse colour", Kind::kInteger, 0, 15,
      [](const Line&, const Value& v, Reading& r) { r.c.colours.inverse = As<int>(v.number); }},
    {"message row", Kind::kInteger, 1, 24,
      [](const Line&, const Value& v, Reading& r) { r.c.message_row = As<int>(v.number); }},
    {"enter key label", Kind::kText, 1, 11, [](const Line&, const Value& v, Reading& r) { r.c.enter_label = v.text; }},
    {"function key prefix", Kind::kText, 0, 5,
      [](const Line&, const Value& v, Reading& r) { r.c.function_key_prefix = v.text; }},
    {"extended key prefix", Kind::kInteger, 0, 255,
      [](const Line&, const Value& v, Reading& r) { r.c.extended_prefix = As<int>(v.number); }},
    {"function key base", Kind::kInteger, 0, 245,
      [](const Line&, const Value& v, Reading& r) { r.c.function_key_base = As<int>(v.number); }},
    {"eight colours", Kind::kYesNo, 0, 0,
      [](const Line&, const Value& v, Reading& r) { r.c.eight_colours = v.number != 0; }},
    {"delay calibration", Kind::kInteger, 0, 65535,
      [](const Line&, const Value& v, Reading& r) { r.c.delay_calibration = As<uint16_t>(v.number); }},
    {"parallel printer", Kind::kPrinter, 0, 0,
      [](const Line&, const Value& v, Reading& r) { r.c.parallel_printer = v.text; }},
    {"serial printer", Kind::kPrinter, 0, 0,
      [](const Line&, const Value& v, Reading& r) { r.c.serial_printer = v.text; }},
    {"printer wait", Kind::kInteger, 100, 600000,
      [](const Line&, const Value& v, Reading& r) { r.c.printer_wait_ms = As<int>(v.number); }},
    {"diagnostics access code", Kind::kOwn, 0, 0, SetAccessCode},
    {"image", Kind::kPath, 0, 0, [](const Line&, const Value& v, Reading& r) { r.c.image_path = v.text; }},
    {"image directory", Kind::kPath, 0, 0,
      [](const Line&, const Value& v, Reading& r) { r.c.image_directory = v.text; }},
    {"escape wait", Kind::kInteger, 1, 5000,
      [](const Line&, const Value& v, Reading& r) { r.c.escape_wait_ms = As<int>(v.number); }},
    {"test clock", Kind::kOwn, 0, 0, SetTestClock},
    {"two-digit years", Kind::kOwn, 0, 0, SetYears},
    {"machine flag", Kind::kInteger, 0, 255,
      [](const Line&, const Value& v, Reading& r) { r.c.machine_flag = As<uint8_t>(v.number); }},
    {"machine value", Kind::kInteger, 0, 255,
      [](const Line&, const Value& v, Reading& r) { r.c.machine_value = As<uint8_t>(v.number); }},
    {"printer layout", Kind::kOwn, 0, 0, SetPrinterLayout},
};
// clang-format on

// "drive X = DIRECTORY [diskette|fixed]".
void SetDrive(const Line& line, Reading& r) {
  // Skips the six characters of "drive ". The key was put into lower case, and DriveLetter
  // restores the capital that the index below needs.
  const char letter = line.DriveLetter(line.key.substr(6));
  std::string v = line.value;
  uint8_t type = 2;
  const size_t blank = v.find_last_of(" \t");
  if (blank != std::string::npos) {
    const std::string last = Lower(v.substr(blank + 1));
    // The last word is taken off just when it is one of the two types: "/srv/ga diskette" gives
    // type 1 and "/srv/ga", while "/srv/my files" stays whole with type 2. A directory whose own
    // name ends in such a word needs the type written after it, as in "/srv/my fixed fixed".
    if (last == "diskette" || last == "fixed") {
      type = last == "diskette" ? 1 : 2;
      v = Trim(v.substr(0, blank));
    }
  }
  Line path_line{line.file, line.number, line.key, v};
  r.c.drives[letter - 'A'] = {type, path_line.Path(r.base), line.number};
}

// One line of the file into the configuration.
void Apply(const Line& line, Reading& r) {
  if (line.key.rfind("drive ", 0) == 0) return SetDrive(line, r);
  for (const Setting& s : kSettings) {
    if (line.key != s.key) continue;
    Value v;
    switch (s.kind) {
      case Kind::kInteger: v.number = line.Integer(s.low, s.high); break;
      case Kind::kYesNo: v.number = line.YesNo() ? 1 : 0; break;
      case Kind::kText: v.text = line.Text(static_cast<size_t>(s.high), s.low == 0); break;
      case Kind::kPath: v.text = line.Path(r.base); break;
      case Kind::kPrinter: v.text = line.Printer(r.base); break;
      case Kind::kOwn: break;
    }
    // The general check for the kind has passed by now, so a setter adds only the rules that are
    // special to its setting.
    s.set(line, v, r);
    return;
  }
  line.Fail("is not a setting of the machine configuration", "see docs/machine-config.md for the settings");
}

}  // namespace

std::array<PrinterLayoutItem, 10> DefaultPrinterLayout() {
  // | item | kind | setting             | rows used                           |
  // |------|------|---------------------|-------------------------------------|
  // | 1    | 1    | printer type        | 4, 5 (its two choices)              |
  // | 2    | 2    | lines per page      | 7                                   |
  // | 3    | 3    | left margin         | 8                                   |
  // | 4    | 4    | line advance char   | 10, 11                              |
  // | 5    | 5    | top of form         | 12, 13                              |
  // | 6    | 7    | CR / LF option      | 14, 15, 16                          |
  // | 7    | 8    | baud rate           | 17                                  |
  // | 8    | 9    | convert to upper    | 18                                  |
  // | 9    | 6    | control characters  | 19                                  |
  // | 10   | 10   | ID line             | 21, 22 (a long line goes on 22)     |
  // Row 23 keeps "OK?" and the save question (rows 23 and 24).
  return {{{1, 4}, {2, 7}, {3, 8}, {4, 10}, {5, 12}, {7, 14}, {8, 17}, {9, 18}, {6, 19}, {10, 21}}};
}

std::string DefaultConfigPath() {
  // With neither variable usable the result is the relative path ./zal-ga/machine.cfg, which
  // ReadMachineConfig resolves against the current directory.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && *x == '/')
    return std::string(x) + "/zal-ga/machine.cfg";
  const std::string home = HomeDirectory();
  return (home.empty() ? std::string(".") : home + "/.config") + "/zal-ga/machine.cfg";
}

// Applies the lines one by one and then settles the settings that depend on each other. The first
// problem throws, so the caller gets a complete configuration or none at all.
MachineConfig ParseMachineConfig(std::string_view text, const std::string& file, const std::string& base_directory) {
  MachineConfig c;
  c.file = file;
  c.printer_layout = DefaultPrinterLayout();
  // Holds normalised keys, so "Heading Color" and "heading  colour" count as the same setting
  // given twice.
  std::map<std::string, int> seen;  // key -> line
  Reading reading{c, base_directory};
  int number = 0;
  size_t pos = 0;
  // An editor's UTF-8 byte-order mark is no part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its newline. Then pos lands one past the size of the text, which ends
    // the loop.
    if (end == std::string_view::npos) end = text.size();
    const std::string raw = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++number;
    if (raw.empty() || raw[0] == '#') continue;
    // The first equals sign divides the line, so a value may contain more of them, as a printer
    // command with options can.
    const size_t eq = raw.find('=');
    if (eq == std::string::npos)
      throw ConfigError(file + ", line " + std::to_string(number) + ": \"" + raw +
                        "\" is not a setting; write it as key = value (or start the line with # to keep it as a note).");
    Line line{file, number, NormaliseKey(raw.substr(0, eq)), Trim(raw.substr(eq + 1))};
    // The value was trimmed before this, so blanks inside the quotes survive. The size test keeps
    // a single quote character from serving as both the opening and the closing one.
    if (line.value.size() >= 2 && line.value.front() == '"' && line.value.back() == '"')
      line.value = line.value.substr(1, line.value.size() - 2);  // quotes keep blanks
    if (line.key.empty())
      throw ConfigError(file + ", line " + std::to_string(number) + ": the line has no key before \"=\"; write it as key = value.");
    // emplace leaves an existing entry untouched, so on a repeat it->second still holds the line
    // of the first setting.
    if (auto [it, inserted] = seen.emplace(line.key, number); !inserted)
      line.Fail("is set again (first on line " + std::to_string(it->second) + ")", "keep one of the two lines");

    Apply(line, reading);
  }

  // Settings that depend on each other.
  const int mode_width = (c.video_mode == 0 || c.video_mode == 1) ? 40 : 80;
  // Without a width line the width follows the mode, so mode 1 gives 40 columns. A width that was
  // given is never adjusted, just compared.
  if (!reading.width_given) {
    c.screen_width = mode_width;
  } else if (c.screen_width != mode_width) {
    throw ConfigError(file + ", line " + std::to_string(reading.width_line) + ": screen width: " +
                      std::to_string(c.screen_width) + " columns do not go with video mode " +
                      std::to_string(c.video_mode) + "; use " + std::to_string(mode_width) +
                      " or leave the line out.");
  }
  const bool any_drive = std::any_of(c.drives.begin(), c.drives.end(), [](const DriveConfig& d) { return d.type != 0; });
  if (!any_drive) c.drives['C' - 'A'] = {2, DefaultDataHome() + "/zal-ga/C", 0};
  if (c.drives[c.program_drive - 'A'].type == 0) {
    const std::string where = c.program_drive_line > 0 ? ", line " + std::to_string(c.program_drive_line) : "";
    throw ConfigError(file + where + ": program drive: drive " + std::string(1, c.program_drive) +
                      " is not configured; add a line \"drive " + std::string(1, c.program_drive) +
                      " = DIRECTORY\" or name a configured drive.");
  }
  return c;
}

MachineConfig ReadMachineConfig(const std::string& path) {
  const std::string text = ReadConfigText(path);
  const size_t slash = path.find_last_of('/');
  // "machine.cfg" gives ".", "/machine.cfg" gives "/", and "/etc/ga/machine.cfg" gives "/etc/ga".
  std::string base = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  if (!base.empty() && base[0] != '/') {
    // Called with a null buffer, getcwd allocates the result, hence the free. From /home/u,
    // "cfg/machine.cfg" gives /home/u/cfg; if the call fails, base stays relative.
    if (char* cwd = ::getcwd(nullptr, 0)) {
      base = std::string(cwd) + (base == "." ? "" : "/" + base);
      std::free(cwd);
    }
  }
  return ParseMachineConfig(text, path, base);
}

void CheckDrives(const MachineConfig& config) {
  for (int i = 0; i < 26; ++i) {
    const DriveConfig& d = config.drives[i];
    if (d.type == 0) continue;
    if (IsDirectory(d.directory)) continue;
    const std::string letter(1, static_cast<char>('A' + i));
    // A drive read from the file has a line number of at least 1, so 0 means the default drive C,
    // and the message suggests adding a line instead of correcting one.
    if (d.line == 0)
      throw ConfigError(config.file + ": drive " + letter + ": the directory " + d.directory +
                        " does not exist; create it or add a line \"drive " + letter + " = DIRECTORY\".");
    throw ConfigError(config.file + ", line " + std::to_string(d.line) + ": drive " + letter + ": the directory " +
                      d.directory + " does not exist; create it or correct the line.");
  }
}

}  // namespace launcher
