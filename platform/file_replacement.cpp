#include "platform/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <span>
#include <vector>

#include "platform/error.h"
#include "platform/faults.h"
#include "platform/operation_log.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

constexpr size_t kBufferLimit = 8192;

// A temporary file is "." + the file's name + kTemporaryMark + six characters of mkostemp.
constexpr std::string_view kTemporaryMark = ".zal-";
constexpr size_t kTemporaryRandom = 6;

std::string TemporaryPattern(const ResolvedName& target) {
  const std::string& dir = target.directory;
  return dir + (dir.back() == '/' ? "." : "/.") + target.name.FileName() + std::string(kTemporaryMark) +
         std::string(kTemporaryRandom, 'X');
}

// The temporary files of the replacements this process has under way.
std::set<std::string>& Pending() {
  static std::set<std::string> pending;
  return pending;
}

// The file a temporary file's name says it replaces ("G-ACME.S" of ".G-ACME.S.zal-a1B2c3");
// empty when the name is no temporary file of a replacement.
std::string ReplacedFileOf(std::string_view name) {
  const size_t tail = kTemporaryMark.size() + kTemporaryRandom;
  if (name.size() <= 1 + tail || name[0] != '.') return {};
  if (name.substr(name.size() - tail, kTemporaryMark.size()) != kTemporaryMark) return {};
  for (char c : name.substr(name.size() - kTemporaryRandom))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return {};
  return std::string(name.substr(1, name.size() - 1 - tail));
}

mode_t NewFileMode() {
  static const mode_t mode = [] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// What the DeferredSync in scope has gathered; null when none is.
struct Gathered {
  std::set<std::string> files;
  std::set<std::string> directories;
};
Gathered* g_gathered = nullptr;

// A file to flush, opened: -1 when it is gone (renamed or deleted since: nothing of it to
// flush).
int OpenToFlush(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT) ThrowErrno(errno, "cannot open " + path + " to flush it");
  return fd;
}

void FlushOpened(int fd, const std::string& path) {
  int rc = ::fsync(fd);
  int e = errno;
  ::close(fd);
  if (rc != 0) ThrowErrno(e, "cannot flush " + path + " to the disk");
  NoteFlush(path);
}

// The files flushed one after the other, but the writing of all of them to the disk started
// first (a request only: each is still flushed and waited for), so that the disk gets them in
// one go rather than one flush's wait after another.
void SyncPaths(const std::set<std::string>& paths) {
  std::vector<std::pair<int, const std::string*>> opened;
  opened.reserve(paths.size());
  try {
    for (const std::string& path : paths) {
      const int fd = OpenToFlush(path);
      if (fd < 0) continue;
      opened.emplace_back(fd, &path);
      (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    for (size_t i = 0; i < opened.size(); ++i) {
      const auto [fd, path] = opened[i];
      opened[i].first = -1;
      FlushOpened(fd, *path);
    }
  } catch (...) {
    for (const auto& [fd, path] : opened)
      if (fd >= 0) ::close(fd);
    throw;
  }
}

}  // namespace

DeferredSync::DeferredSync() {
  if (g_gathered != nullptr) return;
  g_gathered = new Gathered;
  owner_ = true;
}

DeferredSync::~DeferredSync() {
  if (!owner_) return;
  try {
    Commit();
  } catch (const Error&) {
  }
  delete g_gathered;
  g_gathered = nullptr;
}

void DeferredSync::Commit() {
  if (!owner_) return;
  Gathered* g = g_gathered;
  g_gathered = nullptr;  // the flushes below are made, not gathered
  try {
    SyncPaths(g->files);
    for (const std::string& directory : g->directories) SyncDirectory(directory);
  } catch (...) {
    g_gathered = g;
    throw;
  }
  g->files.clear();
  g->directories.clear();
  g_gathered = g;
}

bool DeferFileSync(const std::string& path, int fd) {
  if (g_gathered == nullptr) return false;
  g_gathered->files.insert(path);
  if (fd >= 0) (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  return true;
}

void SyncDirectory(const std::string& directory) {
  if (g_gathered != nullptr) {
    g_gathered->directories.insert(directory);
    return;
  }
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, "cannot open the directory " + directory + " to sync it");
  int rc = ::fsync(fd);
  int e = errno;
  ::close(fd);
  // Some file systems cannot sync a directory at all; that is no lost write.
  if (rc != 0 && e != EINVAL && e != EROFS) ThrowErrno(e, "cannot sync the directory " + directory);
  NoteFlushDirectory(directory);
}

FileReplacement::FileReplacement(std::string_view dos_name) : target_(ResolveDosName(dos_name)) {
  const std::string file = target_.name.FileName();
  CheckFault(kFaultOpen, file);
  mode_t mode = NewFileMode();
  if (target_.exists) {
    // The old file must be a regular file (a link, a FIFO or a device is not replaced: 75)
    // and writable: a read-only file is not replaced behind its back.
    int probe = -1;
    try {
      probe = OpenRegularFile(target_.path, O_WRONLY);
    } catch (const Error& e) {
      if (e.number() != kFileNotFound) throw;  // gone meanwhile: it is simply created
    }
    if (probe >= 0) {
      struct stat st {};
      if (::fstat(probe, &st) == 0) mode = st.st_mode & 07777;
      ::close(probe);
    }
  }
  const std::string pattern = TemporaryPattern(target_);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) ThrowErrno(errno, "cannot create a file in " + target_.directory);
  temporary_ = name.data();
  NoteCreate(temporary_);
  pending_ = true;
  Pending().insert(temporary_);
  if (::fchmod(fd_, mode) != 0) FailErrno(errno, "cannot set the mode of " + temporary_);
}

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pending_ && ::unlink(temporary_.c_str()) == 0) NoteDelete(temporary_);
  if (pending_) Pending().erase(temporary_);
  pending_ = false;
  buffer_.clear();
}

