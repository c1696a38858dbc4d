#include "platform/dos_name.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/error.h"
#include "platform/machine_image.h"

namespace platform {
namespace {

// Zero means that no drive has been set; DefaultDrive then falls back on the machine's program
// drive.
char g_default_drive = 0;

// Changes ASCII letters only, whatever the locale; bytes above 127 pass unchanged.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The characters DOS allows in a name besides letters and digits.
bool IsNameCharacter(char c) {
  if (IsLetter(c) || (c >= '0' && c <= '9')) return true;
  // strchr also finds the zero that ends its string, so without the first test a zero byte in a
  // name would be accepted.
  return c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

// Expects the base in capitals, as Part returns it. The extension is not looked at, so "PRN.TXT"
// counts as the device too.
bool IsDeviceName(const std::string& base) {
  static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                         "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
  for (const char* d : kDevices)
    if (base == d) return true;
  return false;
}

// One part (name or extension), upper-cased and checked; nullopt when it is not valid.
std::optional<std::string> Part(std::string_view text, size_t width, bool wildcards) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (wildcards && c == '*') {
      if (i + 1 != text.size()) return std::nullopt;  // "*" ends its part
      // Both sizes are unsigned: without this check an overlong part such as "ABCDEFGHIJ*" would
      // make the subtraction below wrap round to a huge count.
      if (out.size() > width) return std::nullopt;
      out.append(width - out.size(), '?');
      return out;
    }
    if (!(IsNameCharacter(c) || (wildcards && c == '?'))) return std::nullopt;
    out += Upper(c);
  }
  if (out.size() > width) return std::nullopt;
  return out;
}

// Splits "NAME.EXT" (no drive); nullopt when it is not a valid DOS name.
std::optional<DosName> SplitFileName(std::string_view text, bool wildcards) {
  size_t dot = text.find('.');
  // Without a full stop `dot` is npos, and substr then takes the whole text as the base.
  std::string_view base = text.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  if (ext.find('.') != std::string_view::npos) return std::nullopt;
  auto b = Part(base, 8, wildcards);
  auto e = Part(ext, 3, wildcards);
  // An empty extension is valid, so "NAME." and "NAME" are the same name; an empty base is not,
  // which refuses ".EXE".
  if (!b || !e || b->empty()) return std::nullopt;
  DosName name;
  name.base = std::move(*b);
  name.extension = std::move(*e);
  return name;
}

std::string Join(const std::string& directory, const std::string& file) {
  if (!directory.empty() && directory.back() == '/') return directory + file;
  return directory + "/" + file;
}

}  // namespace

namespace {

// The drive's directory as the drive table has it; 76 for a drive that is not in it.
std::string ConfiguredDirectory(char drive) {
  std::string dir = DriveDirectory(drive);
  if (DriveTypeOf(drive) == DriveType::kAbsent || dir.empty())
    throw Error(kPathNotFound, std::string("drive ") + drive + ": is not in the machine configuration");
  return dir;
}

// CheckedDirectory; `st` gets what stat says of the directory.
std::string CheckDirectory(char drive, struct stat& st) {
  const DriveType type = DriveTypeOf(drive);
  std::string dir = ConfiguredDirectory(drive);
  st = {};
  bool missing = false;
  if (::stat(dir.c_str(), &st) != 0) {
    int e = errno;
    if (e != ENOENT && e != ENOTDIR) ThrowErrno(e, "cannot reach the directory " + dir + " of drive " + drive + ":");
    missing = true;
  } else {
    missing = !S_ISDIR(st.st_mode);
  }
  if (missing) {
    std::string what = std::string("directory ") + dir + " of drive " + drive + ":";
    if (type == DriveType::kDiskette) throw Error(kDiskNotReady, what + " is missing (no diskette in the drive)");
    throw Error(kPathNotFound, what + " is missing");
  }
  return dir;
}

}  // namespace

std::string CheckedDirectory(char drive) {
  struct stat st {};
  return CheckDirectory(drive, st);
}

