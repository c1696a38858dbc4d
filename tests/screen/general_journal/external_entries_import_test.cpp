// Enter External Entries (18): the screens, a successful import, a failed one, a full disk,
// and a crash at every step of the import's commit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/external_entries_file.h"
#include "tests/screen/general_journal/book_fixture.h"

namespace book_test {
namespace {

std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Two entries in January (one with a customer), one in February.
const std::string kFirst = Lines({"1", "15", "85", "2", "1", "1200", "c123", "12.5", "4000", "0", "-1250", "Invoice 4711"});
const std::string kSecond = Lines({"1", "31", "85", "2", "0", "6000", "", "500", "1100", "0", "-5.00"});
const std::string kThird = Lines({"2", "1", "85", "3", "2", "5100", "E5", "100", "1000", "", "-60", "2100", "v77", "-.4",
                                  "Payroll", "February"});
const std::string kEntries = kFirst + kSecond + kThird;
const std::string kX = "** External Entry **\x14";

class ExternalEntries : public BookTest {
 protected:
  static std::string FirstBytes() {
  return EntryBytes(6, 850115, "58", {{1200, 123, 1250}, {4000, 0, -1250}}, kX + "Invoice 4711\x14");
}
  static std::string SecondBytes() { return EntryBytes(6, 850131, "59", {{6000, 0, 500}, {1100, 0, -500}}, kX); }
  static std::string ThirdBytes() {
  return EntryBytes(6, 850201, "60", {{5100, 5, 100}, {1000, 0, -60}, {2100, 77, -40}},
                              kX + "Payroll\x14" "February\x14");
}