void FileReplacement::Fail(int error_number, const std::string& detail) {
  Abandon();
  failed_number_ = error_number;
  throw Error(error_number, detail);
}

void FileReplacement::FailErrno(int errno_value, const std::string& what) {
  Fail(ErrorNumberFromErrno(errno_value), what + ": " + std::strerror(errno_value));
}

void FileReplacement::FlushBuffer() {
  size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailErrno(errno, "cannot write " + target_.path);
    NoteWrite(temporary_, written_ + static_cast<long long>(done), buffer_.data() + done, static_cast<size_t>(n));
    done += static_cast<size_t>(n);
  }
  written_ += static_cast<long long>(done);
  buffer_.clear();
}

void FileReplacement::Write(std::string_view bytes) {
  if (failed()) throw Error(failed_number_, "an earlier write to " + target_.path + " failed");
  if (finished() || prepared_) throw Error(kBadFileMode, target_.path + " is already closed");
  try {
    CheckFault(kFaultWrite, target_.name.FileName());
  } catch (const Error& e) {
    Fail(e.number(), e.detail());
  }
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferLimit) FlushBuffer();
}

void FileReplacement::Prepare() {
  if (failed()) throw Error(failed_number_, "an earlier write to " + target_.path + " failed");
  if (finished() || prepared_) return;
  FlushBuffer();
  // Gathered under the temporary name: the gathered flushes are made before the rename.
  if (!DeferFileSync(temporary_, fd_)) {
    if (::fsync(fd_) != 0) FailErrno(errno, "cannot flush " + target_.path + " to the disk");
    NoteFlush(temporary_, target_.path);
  }
  prepared_ = true;
}

void FileReplacement::Commit() {
  if (failed()) throw Error(failed_number_, "an earlier write to " + target_.path + " failed");
  if (finished()) return;
  // A prepared file whose gathered flush is still to be made is flushed here: its name never
  // goes in place before its contents are on the disk.
  const bool flushed = prepared_ && (g_gathered == nullptr || g_gathered->files.count(temporary_) == 0);
  if (!flushed) {
    FlushBuffer();
    if (prepared_ || !DeferFileSync(target_.path, fd_)) {
      if (::fsync(fd_) != 0) FailErrno(errno, "cannot flush " + target_.path + " to the disk");
      NoteFlush(temporary_, target_.path);
    }
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) FailErrno(errno, "cannot close " + target_.path);
  try {
    CheckFault(kFaultRename, target_.name.FileName());
  } catch (const Error& e) {
    Fail(e.number(), e.detail());
  }
  if (::rename(temporary_.c_str(), target_.path.c_str()) != 0) FailErrno(errno, "cannot replace " + target_.path);
  NoteRename(temporary_, target_.path);
  pending_ = false;
  Pending().erase(temporary_);
  target_.exists = true;
  SyncDirectory(target_.directory);
}

