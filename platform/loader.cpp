/*
 * Replaces the running process with another program file named in DOS style, by one of two routes.
 * Both complete the name, resolve its drive to a host directory, flush the screen and let the
 * session lock's descriptor through the exec. A successful exec does not return, so the code after
 * it handles failure only: it saves errno, shuts the lock off from exec again and throws.
 */
#include "platform/loader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/bench_stamps.h"
#include "platform/console.h"
#include "platform/dos_name.h"
#include "platform/error.h"
#include "platform/machine_image.h"
#include "platform/session_lock.h"

extern char** environ;

namespace platform {
namespace {

// Folds ASCII letters only, whatever the locale: 'q' (113) becomes 'Q' (81), and other bytes must
// match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// What the screen shows must reach the terminal before the process is replaced.
void FlushBeforeExec() {
  if (!HaveMachine()) return;
  try {
    FlushScreen();
  } catch (const Error&) {
    // A terminal that cannot be written does not stop the program from starting.
  }
}

}  // namespace

std::string ProgramFileName(const std::string& full_name) {
  const size_t colon = full_name.find(':');
  // The dot is looked for after the drive colon: in C:Q01NXT the search starts at index 2, finds
  // none, and the result is C:Q01NXT.EXE.
  const size_t name_start = colon == std::string::npos ? 0 : colon + 1;
  if (full_name.find('.', name_start) == std::string::npos) return full_name + ".EXE";
  return full_name;
}

void ExecProgram(const std::string& full_name) {
  const std::string dos_name = ProgramFileName(full_name);
  const ResolvedName r = ResolveDosName(dos_name);
  if (!r.exists) throw Error(kFileNotFound, "program file " + dos_name + " (" + r.path + ") is missing");
  FlushBeforeExec();
  std::string argv0 = r.path;
  char* argv[] = {argv0.data(), nullptr};
  KeepSessionLockOpenOnExec();
  StampHandOver();
  ::execv(r.path.c_str(), argv);
  const int e = errno;
  CloseSessionLockOnExec();
  ThrowErrno(e, "cannot start program file " + dos_name + " (" + r.path + ")");
}

void ExecProgramAlternate(const std::string& full_name) {
  const std::string dos_name = ProgramFileName(full_name);
  const DosName name = ParseDosName(dos_name);
  // Checks the drive (71/76) the same way the first method does.
  const std::string directory = ResolveDosName(dos_name).directory;
  const int dir_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) ThrowErrno(errno, "cannot open the directory " + directory + " of drive " + name.drive);
  // closedir also closes the descriptor its stream was given, so the stream gets a duplicate and
  // dir_fd stays open for openat.
  DIR* dir = ::fdopendir(::dup(dir_fd));
  if (dir == nullptr) {
    const int e = errno;
    ::close(dir_fd);
    ThrowErrno(e, "cannot read the directory " + directory);
  }
  std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
  const std::string wanted = name.FileName();
  std::string found;
  while (struct dirent* entry = ::readdir(dir)) {
    if (SameNameIgnoringCase(entry->d_name, wanted)) {
      // Copied because the entry belongs to the stream, and kept in the directory's own spelling,
      // which openat needs where case matters.
      found = entry->d_name;
      break;
    }
  }
  closer.reset();
  if (found.empty()) {
    ::close(dir_fd);
    throw Error(kFileNotFound, "program file " + dos_name + " is missing from " + directory);
  }
  // O_PATH gives a handle that can be executed without read permission on the file; a link is
  // followed to its target.
  const int file_fd = ::openat(dir_fd, found.c_str(), O_PATH | O_CLOEXEC);
  const int open_errno = errno;
  ::close(dir_fd);
  if (file_fd < 0) ThrowErrno(open_errno, "cannot open program file " + directory + "/" + found);
  FlushBeforeExec();
  // With AT_EMPTY_PATH the kernel runs file_fd itself, so this joined path serves only as argv[0]
  // and in the error text.
  std::string argv0 = directory + "/" + found;
  char* argv[] = {argv0.data(), nullptr};
  char empty[] = "";
  KeepSessionLockOpenOnExec();
  StampHandOver();
  ::syscall(SYS_execveat, file_fd, empty, argv, environ, AT_EMPTY_PATH);
  const int e = errno;
  CloseSessionLockOnExec();
  ::close(file_fd);
  ThrowErrno(e, "cannot start program file " + argv0);
}

}  // namespace platform
