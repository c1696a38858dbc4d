// The conversion's replacement of a company's files: whatever instant a crash hits, the next
// opening of the company ends with the company wholly converted (once the replacement has
// begun) or wholly old (before), never a mix.
#include "common/conversion_commit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "company_fixture.h"
#include "platform/dos_directory.h"
#include "platform/dos_name.h"
#include "platform/faults.h"

namespace {

using namespace common;

constexpr int kCrashCode = 42;

const std::vector<std::string> kConverted = {"P", "SJ", "CNF", "S", "S2", "L", "X"};
const std::vector<std::string> kOld = {"P", "SJ", "CNF", "S", "L", "X", "J", "SUM", "LOG"};

// Runs `work` in a child process; its exit code (0 when it returns).
int InChild(const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ConversionCommit : public CompanyFiles {
 protected:
  // The company's old files on B, and the converted ones under G-TEMP where the conversion has
  // them when it commits: on B itself, or (another target) also renamed on C.
  void Lay(char target) {
    for (const std::string& e : kOld) Write("G-ACMECO." + e, "old " + e);
    for (const std::string& e : kConverted) Write("G-TEMP." + e, "new " + e);
    if (target == 'C') {
      for (const std::string& e : kConverted) machine().WriteFile('C', "G-ACMECO." + e, "new " + e);
    }
  }
  void Commit(char target) { ReplaceCompanyFiles('B', target, "ACMECO", kConverted, {"J", "SUM"}); }

  // Wholly converted: every converted file in place, the retired ones gone, the error log
  // kept, nothing of the conversion left on either drive.
  void ExpectConverted() {
    for (const std::string& e : kConverted) EXPECT_EQ(Read("G-ACMECO." + e), "new " + e) << e;
    EXPECT_FALSE(Exists("G-ACMECO.J"));
    EXPECT_FALSE(Exists("G-ACMECO.SUM"));
    EXPECT_EQ(Read("G-ACMECO.LOG"), "old LOG");
    EXPECT_TRUE(platform::FindDosFiles("B:G-TEMP.*").empty());
    EXPECT_TRUE(platform::FindDosFiles("B:X-ACMECO.*").empty());
    EXPECT_TRUE(platform::FindDosFiles("C:G-ACMECO.*").empty());
    EXPECT_TRUE(platform::FindDosFiles("C:G-TEMP.*").empty());
  }
  void ExpectOld() {
    for (const std::string& e : kOld) EXPECT_EQ(Read("G-ACMECO." + e), "old " + e) << e;
    EXPECT_FALSE(Exists("G-ACMECO.S2"));
    EXPECT_TRUE(platform::FindDosFiles("B:G-TEMP.*").empty());
    EXPECT_TRUE(platform::FindDosFiles("C:G-TEMP.*").empty());
    EXPECT_TRUE(platform::FindDosFiles("B:X-ACMECO.*").empty());
  }
  void Clear() {
    for (const char* pattern : {"B:*.*", "C:G-*.*"}) {
      if (!platform::FindDosFiles(pattern).empty()) platform::Kill(pattern);
    }
  }
};

TEST_F(ConversionCommit, TheReplacementPutsEveryNewFileInPlace) {
  for (const char target : {'B', 'C'}) {
    SCOPED_TRACE(target);
    Clear();
    Lay(target);
    Commit(target);
    ExpectConverted();
    EXPECT_FALSE(CompleteConversion(company())) << "nothing is left to recover";
  }
}

TEST_F(ConversionCommit, ACrashAtAnyStepIsCompletedWhenTheCompanyIsOpened) {
  for (const char target : {'B', 'C'}) {
    int steps = 0;
    for (int k = 0;; ++k) {
      SCOPED_TRACE(std::string("target ") + target + ", crash at step " + std::to_string(k));
      Clear();
      Lay(target);
      platform::AddFault(platform::kFaultCrash, "*", kCrashCode, k);
      const int code = InChild([&] { Commit(target); });
      platform::ClearFaults();
      if (code == 0) break;
      ASSERT_EQ(code, kCrashCode);
      ++steps;
      EXPECT_TRUE(Exists("X-ACMECO.CNV"));
      EXPECT_TRUE(CompleteConversion(company()));
      ExpectConverted();
    }
    // The commit, each of the seven new files put in place, the deletions.
    EXPECT_EQ(steps, 9) << target;
  }
}

TEST_F(ConversionCommit, ARecoveryInterruptedInItsTurnIsCompletedByTheNext) {
  Lay('C');
  platform::AddFault(platform::kFaultCrash, "conversion-new-in-place", kCrashCode, 2);
  ASSERT_EQ(InChild([&] { Commit('C'); }), kCrashCode);
  ASSERT_EQ(InChild([&] { CompleteConversion(company()); }), kCrashCode);
  platform::ClearFaults();
  EXPECT_TRUE(CompleteConversion(company()));
  ExpectConverted();
}

TEST_F(ConversionCommit, AFailedRenameIsFinishedByTheRecovery) {
  Lay('B');
  platform::AddFault(platform::kFaultRename, "G-TEMP.L", platform::kDiskNotReady);
  EXPECT_EQ(ERROR_OF(Commit('B')), platform::kDiskNotReady);
  platform::ClearFaults();
  EXPECT_EQ(Read("G-ACMECO.L"), "old L") << "the ledger's name keeps the old file until the new one takes it";
  EXPECT_EQ(Read("G-ACMECO.CNF"), "new CNF") << "the files before it are in place";
  EXPECT_TRUE(CompleteConversion(company()));
  ExpectConverted();
}

// An earlier version of the replacement renamed each old file aside ("X-" + code) before
// putting the new one in place: a company caught that way is completed too, and the old files
// set aside go.
TEST_F(ConversionCommit, OldFilesSetAsideByAnEarlierReplacementAreCompletedAndDeleted) {
  Lay('B');
  platform::AddFault(platform::kFaultCrash, "conversion-committed", kCrashCode);
  ASSERT_EQ(InChild([&] { Commit('B'); }), kCrashCode);
  platform::ClearFaults();
  platform::Rename("B:G-ACMECO.L", "B:X-ACMECO.L");   // set aside, the new one not yet in place
  platform::Rename("B:G-ACMECO.P", "B:X-ACMECO.P");
  platform::Rename("B:G-TEMP.P", "B:G-ACMECO.P");     // and one already in place
  EXPECT_TRUE(CompleteConversion(company()));
  ExpectConverted();
}

TEST_F(ConversionCommit, AConversionInterruptedBeforeTheReplacementIsRolledBack) {
  for (const bool cleanup : {false, true}) {
    SCOPED_TRACE(cleanup ? "cleanup" : "build");
    Clear();
    for (const std::string& e : kOld) Write("G-ACMECO." + e, "old " + e);
    if (cleanup) {
      // The target's files renamed half-way, two of them already copied back to B.
      MarkConversionCleanup('B', 'C', "ACMECO");
      machine().WriteFile('C', "G-ACMECO.P", "new P");
      machine().WriteFile('C', "G-TEMP.L", "new L");
      Write("G-TEMP.P", "new P");
    } else {
      BeginConversion('B', 'C', "ACMECO");
      machine().WriteFile('C', "G-TEMP.P", "new P");
      machine().WriteFile('C', "G-ACMECO.P", "another company ACMECO on C");
    }
    EXPECT_TRUE(CompleteConversion(company()));
    ExpectOld();
    EXPECT_FALSE(Exists("X-ACMECO.CNV"));
    // Before the clean-up the target's own files of that code are not the conversion's.
    EXPECT_EQ(machine().FileExists('C', "G-ACMECO.P"), !cleanup);
  }
}

TEST_F(ConversionCommit, ADamagedProgressFileIsDroppedAndNothingElseTouched) {
  Lay('B');
  Write("X-ACMECO.CNV", "ZAL CONVERSION\r\nCOMPANY ACMECO\r\nPHASE REPLACE\r\nTARGET =\r\nNEW L\r\nEND 1\r\n");
  EXPECT_FALSE(CompleteConversion(company()));
  EXPECT_FALSE(Exists("X-ACMECO.CNV"));
  EXPECT_EQ(Read("G-ACMECO.L"), "old L");
  EXPECT_EQ(Read("G-TEMP.L"), "new L");
}

}  // namespace

namespace {

// The temporary files a kill leaves while the conversion replaces its own files (the progress
// file, the "G-TEMP" files it builds, on either drive) go with the recovery that finds them:
// the roll-back, the completion, or the opening that finds only the progress file's temporary.
TEST_F(ConversionCommit, TheTemporaryFilesOfAKilledConversionGoWithItsRecovery) {
  const std::vector<std::string> on_b = {".G-TEMP.P.zal-Ab12Cd", ".X-ACMECO.CNV.zal-Xy34Zw"};
  const std::string on_c = ".G-TEMP.L.zal-Qq11Rr";
  const auto lay_leftovers = [&] {
    for (const std::string& name : on_b) Write(name, "half a file");
    machine().WriteFile('C', on_c, "half a file");
    Write(".X-OTHER.CNV.zal-Zz99Zz", "another company's");
  };
  const auto expect_gone = [&](bool with_c) {
    for (const std::string& name : on_b) EXPECT_FALSE(Exists(name)) << name;
    EXPECT_EQ(machine().FileExists('C', on_c), !with_c);
    EXPECT_TRUE(Exists(".X-OTHER.CNV.zal-Zz99Zz"));
  };
  {
    SCOPED_TRACE("rolled back");
    for (const std::string& e : kOld) Write("G-ACMECO." + e, "old " + e);
    BeginConversion('B', 'C', "ACMECO");
    lay_leftovers();
    EXPECT_TRUE(CompleteConversion(company()));
    ExpectOld();
    expect_gone(true);
  }
  {
    SCOPED_TRACE("completed");
    Clear();
    Lay('C');
    lay_leftovers();
    Commit('C');
    ExpectConverted();
    expect_gone(true);
  }
  {
    SCOPED_TRACE("only the progress file's temporary");
    machine().WriteFile('C', on_c, "half a file");
    lay_leftovers();
    Write(".G-TEMP.P.zal-Ab12Cd", "kept: no conversion of this company runs");
    EXPECT_FALSE(CompleteConversion(company()));
    EXPECT_FALSE(Exists(".X-ACMECO.CNV.zal-Xy34Zw"));
    EXPECT_TRUE(Exists(".G-TEMP.P.zal-Ab12Cd"));
  }
}

}  // namespace
