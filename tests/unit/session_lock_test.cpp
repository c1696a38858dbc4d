// The session lock: one session at a time holds a name of a drive; it is let go by switching,
// by releasing and by the end of its holder, kill -9 included.
#include "platform/session_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "platform/dos_directory.h"
#include "platform/dos_name.h"
#include "platform/error.h"
#include "platform/file_replacement.h"
#include "temp_drives.h"

namespace {

using namespace platform;

// Another session: a process of its own, forked before this one takes any lock (so it shares
// none of them), that takes and lets go of locks when told, one line per request.
class OtherSession {
 public:
  OtherSession() {
    int to[2], from[2];
    if (::pipe(to) != 0 || ::pipe(from) != 0) ADD_FAILURE() << "pipe";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(to[1]);
      ::close(from[0]);
      Serve(to[0], from[1]);
    }
    ::close(to[0]);
    ::close(from[1]);
    out_ = to[1];
    in_ = from[0];
  }
  ~OtherSession() {
    if (out_ >= 0) ::close(out_);
    if (in_ >= 0) ::close(in_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // "taken", "in use" or "error N".
  std::string Take(char drive, const std::string& name) { return Ask(std::string("T") + drive + name); }
  std::string Release() { return Ask("R"); }
  void KillOutright() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  [[noreturn]] static void Serve(int in, int out) {
    char request[64];
    for (;;) {
      const ssize_t n = ::read(in, request, sizeof request - 1);
      if (n <= 0) ::_exit(0);
      request[n] = '\0';
      std::string answer;
      try {
        if (request[0] == 'T') {
          answer = TakeSessionLock(request[1], request + 2) == SessionLock::kTaken ? "taken" : "in use";
        } else {
          ReleaseSessionLock();
          answer = "released";
        }
      } catch (const Error& e) {
        answer = "error " + std::to_string(e.number());
      }
      if (::write(out, answer.data(), answer.size()) < 0) ::_exit(1);
    }
  }
  std::string Ask(const std::string& request) {
    if (::write(out_, request.data(), request.size()) < 0) return "gone";
    char answer[64];
    const ssize_t n = ::read(in_, answer, sizeof answer);
    return n > 0 ? std::string(answer, static_cast<size_t>(n)) : "gone";
  }
  pid_t pid_ = -1;
  int out_ = -1, in_ = -1;
};

class SessionLockTest : public TempDrives {
 protected:
  void TearDown() override {
    ReleaseSessionLock();
    TempDrives::TearDown();
  }
  static bool Taken(char drive, const char* name) { return TakeSessionLock(drive, name) == SessionLock::kTaken; }
};

TEST_F(SessionLockTest, OneSessionAtATimeHoldsAName) {
  OtherSession other;
  ASSERT_TRUE(Taken('C', "ACMEHW"));
  EXPECT_TRUE(HoldsSessionLock('c', "acmehw"));
  EXPECT_EQ(other.Take('C', "ACMEHW"), "in use");
  EXPECT_EQ(other.Take('C', "BAKERY"), "taken");
  EXPECT_FALSE(Taken('C', "BAKERY"));
  EXPECT_TRUE(HoldsSessionLock('C', "ACMEHW"));  // a refusal keeps what was held
  EXPECT_TRUE(Taken('C', "ACMEHW"));             // taking it again changes nothing

  // Taking another name lets go of the first.
  ASSERT_TRUE(Taken('A', "ACMEHW"));  // the same code on another drive is another company
  EXPECT_FALSE(HoldsSessionLock('C', "ACMEHW"));
  EXPECT_EQ(other.Take('C', "ACMEHW"), "taken");
  EXPECT_EQ(other.Take('A', "ACMEHW"), "in use");

  EXPECT_EQ(other.Release(), "released");
  EXPECT_TRUE(Taken('C', "BAKERY"));
  EXPECT_EQ(ERROR_NUMBER(TakeSessionLock('E', "ACMEHW")), kPathNotFound);
  EXPECT_EQ(ERROR_NUMBER(TakeSessionLock('C', "G-AC ME")), kBadFileName);
}

TEST_F(SessionLockTest, ALockGoesWithAHolderKilledOutright) {
  OtherSession other;
  ASSERT_EQ(other.Take('C', "ACMEHW"), "taken");
  EXPECT_FALSE(Taken('C', "ACMEHW"));
  other.KillOutright();
  EXPECT_TRUE(Taken('C', "ACMEHW"));
}

TEST_F(SessionLockTest, TwoLettersNamingOneDirectoryAreOneDrive) {
  SetDrive('B', 2, c_);
  OtherSession other;
  ASSERT_TRUE(Taken('C', "ACMEHW"));
  EXPECT_TRUE(Taken('B', "ACMEHW"));
  EXPECT_TRUE(HoldsSessionLock('C', "ACMEHW"));
  EXPECT_EQ(other.Take('B', "ACMEHW"), "in use");
  EXPECT_EQ(other.Take('C', "ACMEHW"), "in use");
}

// The company's own files come and go (replaced, deleted by pattern) without touching the lock,
// and no listing of the drive ever shows it.
TEST_F(SessionLockTest, TheLockIsNoneOfTheCompanysFiles) {
  WriteRaw(c_ + "/G-ACMEHW.S", "old");
  WriteRaw(c_ + "/G-ACMEHW.L", "ledger");
  OtherSession other;
  ASSERT_TRUE(Taken('C', "ACMEHW"));
  ReplaceFile("C:G-ACMEHW.S", "new");
  Kill("C:G-ACMEHW.*");
  EXPECT_EQ(FindDosFiles("C:*.*").size(), 0u);
  EXPECT_EQ(ERROR_NUMBER(Kill("C:*.*")), kFileNotFound);
  EXPECT_EQ(other.Take('C', "ACMEHW"), "in use");
}

// On a drive this session may not write: a lock file that is there is locked all the same,
// and where none can be made the drive's directory is.
TEST_F(SessionLockTest, AWriteProtectedDriveIsLockedToo) {
  ASSERT_TRUE(Taken('C', "ACMEHW"));  // makes the lock file of ACMEHW
  ReleaseSessionLock();
  ::chmod(c_.c_str(), 0555);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(100);
        OtherSession other;
        int failures = 0;
        auto expect = [&](bool ok, const char* what) {
          if (!ok) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
          }
        };
        expect(Taken('C', "ACMEHW"), "the lock file that is there is locked");
        expect(other.Take('C', "ACMEHW") == "in use", "and refused to another session");
        expect(Taken('C', "BAKERY"), "no lock file and none can be made: the directory is locked");
        expect(other.Take('C', "BAKERY") == "in use", "and refused to another session");
        expect(other.Take('C', "ACMEHW") == "taken", "the first was let go");
        std::_Exit(failures);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(c_.c_str(), 0755);
}

}  // namespace