namespace {

// The names in the directory of a DOS pattern that have the form of the temporary file of a
// replacement of a file the pattern matches, other than this process's own under way: their
// paths, sorted, split into what a crashed replacement can have left (a regular file, or a
// symbolic link, which is a name to remove and never followed) and anything else.
struct ReplacementNames {
  std::vector<std::string> leftovers;
  std::vector<std::string> strays;
};

// Each drive's directory is read once for all the patterns on it.
ReplacementNames FindReplacementNames(std::span<const std::string_view> dos_patterns) {
  std::vector<DosName> patterns;
  for (std::string_view p : dos_patterns) patterns.push_back(ParseDosName(p, true));
  ReplacementNames found;
  for (size_t first = 0; first < patterns.size(); ++first) {
    const char drive = patterns[first].drive;
    bool read_already = false;
    for (size_t k = 0; k < first && !read_already; ++k) read_already = patterns[k].drive == drive;
    if (read_already) continue;
    const std::string directory = CheckedDirectory(drive);
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) ThrowErrno(errno, "cannot read the directory " + directory);
    while (const dirent* e = ::readdir(dir)) {
      const std::string replaced = ReplacedFileOf(e->d_name);
      if (replaced.empty()) continue;
      bool matched = false;
      for (size_t k = first; k < patterns.size() && !matched; ++k)
        matched = patterns[k].drive == drive && MatchesDosPattern(patterns[k], replaced);
      if (!matched) continue;
      std::string path = directory + (directory.back() == '/' ? "" : "/") + e->d_name;
      if (Pending().count(path) != 0) continue;
      struct stat st;
      if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) continue;  // gone since the directory was read
        const int saved = errno;
        ::closedir(dir);
        ThrowErrno(saved, "cannot look at " + path);
      }
      const bool leftover = S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
      (leftover ? found.leftovers : found.strays).push_back(std::move(path));
    }
    ::closedir(dir);
  }
  std::sort(found.leftovers.begin(), found.leftovers.end());
  std::sort(found.strays.begin(), found.strays.end());
  return found;
}

}  // namespace

std::vector<std::string> LeftoverReplacements(std::string_view dos_pattern) {
  return FindReplacementNames({&dos_pattern, 1}).leftovers;
}

std::vector<std::string> StrayReplacementNames(std::string_view dos_pattern) {
  return FindReplacementNames({&dos_pattern, 1}).strays;
}

int RemoveLeftoverReplacements(std::initializer_list<std::string_view> dos_patterns) {
  const std::vector<std::string> paths =
      FindReplacementNames(std::span<const std::string_view>(dos_patterns.begin(), dos_patterns.size())).leftovers;
  std::vector<std::string> directories;
  int removed = 0;
  for (const std::string& path : paths) {
    if (::unlink(path.c_str()) == 0) {
      NoteDelete(path);
      ++removed;
      std::string directory = path.substr(0, path.rfind('/'));
      if (directory.empty()) directory = "/";
      if (std::find(directories.begin(), directories.end(), directory) == directories.end())
        directories.push_back(std::move(directory));
    } else if (errno != ENOENT) {
      ThrowErrno(errno, "cannot remove the leftover temporary file " + path);
    }
  }
  for (const std::string& directory : directories) SyncDirectory(directory);
  return removed;
}

int RemoveLeftoverReplacements(std::string_view dos_pattern) { return RemoveLeftoverReplacements({dos_pattern}); }

namespace {

// True when the file already holds exactly `bytes`: replacing it would change nothing. It is
// opened for writing all the same, so that a write-protected disk (70) or a file that is no
// plain file (75) is found as the replacement would find it; a directory that takes no new
// file leaves the decision to the replacement too.
bool AlreadyHolds(const ResolvedName& target, std::string_view bytes) {
  if (!target.exists) return false;
  int fd = -1;
  try {
    fd = OpenRegularFile(target.path, O_RDWR);
  } catch (const Error& e) {
    if (e.number() == kFileNotFound) return false;  // gone meanwhile: it is simply created
    throw;
  }
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) == bytes.size();
  char chunk[4096];
  for (size_t at = 0; same && at < bytes.size();) {
    const ssize_t n = ::pread(fd, chunk, std::min(sizeof chunk, bytes.size() - at), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    same = n > 0 && std::memcmp(chunk, bytes.data() + at, static_cast<size_t>(n)) == 0;
    at += n > 0 ? static_cast<size_t>(n) : 0;
  }
  ::close(fd);
  return same && ::faccessat(AT_FDCWD, target.directory.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

void ReplaceFile(std::string_view dos_name, std::string_view bytes) {
  // The same bytes again need no new file and no flush. With a fault planned the replacement
  // goes its whole way, so that every planned step is met where it always was.
  if (!FaultsPlanned(kFaultOpen) && !FaultsPlanned(kFaultWrite) && !FaultsPlanned(kFaultRename) &&
      AlreadyHolds(ResolveDosName(dos_name), bytes))
    return;
  FileReplacement replacement(dos_name);
  replacement.Write(bytes);
  replacement.Commit();
}

}  // namespace platform