  // The state after the whole file was imported once.
  void ExpectAllBooked() {
    EXPECT_FALSE(Exists("G-ACMECO.EJ"));
    EXPECT_FALSE(Exists("G-ACMECO.S$"));
    EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 60);
    EXPECT_EQ(Read("G-ACMECO.J1"), FirstBytes() + SecondBytes());
    EXPECT_EQ(Read("G-ACMECO.J2"), ThirdBytes());
    const auto s2 = Status2OnDisk();
    EXPECT_EQ(s2.JournalEntries[1], 2);
    EXPECT_EQ(s2.JournalEntries[2], 1);
    EXPECT_EQ(s2.JournalLines[2], 3);
  }
  void ExpectNothingCounted() {
    EXPECT_EQ(StatusOnDisk().StatusValue[common::kLastEntryNumber], 57);
    const auto s2 = Status2OnDisk();
    for (int p = 1; p <= 4; ++p) {
      EXPECT_EQ(s2.JournalRecords[p], 0) << p;
      EXPECT_EQ(s2.JournalEntries[p], 0) << p;
    }
  }
};

TEST_F(ExternalEntries, AMissingFileIsReported) {
  EXPECT_FALSE(Run(18));
  EXPECT_EQ(Row(10), "                           An  external   entries  file");
  EXPECT_EQ(Row(11), "                           named  G-ACMECO.EJ  must  be");
  EXPECT_EQ(Row(12), "                           present on the data  disk to");
  EXPECT_EQ(Row(13), "                           run this command.");
  EXPECT_NE(Row(24).find("File Not Found"), std::string::npos) << ScreenText();
  machine().Type("\r");
  EXPECT_TRUE(Run(18));
  EXPECT_EQ(Finish().code, "NXT");
}

// A damaged entry number beyond any integer ("1E+30" in the status file) is the runtime's
// Overflow, never an entry number made up from it; nothing is booked, the file stays.
TEST_F(ExternalEntries, AnEntryNumberBeyondAnIntegerIsAnOverflow) {
  WriteCompany(CompanySetup{.last_entry_number = 1e30f});
  Write("G-ACMECO.EJ", kEntries);
  machine().Type("go\r");
  int number = 0;
  try {
    Run(18);
  } catch (const platform::Error& e) {
    number = e.number();
  }
  EXPECT_EQ(number, platform::kOverflow);
  EXPECT_EQ(Status2OnDisk().JournalEntries[1], 0);
  EXPECT_EQ(Read("G-ACMECO.EJ"), kEntries);
}

TEST_F(ExternalEntries, AnImportBooksEveryEntryAndDeletesTheFileInOneStep) {
  Write("G-ACMECO.EJ", kEntries);
  EXPECT_FALSE(Run(18));
  EXPECT_EQ(Row(10), "                            To  enter  the  external");
  EXPECT_EQ(Row(11), "                            entries, enter 'GO'");
  machine().Type("no\r");
  machine().Type("go\r");
  EXPECT_TRUE(Run(18));
  ExpectAllBooked();
}

// Years of the century window: an entry of 12/31/99 and one of 01/15/00 in periods that run
// from December 1999 into January 2000, then one of 2026.
TEST_F(ExternalEntries, EntriesOfThisCenturyGoToTheirPeriods) {
  CompanySetup straddle;
  straddle.periods[0][0] = 991201;
  straddle.periods[0][1] = 991231;
  straddle.periods[1][0] = 101;
  straddle.periods[1][1] = 131;
  WriteCompany(straddle);
  Write("G-ACMECO.EJ", Lines({"12", "31", "99", "2", "0", "6000", "", "500", "1100", "0", "-500"}) +
                           Lines({"1", "15", "00", "2", "0", "6000", "", "700", "1100", "0", "-700"}));
  machine().Type("go\r");
  EXPECT_TRUE(Run(18));
  EXPECT_EQ(Read("G-ACMECO.J1"), EntryBytes(6, 991231, "58", {{6000, 0, 500}, {1100, 0, -500}}, kX));
  EXPECT_EQ(Read("G-ACMECO.J2"), EntryBytes(6, 115, "59", {{6000, 0, 700}, {1100, 0, -700}}, kX));

  CompanySetup y2026;
  y2026.periods[0][0] = 261201;
  y2026.periods[0][1] = 261231;
  y2026.periods[1][0] = 270101;
  y2026.periods[1][1] = 270131;
  WriteCompany(y2026);
  Write("G-ACMECO.EJ", Lines({"12", "30", "26", "2", "0", "6000", "", "900", "1100", "0", "-900"}));
  machine().Type("go\r");
  EXPECT_TRUE(Run(18));
  EXPECT_EQ(Read("G-ACMECO.J1"), EntryBytes(6, 261230, "58", {{6000, 0, 900}, {1100, 0, -900}}, kX));
  EXPECT_EQ(Status2OnDisk().JournalEntries[1], 1);
}

TEST_F(ExternalEntries, EndAtTheQuestionLeavesTheFile) {
  Write("G-ACMECO.EJ", kEntries);
  machine().Type(F(2));
  EXPECT_TRUE(Run(18));
  EXPECT_EQ(ending_, general_journal::Ending::kFlush);
  EXPECT_EQ(Read("G-ACMECO.EJ"), kEntries);
}

TEST_F(ExternalEntries, TwoGoodEntriesAndABadThirdCountNothingAndKeepTheFile) {
  const std::string bad = Lines({"2", "1", "85", "1", "0", "3000"});
  Write("G-ACMECO.EJ", kFirst + kSecond + bad);
  machine().Type("GO\r");
  EXPECT_FALSE(Run(18));
  EXPECT_EQ(Row(10), "                            An error has been found.");
  EXPECT_EQ(Row(11), "                               Record number =  29");
  EXPECT_EQ(Row(12), "                               Entry number  =  3");
  EXPECT_EQ(Row(13), "                               Line  number  =  6");
  EXPECT_EQ(Row(14), "                               Error         = '3000'");
  EXPECT_NE(Row(24).find("Invalid Account Number"), std::string::npos) << ScreenText();
  EXPECT_EQ(Read("G-ACMECO.EJ"), kFirst + kSecond + bad);
  ExpectNothingCounted();

  // The records the failed import wrote lie beyond the counters: the next entry saved to the
  // period takes their place, and the file is cut back to what is counted.
  machine().Type("1\r15\r85\r1000\r5\r4000\r5-\r\r\rY\r");
  EXPECT_FALSE(Run(16));
  EXPECT_EQ(Read("G-ACMECO.J1"), EntryBytes(6, 850115, "58", {{1000, 0, 5}, {4000, 0, -5}}, ""));
}

TEST_F(ExternalEntries, EveryErrorCodeReachesTheErrorLine) {
  struct Case {
    std::string file;
    const char* message;
  };
  const Case cases[] = {
      {"", "File Empty"},
      {Lines({"1", "15", "78"}), "Number Out of Range"},
      {Lines({"1", "15", "85", "1", "0", "3000"}), "Invalid Account Number"},
      {Lines({"1", "15", "85", "1", "0", "1200", "V123"}), "Invalid Sub Account Number"},
      {Lines({"1", "15", "85", "1", "0", "1000", "0", "5"}), "Nonzero Balance"},
      {Lines({"1", "15", "85", "2", "1", "1000", "0", "5", "4000", "0", "-5", std::string(36, 'x')}),
       "Text Record Too Long"},
      {Lines({"1", "15", "85", "1", "0", "1000", "0", "12.345"}), "Number Out of Range"},
      {Lines({"x"}), "Invalid Data"},
      {Lines({"1", "15", "85"}), "Incomplete Data"},
  };
  for (const Case& c : cases) {
    Write("G-ACMECO.EJ", c.file);
    machine().Type("GO\r");
    EXPECT_FALSE(Run(18));
    EXPECT_NE(Row(24).find(c.message), std::string::npos) << c.message << "\n" << ScreenText();
    EXPECT_TRUE(Exists("G-ACMECO.EJ"));
  }
  ExpectNothingCounted();
}

TEST_F(ExternalEntries, AFullDiskEndsThroughTheErrorTrapWithNothingCounted) {
  Write("G-ACMECO.EJ", kEntries);
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 5);
  machine().Type("GO\r");
  EXPECT_FALSE(Run(18));
  EXPECT_NE(Row(24).find("Disk Capacity Exceeded"), std::string::npos) << ScreenText();
  EXPECT_EQ(Read("G-ACMECO.EJ"), kEntries);
  ExpectNothingCounted();

