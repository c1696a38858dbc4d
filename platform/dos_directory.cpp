#include "platform/dos_directory.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_files.h"
#include "platform/dos_name.h"
#include "platform/error.h"
#include "platform/faults.h"
#include "platform/file_replacement.h"
#include "platform/operation_log.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// With no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string comes back.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

void DeletePath(const std::string& path, const std::string& file_name) {
  if (IsPathOpen(path)) throw Error(kFileAlreadyOpen, path + " is open");
  CheckFault(kFaultDelete, file_name);
  if (::unlink(path.c_str()) != 0) ThrowErrno(errno, "cannot delete " + path);
  NoteDelete(path);
}

}  // namespace

bool FileExists(std::string_view dos_name) {
  ResolvedName r = ResolveDosName(dos_name);
  if (!r.exists) return false;
  // A link on a data drive is there (and refused with 75 when opened); a program file's
  // link counts by what it names.
  const bool program = IsProgramFile(r.name);
  if (!program && r.mode != 0) return !S_ISDIR(r.mode);
  struct stat st {};
  const int rc = program ? ::stat(r.path.c_str(), &st) : ::lstat(r.path.c_str(), &st);
  return rc == 0 && !S_ISDIR(st.st_mode);
}

namespace {

// KILL of one file, by name; the directory it was in.
std::string KillOne(std::string_view dos_name) {
  ResolvedName r = ResolveDosName(dos_name);
  if (!r.exists) throw Error(kFileNotFound, r.path + " does not exist");
  struct stat st {};
  if (::stat(r.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw Error(kPathFileAccess, r.path + " is a directory");
  DeletePath(r.path, r.name.FileName());
  return r.directory;
}

}  // namespace

void KillUnsynced(std::string_view dos_name) { KillOne(dos_name); }

void Kill(std::string_view dos_name) {
  if (HasWildcard(dos_name)) {
    // Only the plain files directly in the drive's directory: a link (whatever it names), a
    // directory, a FIFO or a device is no DOS file and is left where it is.
    std::vector<std::string> paths;
    for (std::string& path : FindDosFiles(dos_name)) {
      struct stat st {};
      if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) paths.push_back(std::move(path));
    }
    if (paths.empty()) throw Error(kFileNotFound, "no file matches " + std::string(dos_name));
    std::string directory;
    for (const std::string& path : paths) {
      std::string file = BaseName(path);
      for (char& c : file) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
      DeletePath(path, file);
      directory = path.substr(0, path.rfind('/'));
    }
    SyncDirectory(directory.empty() ? "/" : directory);
    return;
  }
  SyncDirectory(KillOne(dos_name));
}

void ProbeNewFile(std::string_view dos_name) {
  const ResolvedName r = ResolveDosName(dos_name);
  const std::string file = r.name.FileName();
  CheckFault(kFaultOpen, file);
  if (IsPathOpen(r.path)) throw Error(kFileAlreadyOpen, r.path + " is open");
  if (!r.exists) {
    // A file without a name in the directory answers the same question (the disk's room for a
    // file, the directory's write permission, a read-only disk) and leaves the directory's
    // names and times as they were, so every listing of it stays good. A file system that
    // makes no such file gets the file of the name.
    const int unnamed = ::open(r.directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (unnamed >= 0) {
      ::close(unnamed);
      CheckFault(kFaultDelete, file);
      return;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) ThrowErrno(errno, "cannot make a file in " + r.directory);
  }
  const int fd = OpenRegularFile(r.path, O_WRONLY | O_CREAT | O_TRUNC);
  ::close(fd);
  DeletePath(r.path, file);
  // The names are the ones the directory had before: the next absent name needs no new read.
  KeepRunListing(r);
}

namespace {

// NAME old AS new; `over` lets the new name's file (not a directory) be replaced in the step.
void RenameFile(std::string_view old_dos_name, std::string_view new_dos_name, bool over) {
  ResolvedName from = ResolveDosName(old_dos_name);
  ResolvedName to = ResolveDosName(new_dos_name);
  if (from.name.drive != to.name.drive)
    throw Error(kRenameAcrossDisks, std::string(old_dos_name) + " and " + std::string(new_dos_name) + " are on different drives");
  if (!from.exists) throw Error(kFileNotFound, from.path + " does not exist");
  if (to.exists && !over) throw Error(kFileAlreadyExists, to.path + " already exists");
  if (IsPathOpen(from.path)) throw Error(kFileAlreadyOpen, from.path + " is open");
  if (to.exists) {
    if (IsPathOpen(to.path)) throw Error(kFileAlreadyOpen, to.path + " is open");
    if (S_ISDIR(to.mode)) throw Error(kPathFileAccess, to.path + " is a directory");
  }
  CheckFault(kFaultRename, from.name.FileName(), to.name.FileName());
  const unsigned flags = over ? 0 : RENAME_NOREPLACE;
  if (::renameat2(AT_FDCWD, from.path.c_str(), AT_FDCWD, to.path.c_str(), flags) != 0) {
    if (over || (errno != EINVAL && errno != ENOSYS)) ThrowErrno(errno, "cannot rename " + from.path + " to " + to.path);
    // A file system without no-replace renames: the name was checked free above.
    if (::rename(from.path.c_str(), to.path.c_str()) != 0)
      ThrowErrno(errno, "cannot rename " + from.path + " to " + to.path);
  }
  NoteRename(from.path, to.path);
  SyncDirectory(to.directory);
}

}  // namespace

void Rename(std::string_view old_dos_name, std::string_view new_dos_name) {
  RenameFile(old_dos_name, new_dos_name, false);
}

void RenameOver(std::string_view old_dos_name, std::string_view new_dos_name) {
  RenameFile(old_dos_name, new_dos_name, true);
}

}  // namespace platform
