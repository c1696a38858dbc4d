// The status commit: both status files, the journal lengths and the external entries file
// change as one unit, whatever instant a crash or a failed write hits.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/company_lock.h"
#include "common/journal_file.h"
#include "common/routine.h"
#include "common/status_files.h"
#include "platform/file_replacement.h"
#include "company_fixture.h"
#include "platform/operation_log.h"

namespace {

using namespace common;

constexpr int kCrashCode = 42;

class StatusCommit : public CompanyFiles {
 protected:
  void SetUp() override {
    CompanyFiles::SetUp();
    old_s_.StatusValue = {9, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    old_s_.SectionStart = {1, 2, 2, 2, 2, 2, 2, 2};
    old_s2_ = NewSecondaryStatus();
    old_s2_.OpenPeriods = 1;
    old_s2_.MultiplePeriods = -1;
    old_s2_.PeriodStart[1] = 850101;
    old_s2_.PeriodEnd[1] = 850131;
    WriteStatus(company(), old_s_);
    ASSERT_EQ(WriteStatus2(company(), old_s2_), 0);
    // An earlier batch crashed after writing four records it never counted.
    Write("G-ACMECO.J1", std::string(4 * 17, 'z'));
    Write("G-ACMECO.EJ", "external entries\r\n");

    // The batch: one entry of three records, the entry number advanced.
    new_s_ = old_s_;
    new_s_.StatusValue[2] = 6;
    new_s2_ = old_s2_;
    const std::vector<DistributionLine> lines = {{1010, 0, 5}};
    ASSERT_EQ(WriteJournalEntry(company(), new_s2_, 6, 850110, "6", lines, "X"), 0);
    CloseJournal();
    extras_.delete_files = {"B:G-ACMECO.EJ"};
  }
  void TearDown() override {
    ClearJournalSlotsWritten();
    CompanyFiles::TearDown();
  }

  bool OldState() {
    return Read("G-ACMECO.S") == StatusFileText(old_s_) && Read("G-ACMECO.S2") == Status2FileText(old_s2_) &&
           Exists("G-ACMECO.EJ");
  }
  bool NewState() {
    return Read("G-ACMECO.S") == StatusFileText(new_s_) && Read("G-ACMECO.S2") == Status2FileText(new_s2_) &&
           !Exists("G-ACMECO.EJ") && Read("G-ACMECO.J1").size() == 3u * 17 && !Exists("G-ACMECO.S$");
  }

  PrimaryStatus old_s_, new_s_;
  SecondaryStatus old_s2_, new_s2_;
  StatusCommitExtras extras_;
};

TEST_F(StatusCommit, ACommitWritesBothFilesCutsTheJournalAndDeletes) {
  ASSERT_TRUE(OldState());
  CommitStatus(company(), new_s_, new_s2_, extras_);
  EXPECT_TRUE(NewState());
  EXPECT_EQ(JournalSlotsWritten(), 0u);
  EXPECT_FALSE(CompleteStatusCommit(company()));
}

TEST_F(StatusCommit, ACrashAtAnyStepEndsInOneStateOrTheOther) {
  const struct {
    const char* point;
    bool committed;
  } cases[] = {
      {"commit-journals-synced", false}, {"commit-redo-written", true}, {"commit-s-written", true},
      {"commit-s2-written", true},       {"commit-journals-cut", true}, {"commit-files-deleted", true},
      {"commit-files-flushed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    TearDown();  // fresh files for each step
    SetUp();
    platform::AddFault(platform::kFaultCrash, c.point, kCrashCode);
    EXPECT_EXIT(
        {
          CommitStatus(company(), new_s_, new_s2_, extras_);
          std::exit(0);
        },
        ::testing::ExitedWithCode(kCrashCode), "");
    platform::ClearFaults();
    // The next program opens the company (it has written nothing yet): its first read
    // completes the commit.
    ClearJournalSlotsWritten();
    PrimaryStatus s = ReadStatus(company());
    SecondaryStatus s2;
    ASSERT_EQ(ReadStatus2(company(), s2), 0);
    if (c.committed) {
      EXPECT_TRUE(NewState());
      EXPECT_EQ(s.StatusValue[2], 6);
      EXPECT_EQ(s2.JournalRecords[1], 3);
    } else {
      EXPECT_TRUE(OldState());
      EXPECT_EQ(s.StatusValue[2], 5);
      EXPECT_EQ(s2.JournalRecords[1], 0);
    }
    // Either way the journal holds what its counter counts, and nothing more.
    EXPECT_EQ(Read("G-ACMECO.J1").size(), static_cast<size_t>(s2.JournalRecords[1]) * 17);
  }
}

// Files replaced whole with the commit (a posting's ledger, the configuration)
// change with the status files: old beside old, new beside new, at every crash point.
TEST_F(StatusCommit, FilesReplacedWithTheCommitChangeWithIt) {
  for (const char* point : {"commit-journals-synced", "commit-redo-written", "commit-s2-written",
                            "commit-files-replaced", "commit-files-deleted", "commit-files-flushed", ""}) {
    SCOPED_TRACE(point);
    TearDown();
    SetUp();
    Write("G-ACMECO.L", "old ledger");
    Write("G-ACMECO.CNF", "old configuration");
    extras_.replace_files = {{"B:G-ACMECO.L", "new ledger"}, {"G-ACMECO.CNF", "new configuration"}};
    if (*point != 0) {
      platform::AddFault(platform::kFaultCrash, point, kCrashCode);
      EXPECT_EXIT(
          {
            CommitStatus(company(), new_s_, new_s2_, extras_);
            std::exit(0);
          },
          ::testing::ExitedWithCode(kCrashCode), "");
      platform::ClearFaults();
      ClearJournalSlotsWritten();
      CompleteStatusCommit(company());
    } else {
      CommitStatus(company(), new_s_, new_s2_, extras_);
    }
    const bool committed = std::string(point) != "commit-journals-synced";
    EXPECT_EQ(committed ? NewState() : OldState(), true);
    EXPECT_EQ(Read("G-ACMECO.L"), committed ? "new ledger" : "old ledger");
    EXPECT_EQ(Read("G-ACMECO.CNF"), committed ? "new configuration" : "old configuration");
  }
  // A file on another drive is refused before anything is written.
  TearDown();
  SetUp();
  extras_.replace_files = {{"C:G-ACMECO.L", "x"}};
  EXPECT_THROW(CommitStatus(company(), new_s_, new_s2_, extras_), platform::Error);
  EXPECT_TRUE(OldState());
}

TEST_F(StatusCommit, ACrashWhileCompletingIsCompletedByTheNextReader) {
  platform::AddFault(platform::kFaultCrash, "commit-s-written", kCrashCode);
  EXPECT_EXIT(
      {
        CommitStatus(company(), new_s_, new_s2_, extras_);
        std::exit(0);
      },
      ::testing::ExitedWithCode(kCrashCode), "");
  // The recovery itself crashes half-way ...
  EXPECT_EXIT(
      {
        CompleteStatusCommit(company());
        std::exit(0);
      },
      ::testing::ExitedWithCode(kCrashCode), "");
  platform::ClearFaults();
  // ... and is done again.
  EXPECT_TRUE(CompleteStatusCommit(company()));
  EXPECT_TRUE(NewState());
}

TEST_F(StatusCommit, AFullDiskBeforeTheRedoFileChangesNothing) {
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.S$", platform::kDiskFull);
  EXPECT_EQ(ERROR_OF(CommitStatus(company(), new_s_, new_s2_, extras_)), platform::kDiskFull);
  EXPECT_FALSE(Exists("G-ACMECO.S$"));
  EXPECT_FALSE(CompleteStatusCommit(company()));
  EXPECT_TRUE(OldState());
}

TEST_F(StatusCommit, AFailureAfterTheRedoFileIsFinishedLater) {
  // The secondary file cannot be replaced (the disk fills up under it).
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.S2", platform::kDiskFull);
  EXPECT_EQ(ERROR_OF(CommitStatus(company(), new_s_, new_s2_, extras_)), platform::kDiskFull);
  EXPECT_TRUE(Exists("G-ACMECO.S$"));
  SecondaryStatus s2;
  ASSERT_EQ(ReadStatus2(company(), s2), 0);  // completes the commit first
  EXPECT_EQ(s2.JournalRecords[1], 3);
  EXPECT_TRUE(NewState());
}

// The pair of reads a program starts with completes the commit once, in the first of them.
TEST_F(StatusCommit, TheStatusReadCompletesTheCommitForTheSecondaryReadAfterIt) {
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.S2", platform::kDiskFull);
  EXPECT_EQ(ERROR_OF(CommitStatus(company(), new_s_, new_s2_, extras_)), platform::kDiskFull);
  platform::ClearFaults();
  ReadStatus(company());
  EXPECT_FALSE(Exists("G-ACMECO.S$"));
  SecondaryStatus s2;
  ASSERT_EQ(ReadStatus2AfterStatus(company(), s2), 0);
  EXPECT_EQ(s2.JournalRecords[1], 3);
  EXPECT_TRUE(NewState());
}

TEST_F(StatusCommit, ADamagedRedoFileIsDroppedAndTheFilesStay) {
  for (const std::string& junk : {std::string("garbage"), std::string("ZAL STATUS COMMIT\r\nS 999999\r\n"),
                                  std::string("ZAL STATUS COMMIT\r\nS 0\r\nS2 0\r\nEND 1\r\n")}) {
    Write("G-ACMECO.S$", junk);
    EXPECT_FALSE(CompleteStatusCommit(company()));
    EXPECT_FALSE(Exists("G-ACMECO.S$"));
    EXPECT_TRUE(OldState());
  }
}

// A crash of the machine keeps only what was flushed. The commit flushes the journal and the
// redo file before the directory flush that makes the redo file count; the status files, the
// cut journal and the directory (renames, the deletion) before the redo file is removed; the
// removal last. Each once.
TEST_F(StatusCommit, TheFlushesComeInTheOrderACrashOfTheMachineNeeds) {
  const std::string directory = machine().DriveDirectory('B');
  platform::StartOperationLog();
  CommitStatus(company(), new_s_, new_s2_, extras_);
  std::vector<std::string> flushes;
  for (const platform::Flush& f : platform::Flushes(platform::TakeOperationLog())) {
    if (f.directory) {
      flushes.push_back(f.path == directory ? "directory" : f.path);
    } else {
      ASSERT_EQ(f.path.rfind(directory + "/", 0), 0u) << f.path;
      flushes.push_back(f.path.substr(directory.size() + 1));
    }
  }
  ASSERT_EQ(flushes.size(), 8u) << ::testing::PrintToString(flushes);
  EXPECT_EQ(std::vector<std::string>(flushes.begin(), flushes.begin() + 3),
            (std::vector<std::string>{"G-ACMECO.J1", "G-ACMECO.S$", "directory"}));
  // Step 3's files in any order among themselves.
  std::vector<std::string> step3(flushes.begin() + 3, flushes.begin() + 6);
  std::sort(step3.begin(), step3.end());
  EXPECT_EQ(step3, (std::vector<std::string>{"G-ACMECO.J1", "G-ACMECO.S", "G-ACMECO.S2"}));
  EXPECT_EQ(std::vector<std::string>(flushes.begin() + 6, flushes.end()),
            (std::vector<std::string>{"directory", "directory"}));
  EXPECT_TRUE(NewState());
}

// A program killed in step 3 handed the new status files and their names to the file system
// without flushing them. Doing step 3 again finds them holding the new bytes and writes
// nothing, but must still flush them, and the directory, before the redo file goes.
TEST_F(StatusCommit, ACompletionFlushesWhatTheKilledCommitLeftUnflushed) {
  platform::AddFault(platform::kFaultCrash, "commit-files-deleted", kCrashCode);
  EXPECT_EXIT(
      {
        CommitStatus(company(), new_s_, new_s2_, extras_);
        std::exit(0);
      },
      ::testing::ExitedWithCode(kCrashCode), "");
  platform::ClearFaults();
  const std::string directory = machine().DriveDirectory('B');
  platform::StartOperationLog();
  EXPECT_TRUE(CompleteStatusCommit(company()));
  std::vector<std::string> flushes;
  for (const platform::Flush& f : platform::Flushes(platform::TakeOperationLog()))
    flushes.push_back(f.directory ? (f.path == directory ? "directory" : f.path) : f.path.substr(directory.size() + 1));
  EXPECT_EQ(flushes, (std::vector<std::string>{"G-ACMECO.S", "G-ACMECO.S2", "directory", "directory"}));
  EXPECT_TRUE(NewState());
}

// The journal file was created by the batch that crashed before (its name perhaps never
// flushed). A crash of the machine before the commit point's directory flush ended may keep
// the redo file's name without the journal's: the commit did not happen, and the redo file is
// dropped rather than counting records that are not there.
TEST_F(StatusCommit, ARedoFileBesideAMissingJournalIsDropped) {
  platform::AddFault(platform::kFaultCrash, "commit-redo-written", kCrashCode);
  EXPECT_EXIT(
      {
        CommitStatus(company(), new_s_, new_s2_, extras_);
        std::exit(0);
      },
      ::testing::ExitedWithCode(kCrashCode), "");
  platform::ClearFaults();
  ASSERT_TRUE(Exists("G-ACMECO.S$"));
  const std::string redo = Read("G-ACMECO.S$");
  ASSERT_TRUE(PendingStatusOf(company(), redo).has_value());
  ASSERT_EQ(::unlink((machine().DriveDirectory('B') + "/G-ACMECO.J1").c_str()), 0);
  EXPECT_FALSE(PendingStatusOf(company(), redo).has_value());  // the company tool sees the old state too
  PrimaryStatus s = ReadStatus(company());
  EXPECT_EQ(s.StatusValue[2], 5);
  EXPECT_FALSE(Exists("G-ACMECO.S$"));
  EXPECT_TRUE(OldState());
}

TEST_F(StatusCommit, AnOpenBatchIsClosedAndOnlyWrittenSlotsAreCut) {
  // Slot 2 holds records beyond its counter too, but this batch never wrote it: the commit
  // leaves it alone (the next program to open the company cuts it).
  Write("G-ACMECO.J2", std::string(2 * 17, 'q'));
  const std::vector<DistributionLine> lines = {{1010, 0, 5}};
  ASSERT_EQ(WriteJournalEntry(company(), new_s2_, 6, 850111, "7", lines, ""), 0);
  EXPECT_EQ(OpenJournalSlot(), 1);
  CommitStatus(company(), new_s_, new_s2_);
  EXPECT_EQ(OpenJournalSlot(), 0);
  EXPECT_EQ(Read("G-ACMECO.J1").size(), 5u * 17);
  EXPECT_EQ(Read("G-ACMECO.J2").size(), 2u * 17);
  EXPECT_TRUE(Exists("G-ACMECO.EJ"));  // not asked to delete it this time
}

// Opening the company (its first status read in a program) leaves every journal file with what
// its counter counts and removes the company's temporary files of crashed replacements; the
// slot this program's batch has written, another company's files and a replacement under way
// are left alone.
TEST_F(StatusCommit, OpeningTheCompanyCutsEveryJournalAndRemovesItsLeftovers) {
  old_s2_.OpenPeriods = 3;
  old_s2_.JournalRecords[2] = 1;
  old_s2_.JournalRecords[3] = 5;
  ASSERT_EQ(WriteStatus2(company(), old_s2_), 0);
  Write("G-ACMECO.J2", std::string(3 * 17, 'q'));  // an import stopped in the other period
  Write("G-ACMECO.J3", std::string(2 * 17, 'r'));  // shorter than its counter: kept as it is
  const std::vector<std::string> leftovers = {".G-ACMECO.S.zal-Ab12Cd", ".G-ACMECO.zal-xY9876", ".G-ACMECO.S2.zal-000000"};
  const std::vector<std::string> others = {".G-OTHER.S.zal-Ab12Cd", ".G-ACMECO.S.zal-short", ".zal-lock-ACMECO"};
  for (const auto& name : leftovers) Write(name, "half a file");
  Write(".P-ACMECO.001.zal-Ar12Ch", "half a closed period's archive");  // replaced with the status files
  for (const auto& name : others) Write(name, "not ours");
  // A link with a leftover's name goes as a name; what it points to stays. A directory or a
  // FIFO with such a name is none of ours: it stays, and does not stop the status read.
  const std::string dir = machine().DriveDirectory('B');
  Write("OUTSIDE.TXT", "kept");
  ASSERT_EQ(::symlink((dir + "/OUTSIDE.TXT").c_str(), (dir + "/.G-ACMECO.L.zal-Lk56Jh").c_str()), 0);
  const std::vector<std::string> strays = {dir + "/.G-ACMECO.S.zal-Dr12Ab", dir + "/.G-ACMECO.X.zal-Ff00Ff"};
  ASSERT_EQ(::mkdir(strays[0].c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(strays[1].c_str(), 0644), 0);
  platform::FileReplacement under_way("B:G-ACMECO.P");
  // This program's batch in slot 1 (written by the fixture) is its own commit's business.
  ASSERT_EQ(JournalSlotsWritten(), 2u);
  EXPECT_EQ(platform::LeftoverReplacements("B:G-ACMECO.*").size(), leftovers.size() + 1);
  EXPECT_EQ(platform::StrayReplacementNames("B:G-ACMECO.*"), strays);

  PrimaryStatus s = ReadStatus(company());
  EXPECT_EQ(s.StatusValue[2], 5);
  EXPECT_EQ(Read("G-ACMECO.J1").size(), 4u * 17);
  EXPECT_EQ(Read("G-ACMECO.J2"), std::string(17, 'q'));
  EXPECT_EQ(Read("G-ACMECO.J3").size(), 2u * 17);
  for (const auto& name : leftovers) EXPECT_FALSE(Exists(name)) << name;
  EXPECT_FALSE(Exists(".P-ACMECO.001.zal-Ar12Ch"));
  for (const auto& name : others) EXPECT_TRUE(Exists(name)) << name;
  struct stat st {};
  EXPECT_NE(::lstat((dir + "/.G-ACMECO.L.zal-Lk56Jh").c_str(), &st), 0);
  EXPECT_EQ(Read("OUTSIDE.TXT"), "kept");
  for (const auto& path : strays) EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  EXPECT_EQ(platform::StrayReplacementNames("B:G-ACMECO.*"), strays);
  under_way.Write("P");
  under_way.Commit();
  EXPECT_EQ(Read("G-ACMECO.P"), "P");
}

}  // namespace

namespace {

// A file that the company's opening reads on the way and that is not a regular file (here a
// link) is error 75 in the routine of that file, not of the status file being read.
TEST_F(StatusCommit, AFileThatIsNoRegularFileIsReportedInItsOwnRoutine) {
  struct Case {
    std::string name;
    std::string routine;
  };
  // The redo file is read before the journals are tidied, and a program tidies once.
  const Case cases[] = {{"G-ACMECO.S$", "Read .S$"}, {"G-ACMECO.J3", "6801 Open .J"}};
  const std::string dir = machine().DriveDirectory('B');
  for (const Case& c : cases) {
    ASSERT_EQ(::symlink((dir + "/G-ACMECO.S").c_str(), (dir + "/" + c.name).c_str()), 0);
    SetRoutine("none");
    SecondaryStatus s2;
    EXPECT_EQ(ReadStatus2(company(), s2), platform::kPathFileAccess) << c.name;
    EXPECT_EQ(RoutineName(), c.routine) << c.name;
    ::unlink((dir + "/" + c.name).c_str());
  }
  // The company's lock file likewise, when the session takes the company.
  ReleaseCompany();
  ::unlink((dir + "/.zal-lock-ACMECO").c_str());
  ASSERT_EQ(::symlink((dir + "/G-ACMECO.S").c_str(), (dir + "/.zal-lock-ACMECO").c_str()), 0);
  SetRoutine("6911 Read .CNF");
  EXPECT_EQ(ERROR_OF(EnsureHeld(company())), platform::kPathFileAccess);
  EXPECT_EQ(RoutineName(), "Lock company");
  ::unlink((dir + "/.zal-lock-ACMECO").c_str());
  ASSERT_EQ(EnsureHeld(company()), CompanyHold::kHeld);
  // Once they are gone the read goes on in its own name.
  SecondaryStatus s2;
  EXPECT_EQ(ReadStatus2(company(), s2), 0);
  EXPECT_EQ(RoutineName(), "8121 Read .S2");
}

}  // namespace
