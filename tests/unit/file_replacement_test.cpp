// A file replaced whole must survive a crash or a power cut at any moment as either the old
// or the new file: the new contents are on the disk before the rename, and the rename is on
// the disk before the replacement counts as done. This test watches the fsync and rename calls
// the file layer makes (this executable's own definitions stand in for the C library's and
// pass the calls on).
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/file_length.h"
#include "platform/file_replacement.h"
#include "temp_drives.h"

namespace {

bool g_watching = false;
std::vector<std::string> g_calls;

std::string PathOf(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : "?";
}

}  // namespace

extern "C" int fsync(int fd) {
  using Real = int (*)(int);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fsync"));
  if (g_watching) g_calls.push_back("fsync " + PathOf(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  using Real = int (*)(const char*, const char*);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "rename"));
  if (g_watching) g_calls.push_back(std::string("rename ") + from + " " + to);
  return real(from, to);
}

namespace {

using namespace platform;

class FileReplacementTest : public TempDrives {
 protected:
  void TearDown() override {
    g_watching = false;
    TempDrives::TearDown();
  }
  // The calls made by `operation`.
  template <typename Operation>
  std::vector<std::string> Watch(Operation operation) {
    g_calls.clear();
    g_watching = true;
    operation();
    g_watching = false;
    return g_calls;
  }
  std::string Temporary(const std::string& file) const { return c_ + "/." + file + ".zal-"; }
};

// The file's data is synced before the rename, the directory after it, and nothing else.
void ExpectDurableReplacement(const std::vector<std::string>& calls, const std::string& temporary,
                              const std::string& target, const std::string& directory) {
  ASSERT_EQ(calls.size(), 3u) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls[0].rfind("fsync " + temporary, 0), 0u) << calls[0];
  EXPECT_EQ(calls[1].rfind("rename " + temporary, 0), 0u) << calls[1];
  EXPECT_EQ(calls[1].substr(calls[1].rfind(' ') + 1), target) << calls[1];
  EXPECT_EQ(calls[2], "fsync " + directory);
}