namespace {

// The mount that holds `path` in /proc/mounts: its type and options ("" when none is found).
std::pair<std::string, std::string> MountOf(const std::string& path) {
  std::ifstream mounts("/proc/mounts");
  std::string device, point, type, options, best_type, best_options;
  size_t best = 0;
  std::string rest;
  while (mounts >> device >> point >> type >> options) {
    std::getline(mounts, rest);
    if (path.rfind(point, 0) == 0 && point.size() >= best) {
      best = point.size();
      best_type = type;
      best_options = options;
    }
  }
  return {best_type, best_options};
}

bool KernelHas(const std::string& file_system) {
  std::ifstream in("/proc/filesystems");
  for (std::string line; std::getline(in, line);)
    if (line.size() >= file_system.size() && line.substr(line.size() - file_system.size()) == file_system) return true;
  return false;
}

// Several machines share a data drive over a network file system: the lock is flock(2), which an
// NFS client (version 4, or 3 with its lock manager) passes to the server, so another machine's
// session meets it. Run on a directory of an NFS mount given by ZAL_NFS_DIR; a loopback export
// needs the kernel's NFS server, which a container has not.
TEST_F(SessionLockTest, TheLockHoldsOnANetworkFileSystem) {
  const char* given = std::getenv("ZAL_NFS_DIR");
  if (given == nullptr) {
    std::string why = "set ZAL_NFS_DIR to a writable directory on an NFS mount to run it";
    if (!KernelHas("nfsd")) why = "this kernel has no NFS server (no nfsd in /proc/filesystems) for a loopback export; " + why;
    GTEST_SKIP() << why;
  }
  const std::string dir = given;
  const auto [type, options] = MountOf(dir);
  ASSERT_TRUE(type.rfind("nfs", 0) == 0) << dir << " is on " << (type.empty() ? "no mount found" : type) << ", not NFS";
  // A mount that keeps flock locks on the client would let another machine's session in.
  for (const char* local : {"local_lock=flock", "local_lock=all", "nolock"}) {
    EXPECT_EQ(options.find(local), std::string::npos) << dir << " is mounted with " << local
                                                      << ": its locks stay on this machine; mount it without";
  }
  SetDrive('N', 2, dir);
  OtherSession other;
  ASSERT_TRUE(Taken('N', "NFSCO1"));
  EXPECT_EQ(other.Take('N', "NFSCO1"), "in use");
  ReleaseSessionLock();
  EXPECT_EQ(other.Take('N', "NFSCO1"), "taken");
  EXPECT_FALSE(Taken('N', "NFSCO1"));
  other.KillOutright();
  EXPECT_TRUE(Taken('N', "NFSCO1"));
}

}  // namespace