namespace {

// False for a directory entry that is some DOS name spelt with small letters. Entries that
// are no DOS name at all (the lock and temporary files of the platform, ".", "..") never
// answer a lookup, so they do not count.
bool InCapitals(const char* name) {
  // The costlier name check runs only when a small letter was found: "G-ACME.J2" passes at once,
  // "g-acme.j2" is a DOS name and gives false.
  bool small = false;
  for (const char* c = name; *c != '\0' && !small; ++c) small = *c >= 'a' && *c <= 'z';
  return !small || !SplitFileName(name, false);
}

// The drive's note in the machine's private part, or null without a machine or for a character
// that is no letter, which would index outside the table.
ListingSetting* ListingOf(char drive) {
  if (!HaveMachine() || !IsLetter(drive)) return nullptr;
  return &Machine().Private().listings[Upper(drive) - 'A'];
}

// Device and inode show that the drive still leads to the directory that was read; both times must
// agree to the nanosecond to show that its entries have not changed since.
bool SameDirectory(const ListingSetting& l, const struct stat& st) {
  return l.device == st.st_dev && l.inode == st.st_ino && l.modified_sec == st.st_mtim.tv_sec &&
         l.modified_nsec == st.st_mtim.tv_nsec && l.changed_sec == st.st_ctim.tv_sec &&
         l.changed_nsec == st.st_ctim.tv_nsec;
}

void NoteIdentity(ListingSetting& l, const struct stat& st) {
  l.device = st.st_dev;
  l.inode = st.st_ino;
  l.modified_sec = st.st_mtim.tv_sec;
  l.modified_nsec = st.st_mtim.tv_nsec;
  l.changed_sec = st.st_ctim.tv_sec;
  l.changed_nsec = st.st_ctim.tv_nsec;
}

// What this program run itself read of each drive's directory, by drive letter. It is trusted
// while the directory's identity and times are the ones it was read with, also when those
// times lie in the clock tick of the read: the programs never run at the same time, and the
// changes a program makes itself add only names in capitals (the file layer creates the
// upper-case name) or names that are no DOS name (its temporary and lock files), so they leave
// a listing of capitals true. Its times move with such a change all the same, and the next
// absent name reads the directory again. The image's listing (NoteListing) is the one a later
// program may trust.
ListingSetting g_run_listings[26];

ListingSetting* RunListingOf(char drive) { return IsLetter(drive) ? &g_run_listings[Upper(drive) - 'A'] : nullptr; }

// Notes what a read of the directory found. Its times are trusted only when they lie before
// the clock tick the read began in: a change made later, even within that tick, then moves
// them on, so equal times later mean an unchanged directory.
void NoteListing(char drive, const struct stat& st, const timespec& began, bool capitals_only) {
  ListingSetting* l = ListingOf(drive);
  if (l == nullptr) return;
  l->capitals_only = 0;
  const auto before = [&](const timespec& t) {
    return t.tv_sec < began.tv_sec || (t.tv_sec == began.tv_sec && t.tv_nsec < began.tv_nsec);
  };
  if (!capitals_only || !before(st.st_mtim) || !before(st.st_ctim)) return;
  NoteIdentity(*l, st);
  l->capitals_only = 1;
}

void NoteRunListing(char drive, const struct stat& st, bool capitals_only) {
  ListingSetting* l = RunListingOf(drive);
  if (l == nullptr) return;
  l->capitals_only = 0;
  if (!capitals_only) return;
  NoteIdentity(*l, st);
  l->capitals_only = 1;
}

bool ListingHasNoOtherSpelling(const ListingSetting* l, const struct stat& directory) {
  return l != nullptr && l->capitals_only != 0 && SameDirectory(*l, directory);
}

// Closes the directory on every way out, also when an exception passes through a reading loop.
struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

std::unique_ptr<DIR, DirCloser> OpenDirectory(const std::string& dir) {
  std::unique_ptr<DIR, DirCloser> d(::opendir(dir.c_str()));
  if (!d) ThrowErrno(errno, "cannot read the directory " + dir);
  return d;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

}  // namespace

DriveType DriveTypeOf(char letter) {
  if (!IsLetter(letter) || !HaveMachine()) return DriveType::kAbsent;
  uint8_t t = Machine().Private().drives[Upper(letter) - 'A'].type;
  if (t == 1) return DriveType::kDiskette;
  if (t == 2) return DriveType::kFixedDisk;
  return DriveType::kAbsent;
}

std::string DriveDirectory(char letter) {
  if (DriveTypeOf(letter) == DriveType::kAbsent) return {};
  const DriveSetting& d = Machine().Private().drives[Upper(letter) - 'A'];
  // A directory that fills the whole field has no closing zero; strnlen stops at the field's end.
  return std::string(d.directory, strnlen(d.directory, sizeof d.directory));
}

void MountDirectory(char letter, const std::string& directory) {
  if (!IsLetter(letter)) throw Error(kIllegalFunctionCall, "drive letter " + std::string(1, letter));
  if (!HaveMachine()) AttachMachine(MachineImage::InMemory());
  PrivateRegion& p = Machine().Private();
  DriveSetting& d = p.drives[Upper(letter) - 'A'];
  if (directory.size() + 1 > sizeof d.directory) throw Error(kPathNotFound, directory + ": the path is too long");
  d.type = static_cast<uint8_t>(DriveType::kFixedDisk);
  std::snprintf(d.directory, sizeof d.directory, "%s", directory.c_str());
  p.program_drive = static_cast<uint8_t>(Upper(letter));
}

// A character that is no letter clears the setting, so the program drive applies again.
void SetDefaultDrive(char letter) { g_default_drive = IsLetter(letter) ? Upper(letter) : 0; }

char DefaultDrive() {
  if (g_default_drive != 0) return g_default_drive;
  if (HaveMachine() && IsLetter(static_cast<char>(Machine().Private().program_drive)))
    return Upper(static_cast<char>(Machine().Private().program_drive));
  return 0;
}

// Compares capitals, so it relies on the name coming from ParseDosName.
bool IsProgramFile(const DosName& name) {
  if (name.extension != "EXE" || !HaveMachine()) return false;
  const char program_drive = static_cast<char>(Machine().Private().program_drive);
  return IsLetter(program_drive) && Upper(program_drive) == name.drive;
}

std::string DosName::FileName() const { return extension.empty() ? base : base + "." + extension; }

DosName ParseDosName(std::string_view text, bool allow_wildcards) {
  char drive = 0;
  std::string_view rest = text;
  if (text.size() >= 2 && text[1] == ':') {
    if (!IsLetter(text[0])) throw Error(kBadFileName, "bad drive in file name \"" + std::string(text) + "\"");
    drive = Upper(text[0]);
    rest = text.substr(2);
  }
  auto name = SplitFileName(rest, allow_wildcards);
  // Device names are refused only for a plain name; a pattern merely selects among directory
  // entries.
  if (!name || (!allow_wildcards && IsDeviceName(name->base)))
    throw Error(kBadFileName, "\"" + std::string(text) + "\" is not a DOS file name");
  // The default drive is asked for only after the name was checked, so a bad name gives 64 even
  // when no drive is set.
  if (drive == 0) drive = DefaultDrive();
  if (drive == 0)
    throw Error(kPathNotFound, "\"" + std::string(text) + "\" names no drive and no default drive is set");
  name->drive = drive;
  return *name;
}

bool MatchesDosPattern(const DosName& pattern, std::string_view file_name) {
  auto name = SplitFileName(file_name, false);
  if (!name) return false;
  auto match = [](const std::string& p, const std::string& n, size_t width) {
    for (size_t i = 0; i < width; ++i) {
      char pc = i < p.size() ? p[i] : ' ';
      char nc = i < n.size() ? n[i] : ' ';
      if (pc != '?' && pc != nc) return false;
    }
    return true;
  };
  return match(pattern.base, name->base, 8) && match(pattern.extension, name->extension, 3);
}

ResolvedName ResolveDosName(std::string_view text) {
  ResolvedName r;
  r.name = ParseDosName(text);
  r.directory = ConfiguredDirectory(r.name.drive);
  std::string file = r.name.FileName();
  r.path = Join(r.directory, file);
  struct stat st {};
  // The usual case: the upper-case name itself, which also shows the directory is there.
  if (::lstat(r.path.c_str(), &st) == 0) {
    r.exists = true;
    r.mode = st.st_mode;
    return r;
  }
  struct stat directory {};
  CheckDirectory(r.name.drive, directory);
  // A directory of names in capitals only, unchanged since it was read, has no other
  // spelling of the name either.
  r.run_listing = ListingHasNoOtherSpelling(RunListingOf(r.name.drive), directory);
  if (r.run_listing || ListingHasNoOtherSpelling(ListingOf(r.name.drive), directory)) return r;
  timespec began{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &began);
  auto dir = OpenDirectory(r.directory);
  const bool looked = ::fstat(::dirfd(dir.get()), &directory) == 0;
  std::string best;
  bool capitals_only = true;
  while (dirent* e = ::readdir(dir.get())) {
    capitals_only = capitals_only && InCapitals(e->d_name);
    if (EqualsIgnoringCase(e->d_name, file) && (best.empty() || std::strcmp(e->d_name, best.c_str()) < 0))
      best = e->d_name;
  }
  if (looked) {
    NoteListing(r.name.drive, directory, began, capitals_only);
    NoteRunListing(r.name.drive, directory, capitals_only);
  }
  if (!best.empty()) {
    r.path = Join(r.directory, best);
    r.exists = true;
  }
  r.run_listing = looked && capitals_only && !r.exists;
  return r;
}

void KeepRunListing(const ResolvedName& before) {
  ListingSetting* l = RunListingOf(before.name.drive);
  if (!before.run_listing || l == nullptr) return;
  struct stat directory {};
  if (::stat(before.directory.c_str(), &directory) == 0 && S_ISDIR(directory.st_mode))
    NoteRunListing(before.name.drive, directory, true);
  else
    l->capitals_only = 0;
}

void ForgetRunListings() {
  for (ListingSetting& l : g_run_listings) l.capitals_only = 0;
}

std::vector<std::string> FindDosFiles(std::string_view pattern_text) {
  DosName pattern = ParseDosName(pattern_text, true);
  std::string directory = CheckedDirectory(pattern.drive);
  std::vector<std::string> paths;
  auto dir = OpenDirectory(directory);
  while (dirent* e = ::readdir(dir.get())) {
    if (!MatchesDosPattern(pattern, e->d_name)) continue;
    std::string path = Join(directory, e->d_name);
    struct stat st {};
    // stat follows links, so a link to a directory is skipped as well; an entry that stat cannot
    // reach stays in the list.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;  // DOS skips directories
    paths.push_back(std::move(path));
  }
  // readdir promises no order; sorting makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace platform