TEST_F(FileReplacementTest, TheNewFileIsOnTheDiskBeforeTheRenameAndTheRenameAfterIt) {
  WriteRaw(c_ + "/G-ACME.S", "old status");
  struct Case {
    const char* what;
    std::function<void()> replace;
  };
  const Case cases[] = {
      {"ReplaceFile", [] { ReplaceFile("C:G-ACME.S", "new status"); }},
      {"OPEN FOR OUTPUT and CLOSE",
       [] {
         Open(1, "C:G-ACME.S", FileMode::kOutput);
         WriteLine(1, " 12 ");
         Close(1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectDurableReplacement(Watch(c.replace), Temporary("G-ACME.S"), c_ + "/G-ACME.S", c_);
  }
  // A new file too: its name in the directory is durable once Close returns.
  ExpectDurableReplacement(Watch([] { ReplaceFile("C:G-ACME.CNF", "new"); }), Temporary("G-ACME.CNF"),
                           c_ + "/G-ACME.CNF", c_);
}

// A prepared replacement flushes its contents and leaves the old file; Commit then renames it
// and syncs the directory. A flush gathered for it is made with the others and not again, and
// when those are still to be made at its Commit it is made there, before the rename.
TEST_F(FileReplacementTest, APreparedReplacementIsFlushedBeforeItGoesInPlace) {
  WriteRaw(c_ + "/X-ACME.CNV", "old progress");
  const std::string temporary = Temporary("X-ACME.CNV");
  {
    FileReplacement r("C:X-ACME.CNV");
    r.Write("new progress");
    const auto prepared = Watch([&] { r.Prepare(); });
    ASSERT_EQ(prepared.size(), 1u) << ::testing::PrintToString(prepared);
    EXPECT_EQ(prepared[0].rfind("fsync " + temporary, 0), 0u) << prepared[0];
    EXPECT_EQ(ReadRaw(c_ + "/X-ACME.CNV"), "old progress");
    EXPECT_EQ(ERROR_NUMBER(r.Write("more")), kBadFileMode);
    const auto committed = Watch([&] { r.Commit(); });
    ASSERT_EQ(committed.size(), 2u) << ::testing::PrintToString(committed);
    EXPECT_EQ(committed[0].rfind("rename " + temporary, 0), 0u) << committed[0];
    EXPECT_EQ(committed[1], "fsync " + c_);
    EXPECT_EQ(ReadRaw(c_ + "/X-ACME.CNV"), "new progress");
  }
  for (const bool gathered_first : {true, false}) {
    SCOPED_TRACE(gathered_first ? "the gathered flushes made first" : "committed while gathered");
    WriteRaw(c_ + "/G-TEMP.L", "built");
    const auto calls = Watch([&] {
      DeferredSync built;
      FileReplacement r("C:X-ACME.CNV");
      r.Write(gathered_first ? "first" : "second");
      r.Prepare();
      SyncFileByName("C:G-TEMP.L");
      if (gathered_first) built.Commit();
      r.Commit();
    });
    const auto at = [&](const std::string& call) {
      for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].rfind(call, 0) == 0) return static_cast<int>(i);
      return -1;
    };
    const int flushed = at("fsync " + temporary);
    ASSERT_GE(flushed, 0) << ::testing::PrintToString(calls);
    EXPECT_LT(flushed, at("rename " + temporary)) << ::testing::PrintToString(calls);
    if (gathered_first) EXPECT_LT(at("fsync " + c_ + "/G-TEMP.L"), at("rename " + temporary));
    int flushes_of_it = 0;
    for (const std::string& c : calls) flushes_of_it += c.rfind("fsync " + temporary, 0) == 0;
    EXPECT_EQ(flushes_of_it, 1) << ::testing::PrintToString(calls);
  }
  // Dropped unfinished: the temporary file goes, the old file stays.
  {
    FileReplacement r("C:X-ACME.CNV");
    r.Write("never");
    r.Prepare();
  }
  EXPECT_EQ(ReadRaw(c_ + "/X-ACME.CNV"), "second");
  EXPECT_EQ(Listing(c_), "G-TEMP.L X-ACME.CNV");
}

// A file replaced by the bytes it holds stays as it is: no new file, no flush, no rename.
TEST_F(FileReplacementTest, TheSameBytesAgainChangeNothing) {
  WriteRaw(c_ + "/G-ACME.S", "old status");
  const auto calls = Watch([] { ReplaceFile("C:G-ACME.S", "old status"); });
  EXPECT_TRUE(calls.empty()) << ::testing::PrintToString(calls);
  EXPECT_EQ(Listing(c_), "G-ACME.S");
  // One byte more is a replacement.
  ExpectDurableReplacement(Watch([] { ReplaceFile("C:G-ACME.S", "old status "); }), Temporary("G-ACME.S"),
                           c_ + "/G-ACME.S", c_);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.S"), "old status ");
}

TEST_F(FileReplacementTest, AFailedReplacementRenamesNothing) {
  WriteRaw(c_ + "/G-ACME.S", "old status");
  AddFault(kFaultWrite, "G-ACME.S", kDiskFull);
  const auto calls = Watch([] { EXPECT_EQ(ERROR_NUMBER(ReplaceFile("C:G-ACME.S", "new")), kDiskFull); });
  EXPECT_TRUE(calls.empty()) << ::testing::PrintToString(calls);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.S"), "old status");
  EXPECT_EQ(Listing(c_), "G-ACME.S");
}

TEST_F(FileReplacementTest, RenameAndKillAreDurableWhenTheyReturn) {
  WriteRaw(c_ + "/G-TEMP.S", "x");
  WriteRaw(c_ + "/G-ACME.X", "y");
  const auto renamed = Watch([] { Rename("C:G-TEMP.S", "C:G-ACME.S"); });
  ASSERT_FALSE(renamed.empty());
  EXPECT_EQ(renamed.back(), "fsync " + c_);
  const auto killed = Watch([] { Kill("C:G-ACME.X"); });
  ASSERT_EQ(killed.size(), 1u) << ::testing::PrintToString(killed);
  EXPECT_EQ(killed.back(), "fsync " + c_);
}

// NAME over a file is durable when it returns too; the one deletion a recovery makes again
// flushes nothing.
TEST_F(FileReplacementTest, RenameOverIsDurableAndAnUnsyncedKillFlushesNothing) {
  WriteRaw(c_ + "/G-TEMP.S", "new");
  WriteRaw(c_ + "/G-ACME.S", "old");
  WriteRaw(c_ + "/X-ACME.CNV", "done");
  const auto renamed = Watch([] { RenameOver("C:G-TEMP.S", "C:G-ACME.S"); });
  ASSERT_FALSE(renamed.empty());
  EXPECT_EQ(renamed.back(), "fsync " + c_);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.S"), "new");
  const auto killed = Watch([] { KillUnsynced("C:X-ACME.CNV"); });
  EXPECT_TRUE(killed.empty()) << ::testing::PrintToString(killed);
  EXPECT_EQ(Listing(c_), "G-ACME.S");
}

// The probe of a drive for a new file leaves nothing, and flushes nothing for it.
TEST_F(FileReplacementTest, AProbeForANewFileLeavesNothingAndFlushesNothing) {
  const auto calls = Watch([] { ProbeNewFile("C:Xyz"); });
  EXPECT_TRUE(calls.empty()) << ::testing::PrintToString(calls);
  WriteRaw(c_ + "/XYZ", "left behind");
  ProbeNewFile("C:Xyz");
  EXPECT_EQ(Listing(c_), "");
  AddFault(kFaultOpen, "XYZ", kDiskFull);
  EXPECT_EQ(ERROR_NUMBER(ProbeNewFile("C:XYZ")), kDiskFull);
  EXPECT_EQ(Listing(c_), "");
  ClearFaults();
  AddFault(kFaultDelete, "XYZ", kDiskNotReady);
  EXPECT_EQ(ERROR_NUMBER(ProbeNewFile("C:XYZ")), kDiskNotReady);
  ClearFaults();
}

// Where the file system makes files without a name, the probe leaves the directory's times
// as they were, so what a program read of the directory stays good.
TEST_F(FileReplacementTest, AProbeLeavesTheDirectoryUnchangedWhereItCan) {
  const int unnamed = ::open(c_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (unnamed < 0) GTEST_SKIP() << "this file system makes no file without a name";
  ::close(unnamed);
  struct stat before {}, after {};
  ASSERT_EQ(::stat(c_.c_str(), &before), 0);
  ProbeNewFile("C:Xyz");
  ASSERT_EQ(::stat(c_.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
  EXPECT_EQ(Listing(c_), "");
}

}  // namespace
