#pragma once
// DOS file names on Linux directories. The machine configuration maps drive letters to
// directories; "C:G-ACME.J2" is the file G-ACME.J2 in the directory of drive C. Names are
// matched without regard to case, as DOS does: an existing "g-acme.j2" is that file. A file
// the system creates gets the upper-case name, as DOS would store it.
//
// A name is 1 to 8 characters, optionally a full stop and 0 to 3 more, after an optional drive
// letter and colon. Anything else is error 64 (bad file name): longer parts (DOS would cut them
// silently, so two names could meet in one file), a second full stop, "..", "/" or "\" (the
// drives have no subdirectories), blanks, control characters, the characters DOS forbids, and
// the device names (CON, PRN, AUX, NUL, COMn, LPTn, CLOCK$) — the printers are reached through
// the printer layer, never as a file on a disk. So a name can never leave its drive's directory.
//
// Drive errors, as the runtime reports them through DOS's handle calls:
//   letter not in the drive table               → 76 path not found
//   diskette drive whose directory is missing   → 71 disk not ready (no diskette in the drive)
//   fixed disk whose directory is missing       → 76 path not found
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class DriveType : uint8_t { kAbsent = 0, kDiskette = 1, kFixedDisk = 2 };

// From the drive table of the attached machine; either case of letter. kAbsent for anything
// that is not a letter or when no machine is attached.
DriveType DriveTypeOf(char letter);
// The drive's directory as configured ("" when absent).
std::string DriveDirectory(char letter);

// The drive's directory, checked to be there: 76 for a letter not in the drive table or a
// fixed disk whose directory is missing, 71 for a diskette drive whose directory is missing.
std::string CheckedDirectory(char drive);

// For a process outside any session (the company tool): makes drive `letter` the fixed disk
// whose directory is `directory` (an absolute path, which must exist) and the program drive,
// on a machine of this process's own when none is attached. Throws kPathNotFound when the
// path does not fit the drive table.
void MountDirectory(char letter, const std::string& directory);

// The drive of a name without a letter. Until set it is the program drive of the machine.
void SetDefaultDrive(char letter);
char DefaultDrive();

struct DosName {
  char drive = 0;           // upper-case letter
  std::string base;         // upper case, 1-8 characters (may hold ? in a pattern)
  std::string extension;    // upper case, 0-3 characters
  // "G-ACME.J2": the name without the drive, as faults and messages name files.
  std::string FileName() const;
};

// Splits and checks a name; throws Error 64. With `allow_wildcards`, "*" and "?" are accepted
// and "*" is expanded to "?" up to the end of its part, as DOS does ("G-AC*" = "G-AC????.").
DosName ParseDosName(std::string_view text, bool allow_wildcards = false);

// True when `file_name` (a directory entry) is a valid DOS name matched by the pattern under
// DOS rules: each "?" matches one character or the end of the part. Note that DOS gives a
// pattern without a full stop an empty extension: "G-ACME*" matches only names without one;
// "G-ACME*.*" matches every file of the company.
bool MatchesDosPattern(const DosName& pattern, std::string_view file_name);

// A program file: a ".EXE" on the program drive. These are links to the built programs by
// design (tools/link-programs.sh), so the file layer may read them through a link; no data
// file is ever a link.
bool IsProgramFile(const DosName& name);

struct ResolvedName {
  DosName name;
  std::string directory;  // the drive's directory
  std::string path;       // directory/file: the existing spelling, else the upper-case name
  bool exists = false;    // a directory entry of that name exists (of any kind)
  unsigned mode = 0;      // when it exists: what lstat said of its kind (st_mode), 0 if unknown
  bool run_listing = false;  // absent by this program run's own listing of the directory, which
                             // holds names in capitals only (KeepRunListing)
};

// Resolves a name to its path; throws Error 64, 71 or 76 as described above (or the mapped
// errno when the directory cannot be read).
ResolvedName ResolveDosName(std::string_view text);

// After a change of the program's own that leaves the directory's names as they were (a
// probe's file of a name in capitals, made and deleted), this run's listing, which
// `before.run_listing` says held, stays trusted with the directory's times taken anew.
void KeepRunListing(const ResolvedName& before);

// Forgets what this program run has read of the drives' directories (what the image
// remembers for the later programs stays). Attaching a machine does it: a run's memory of the
// directories begins with its machine.
void ForgetRunListings();

// The paths of the existing files matched by a pattern (ParseDosName with wildcards), sorted.
std::vector<std::string> FindDosFiles(std::string_view pattern);

}  // namespace platform