  // After the message the program ends through the error trap.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.J1", platform::kDiskFull, 5);
  machine().Type("GO\r");
  machine().Type("\r");
  int number = 0;
  try {
    Run(18);
  } catch (const platform::Error& e) {
    number = e.number();
  }
  EXPECT_EQ(number, 101);
  EXPECT_EQ(Read("G-ACMECO.EJ"), kEntries);
  ExpectNothingCounted();
}

// A crash at each step of the import, one step further each time: the k-th crash point of
// the run (entry after entry, the end of the reading, every step of the status commit) ends
// the process at once. The command run again afterwards must always leave every entry booked
// exactly once: either the crash came before the commit point (the file is there, nothing
// counts, and the new run books it all), or after it (the next start completes the commit).
TEST_F(ExternalEntries, ACrashAtAnyStepLeavesTheImportWholeOrUndone) {
  int crashes = 0, before_commit = 0, after_commit = 0;
  for (int k = 0; k < 50; ++k) {
    WriteCompany(CompanySetup{});
    for (const char* name : {"G-ACMECO.J1", "G-ACMECO.J2", "G-ACMECO.S$"}) {
      std::remove((machine().DriveDirectory('B') + "/" + name).c_str());
    }
    Write("G-ACMECO.EJ", kEntries);
    ForgetOpenFiles();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      platform::AddFault(platform::kFaultCrash, "*", 77, k);
      machine().Type("GO\r");
      try {
        Run(18);
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0) break;  // the run passed every crash point
    ASSERT_EQ(WEXITSTATUS(status), 77) << "crash point " << k;
    ++crashes;

    // Whatever the crash left: the entries count exactly when the file is gone.
    common::StartProgram(common::kGeneralJournal);
    common::CompleteStatusCommit(common::Frame().company);
    if (Exists("G-ACMECO.EJ")) {
      ++before_commit;
      ExpectNothingCounted();
      machine().Type("GO\r");
      EXPECT_TRUE(Run(18)) << "crash point " << k;
    } else {
      ++after_commit;
    }
    ExpectAllBooked();
    if (HasFailure()) {
      ADD_FAILURE() << "after a crash at point " << k;
      break;
    }
  }
  RecordProperty("crash_points", crashes);
  // Three entries, the end of the file, and the commit's own steps.
  EXPECT_GE(crashes, 8);
  EXPECT_GE(before_commit, 5);
  EXPECT_GE(after_commit, 3);
}

}  // namespace
}  // namespace book_test
