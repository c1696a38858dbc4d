// Q01XFORM from its start to its last screen: the three arrangements of program and data
// drives, the refusals, the diskette changes, and what it leaves on the disks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "common/company_config.h"
#include "common/conversion_commit.h"
#include "common/ledger.h"
#include "common/old_ledger.h"
#include "common/record_fields.h"
#include "platform/error.h"
#include "tests/screen/conversion/xform_fixture.h"

namespace xform_test {
namespace {

const char* const kConvertedFiles =
    "G-OLDCO1.CNF G-OLDCO1.EJ G-OLDCO1.L G-OLDCO1.LOG G-OLDCO1.P G-OLDCO1.S G-OLDCO1.S2 G-OLDCO1.SJ G-OLDCO1.X";

std::string Centred(const std::string& text) { return std::string(static_cast<size_t>((79 - text.size() + 1) / 2), ' ') + text; }

std::string At(int column, const std::string& text) { return std::string(static_cast<size_t>(column), ' ') + text; }

class Conversion : public XformTest {
 protected:
  // What every arrangement must end with: the company on `drive` in the current format, as
  // `zaltool check` and the programs read it, with the values the conversion carries over,
  // resets and computes.
  void ExpectConverted(char drive) {
    EXPECT_EQ(Check(drive), std::vector<std::string>{});
    const auto files = Files(drive);
    for (const char* e : {"P", "SJ", "EJ"}) {
      EXPECT_EQ(files.at(std::string("G-OLDCO1.") + e), old_files_.at(std::string("G-OLDCO1.") + e)) << e;
    }
    const common::Company company{drive, "OLDCO1"};
    common::CompanyConfig c;
    ASSERT_EQ(common::ReadConfig(company, c), 0);
    EXPECT_EQ(c.CompanyName, "Old Company");
    EXPECT_EQ(c.ConfigValue[common::config::kCheckbookBase], 0);
    EXPECT_EQ(c.ConfigValue[common::config::kCashReceiptsControl], 0);
    EXPECT_EQ(c.ConfigValue[common::config::kReceivablesControl], 1200);
    EXPECT_EQ(c.ItemName.size(), 3u);
    const common::PrimaryStatus s = common::ReadStatus(company);
    EXPECT_EQ(s.StatusValue[common::kLastEntryNumber], 41);
    for (int i = 7; i <= 9; ++i) EXPECT_EQ(s.StatusValue[static_cast<size_t>(i)], 0) << i;
    // Six accounts, a customer, no vendor (its section stays empty), the employee with its two
    // earnings records, the payee.
    EXPECT_EQ(s.SectionStart, (common::SectionStarts{1, 7, 8, 8, 9, 10, 12, 12}));
    EXPECT_EQ(files.at("G-OLDCO1.S2"), common::Status2FileText(common::NewSecondaryStatus()));

    const std::string& old_ledger = old_files_.at("G-OLDCO1.L");
    const std::string& ledger = files.at("G-OLDCO1.L");
    ASSERT_EQ(ledger.size(), 11u * 91);
    // Account 1001 (record 2): its balance is the old record's second amount, byte for byte.
    EXPECT_EQ(ledger.substr(91 + 35, 8), old_ledger.substr(51 + 43, 8));
    common::LedgerBytes b;
    std::copy_n(ledger.begin() + 7 * 91, 91, b.begin());
    const common::LedgerRecord employee = common::DecodeLedgerRecord(common::kEmployees, b);
    EXPECT_EQ(employee.Name, "Walt Ferris");
    EXPECT_EQ(employee.EarningsRecord, (std::array<int, 4>{9, 10, 0, 0}));
    EXPECT_EQ(ledger.substr(9 * 91 + 2, 48), old_ledger.substr(9 * 51 + 2, 48)) << "the second earnings record";
    std::copy_n(ledger.begin() + 10 * 91, 91, b.begin());
    const common::LedgerRecord payee = common::DecodeLedgerRecord(common::kPayees, b);
    EXPECT_EQ(payee.BucketWordA[0], 6100);
    EXPECT_EQ(payee.BucketWordB[0], 1200);
  }

  std::string Row(int row) { return machine().Row(row); }

  // The error number the run ends with (it reaches the error trap), 0 when it ends normally.
  int ErrorOfRun() {
    try {
      Run();
    } catch (const platform::Error& e) {
      return e.number();
    }
    return 0;
  }
};

TEST_F(Conversion, OnAFixedDiskOrBackToTheDataDiskette) {
  for (const Drives& d : {kDataOnFixedDisk, kDataOnDiskette}) {
    SCOPED_TRACE(d.name);
    Arrange(d);
    const std::string program_disk = Names(Files(d.program));
    std::string warning, finished;
    Type("g");
    Then([&] { warning = machine().Screen(); });
    Type("o\r");  // accepted in either case
    Then([&] { finished = machine().Screen(); });
    Type("\r");
    Run();

    EXPECT_NE(warning.find(Centred(" W A R N I N G  !") + "\n"), std::string::npos) << warning;
    for (const char* line : {"The data for company OLDCO1 is about to be permanently changed.",
                             "If you have not backed up this data, do so before proceeding.",
                             "Enter 'GO' to continue with the conversion process."}) {
      EXPECT_NE(warning.find("\n" + Centred(line) + "\n"), std::string::npos) << line << "\n" << warning;
    }
    EXPECT_NE(warning.find("\n" + Centred("Otherwise, to abort the conversion press ESC. ") + " g\n"), std::string::npos)
        << "the answer one column after the text\n" << warning;

    EXPECT_NE(finished.find(At(10, "The data for company OLDCO1 has been successfully converted.")), std::string::npos)
        << finished;
    const std::string resides = std::string("===>   The new data resides on drive ") + d.data + ".   <===";
    EXPECT_NE(finished.find("\n" + Centred(resides) + "\n"), std::string::npos) << finished;
    EXPECT_NE(finished.find(At(10, "4.  Edit budget figures, command 72.10, if you will be using budgets.")),
              std::string::npos);
    EXPECT_NE(finished.find(At(10, "Press Enter to continue.")), std::string::npos);

    // The retired files of the older version are gone, the error log is kept, and nothing of
    // the conversion is left on either drive.
    EXPECT_EQ(Names(Files(d.data)), kConvertedFiles);
    EXPECT_EQ(Names(Files(d.program)), program_disk);
    ExpectConverted(d.data);
    TearDown();
  }
}

TEST_F(Conversion, OnTwoDiskettesTheWorkDiskBecomesTheDataDisk) {
  Arrange(kTwoDiskettes);
  const std::string program_disk = machine().DriveDirectory('A');
  const std::string data_disk = machine().DriveDirectory('B');
  const std::string work_disk = machine().NewDirectory("work");
  {
    std::ofstream(work_disk + "/LEFTOVER.TXT") << "whatever the disk held";
  }
  std::string swap_screen, refused_blank, finished, change_screen, refused_program;
  Type("GO\r");
  Type("G");
  Then([&] { swap_screen = machine().Screen(); });
  Type("O\r");  // the program disk is still in drive A
  Then([&] { refused_blank = Row(24); });
  Type(" ");
  Then([&] { machine().InsertDisk('A', work_disk); });
  Type("GO\r");
  Then([&] { finished = machine().Screen(); });
  Type("\r");
  Then([&] { change_screen = machine().Screen(); });
  Type("\r");  // the work disk is still in drive A
  Then([&] { refused_program = Row(24); });
  Type(" ");
  Then([&] {
    machine().InsertDisk('B', work_disk);
    machine().InsertDisk('A', program_disk);
  });
  Type("\r");
  Run();

  EXPECT_NE(swap_screen.find(At(12, "Replace the disk in drive A with a newly formatted disk.")), std::string::npos)
      << swap_screen;
  EXPECT_NE(swap_screen.find(At(12, "When ready to continue enter 'GO',")), std::string::npos);
  EXPECT_NE(swap_screen.find(At(12, "Otherwise, press  ESC G\n")), std::string::npos) << swap_screen;
  const std::string incorrect = " Incorrect Disk in Drive A ";
  EXPECT_EQ(refused_blank + " ", std::string((80 - incorrect.size() + 1) / 2, ' ') + incorrect);
  EXPECT_EQ(refused_program, refused_blank);
  EXPECT_NE(finished.find("\n" + Centred("===>   The new data resides on drive A.   <===") + "\n"), std::string::npos)
      << finished;
  EXPECT_NE(change_screen.find(At(11, "Please perform the following:")), std::string::npos) << change_screen;
  EXPECT_NE(change_screen.find(At(11, "1.  Replace the disk in drive B with the disk in drive A.")), std::string::npos);
  EXPECT_NE(change_screen.find(At(11, "2.  Store the disk removed from drive B in a safe place.")), std::string::npos);
  EXPECT_NE(change_screen.find(At(11, "3.  Insert your G/A Maintain disk in A.")), std::string::npos);
  EXPECT_NE(change_screen.find(At(11, "Press Enter to continue.")), std::string::npos);

  // The emptied work disk holds the converted company alone; the old data disk and the
  // program disk are as they were.
  EXPECT_EQ(Names(FilesIn(work_disk)),
            "G-OLDCO1.CNF G-OLDCO1.EJ G-OLDCO1.L G-OLDCO1.P G-OLDCO1.S G-OLDCO1.S2 G-OLDCO1.SJ G-OLDCO1.X");
  EXPECT_EQ(FilesIn(data_disk), old_files_);
  EXPECT_EQ(Names(FilesIn(program_disk)), "Q01SYCNF.ZAL");
  ExpectConverted('B');
}

TEST_F(Conversion, OldDataNotAtTheEndOfTheMonthIsRefused) {
  for (const char* state : {"1", "2"}) {
    SCOPED_TRACE(state);
    std::string text = kOldCompany;
    text.replace(text.find("value 7 = 5"), 0, std::string("period state = ") + state + "\n");
    Arrange(kDataOnFixedDisk, text);
    std::string refusal;
    Then([&] { refusal = machine().Screen(); });
    Type("\r");
    Run();
    EXPECT_EQ(Row(7), At(10, "You must first return to the older version of General Accounting")) << refusal;
    EXPECT_EQ(Row(9), At(10, "and execute  the End-of-Month command  on  your data  before the"));
    EXPECT_EQ(Row(11), At(10, "conversion process can proceed."));
    EXPECT_EQ(Row(14), At(10, "Press Enter to continue."));
    EXPECT_EQ(Files('C'), old_files_);
    TearDown();
  }
}

TEST_F(Conversion, EscapeLeavesEverythingAsItWas) {
  struct Case {
    const char* where;
    Drives drives;
    const char* keys;
  };
  for (const Case& c : {Case{"at the warning", kDataOnFixedDisk, "\x1b"},
                        Case{"at the diskette prompt", kTwoDiskettes, "GO\r\x1b"}}) {
    SCOPED_TRACE(c.where);
    Arrange(c.drives);
    const auto program_disk = Files(c.drives.program);
    Type(c.keys);
    Run();
    EXPECT_EQ(Files(c.drives.data), old_files_);
    EXPECT_EQ(Files(c.drives.program), program_disk);
    TearDown();
  }
}

TEST_F(Conversion, AnEmployeeWhoseEarningsRecordsWouldOverwriteTheNextAccountIsRefused) {
  Arrange(kDataOnFixedDisk);
  // The employee (record 8) names a third earnings record; three payroll items reserve two.
  std::string ledger = old_files_.at("G-OLDCO1.L");
  ledger[7 * 51 + 35 + 4] = 11;
  machine().WriteFile('C', "G-OLDCO1.L", ledger);
  old_files_ = Files('C');
  Type("\r");
  Run();
  EXPECT_EQ(Row(7), At(10, "Employee 301 has more earnings records than the payroll items"));
  EXPECT_EQ(Row(9), At(10, "of the company configuration provide for.  Correct this with the"));
  EXPECT_EQ(Row(11), At(10, "older version of General Accounting before the conversion."));
  EXPECT_EQ(Files('C'), old_files_);
}

// Fewer earnings records than the payroll items reserve room for (an employee with no earnings
// in the older version has none): converted as they are, and the company tool's check, which
// asks the same rule, finds nothing wrong.
TEST_F(Conversion, AnEmployeeWithFewerEarningsRecordsIsConvertedAndChecksClean) {
  for (const int earnings : {1, 0}) {
    SCOPED_TRACE(std::to_string(earnings) + " earnings records");
    Arrange(kDataOnFixedDisk);
    std::string ledger = old_files_.at("G-OLDCO1.L");
    for (int i = earnings; i < 4; ++i) ledger[7 * 51 + 35 + 2 * i] = ledger[7 * 51 + 36 + 2 * i] = 0;
    machine().WriteFile('C', "G-OLDCO1.L", ledger);
    Type("GO\r");
    Then([] {});
    Type("\r");
    Run();
    EXPECT_EQ(Check('C'), std::vector<std::string>{});
    const std::string converted = Files('C').at("G-OLDCO1.L");
    common::LedgerBytes b;
    std::copy_n(converted.begin() + 7 * 91, 91, b.begin());
    EXPECT_EQ(common::DecodeLedgerRecord(common::kEmployees, b).EarningsRecord,
              (earnings == 1 ? std::array<int, 4>{9, 0, 0, 0} : std::array<int, 4>{0, 0, 0, 0}));
    TearDown();
  }
}

// Old files that are not what the older version writes (a ledger of zeros, an index naming
// records it does not hold or naming one twice, keys out of order) are refused before the
// warning, with nothing changed.
TEST_F(Conversion, ALedgerOrIndexOfGarbageIsRefusedBeforeTheWarning) {
  struct Case {
    const char* what;
    std::function<void(std::string& ledger, std::string& index)> damage;
    const char* reason;
  };
  // The index file: a 7-byte header, then four bytes a slot (key, record) from slot 0.
  const std::vector<Case> cases = {
      {"a ledger of zeros", [](std::string& l, std::string&) { l.assign(l.size(), '\0'); },
       "record 1 holds another key than its index slot."},
      {"a name of zeros", [](std::string& l, std::string&) { std::fill_n(l.begin() + 51 + 4, 27, '\0'); },
       "record 2 holds no name."},
      {"a tab first in a name", [](std::string& l, std::string&) { l[51 + 4] = '\t'; }, "record 2 holds no name."},
      {"a control character last in a name", [](std::string& l, std::string&) { l[2 * 51 + 4 + 26] = '\x1F'; },
       "record 3 holds no name."},
      {"a slot beyond the ledger", [](std::string&, std::string& x) { x[7 + 4 * 2 + 2] = 99; },
       "index slot 2 names no record of the ledger."},
      {"a record named twice", [](std::string&, std::string& x) { x[7 + 4 * 2 + 2] = 1; },
       "index slot 2 names a record named before."},
      {"keys out of order", [](std::string& l, std::string& x) {
         std::swap(x[7 + 4 * 1 + 2], x[7 + 4 * 2 + 2]);
         std::swap(x[7 + 4 * 1], x[7 + 4 * 2]);
         std::swap(x[7 + 4 * 1 + 1], x[7 + 4 * 2 + 1]);
       },
       "index slot 2 is out of order."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(kDataOnFixedDisk);
    std::string ledger = old_files_.at("G-OLDCO1.L");
    std::string index = old_files_.at("G-OLDCO1.X");
    c.damage(ledger, index);
    machine().WriteFile('C', "G-OLDCO1.L", ledger);
    machine().WriteFile('C', "G-OLDCO1.X", index);
    old_files_ = Files('C');
    Type("\r");
    Run();
    EXPECT_EQ(Row(7), At(10, "The ledger of this company is damaged and cannot be converted:")) << machine().Screen();
    EXPECT_EQ(Row(9), At(10, c.reason));
    EXPECT_EQ(Row(11), At(10, "Restore it from a backup before the conversion can proceed."));
    EXPECT_EQ(Files('C'), old_files_);
    TearDown();
  }
}

TEST_F(Conversion, AFailureWhileBuildingLeavesTheOldCompanyAndNoTemporaryFiles) {
  Arrange(kDataOnDiskette);
  platform::AddFault(platform::kFaultWrite, "G-TEMP.L", platform::kDiskFull, 5);
  Type("GO\r");
  EXPECT_EQ(ErrorOfRun(), platform::kDiskFull) << "the full disk must reach the error trap";
  EXPECT_EQ(Files('B'), old_files_);
  EXPECT_EQ(Names(Files('C')), "Q01SYCNF.ZAL");
}

TEST_F(Conversion, AFailureDuringTheReplacementIsCompletedBeforeTheErrorTrap) {
  Arrange(kDataOnDiskette);
  // The fourth rename of a "G-TEMP.S2": written on C, renamed there, its copy written on B,
  // then renamed into the company's place on B.
  platform::AddFault(platform::kFaultRename, "G-TEMP.S2", platform::kDiskNotReady, 3);
  Type("GO\r");
  EXPECT_EQ(ErrorOfRun(), platform::kDiskNotReady) << "the failed rename must reach the error trap";
  EXPECT_EQ(Names(Files('B')), kConvertedFiles);
  EXPECT_EQ(Names(Files('C')), "Q01SYCNF.ZAL");
  ExpectConverted('B');
}

TEST_F(Conversion, TheBlankDiskProbeSendsOtherErrorsToTheErrorTrap) {
  Arrange(kTwoDiskettes);
  Type("GO\r");
  Then([&] { machine().InsertDisk('A', machine().DriveDirectory('A') + "/no-diskette"); });
  Type("GO\r");
  EXPECT_EQ(ErrorOfRun(), platform::kDiskNotReady) << "an empty drive is no blank diskette";
  EXPECT_EQ(Files('B'), old_files_);
}

TEST_F(Conversion, TheDataDiskIsNoWorkDisk) {
  // Two diskette drives, the data disk put in the program drive when a newly formatted one is
  // asked for: emptying it would lose the data being converted.
  Arrange(kTwoDiskettes);
  const std::string data_disk = machine().NewDirectory("data-disk");
  std::filesystem::copy(machine().DriveDirectory('B'), data_disk);
  std::string refused;
  Type("GO\r");
  Then([&] { machine().InsertDisk('A', data_disk); });
  Type("GO\r");
  Then([&] { refused = Row(24); });
  Type(" ");
  Type("\x1b");
  Run();
  EXPECT_NE(refused.find("Incorrect Disk in Drive A"), std::string::npos) << refused;
  EXPECT_EQ(Files('B'), old_files_);
  EXPECT_EQ(FilesIn(data_disk), FilesIn(machine().DriveDirectory('B')));
}

// Programs and data on one diskette drive: refused at the start, before the warning, with
// nothing changed; Enter leaves.
TEST_F(Conversion, ProgramsAndDataOnOneDisketteDriveAreRefusedAtTheStart) {
  Arrange({"programs and data on diskette A", 'A', kDiskette, 'A', kDiskette});
  std::string screen;
  Then([&] { screen = machine().Screen(); });
  Type("\r");
  Run();
  for (const std::string& line : {At(10, "The programs and the data for company OLDCO1 are both in drive A."),
                                  At(10, "The conversion needs the data disk in one drive and a newly"),
                                  At(10, "formatted disk in the program drive.  Nothing has been changed."),
                                  At(10, "Press Enter to continue.")}) {
    EXPECT_NE(screen.find("\n" + line + "\n"), std::string::npos) << line << "\n" << screen;
  }
  EXPECT_EQ(screen.find("W A R N I N G"), std::string::npos) << screen;
  EXPECT_EQ(Files('A'), old_files_);
}

// A crash at any step of the clean-up: the next opening of the company (the menu driver's
// recovery) finds it wholly converted or wholly old.
TEST_F(Conversion, ACrashAtAnyCleanupStepLeavesTheCompanyWholeWhenItIsOpened) {
  for (const Drives& d : {kDataOnFixedDisk, kDataOnDiskette}) {
    int crashes = 0, converted = 0;
    for (int k = 0;; ++k) {
      SCOPED_TRACE(std::string(d.name) + ", crash at step " + std::to_string(k));
      Arrange(d);
      Type("GO\r\r");
      platform::AddFault(platform::kFaultCrash, "*", 42, k);
      const pid_t pid = ::fork();
      if (pid == 0) {
        try {
          Run();
        } catch (...) {
          ::_exit(3);
        }
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(pid, &status, 0);
      platform::ClearFaults();
      platform::DropScriptInput();
      ASSERT_TRUE(WIFEXITED(status));
      if (WEXITSTATUS(status) == 0) {
        TearDown();
        break;
      }
      ASSERT_EQ(WEXITSTATUS(status), 42);
      ++crashes;
      common::CompleteConversion(common::Company{d.data, "OLDCO1"});
      if (Files(d.data).count("G-OLDCO1.S2") != 0) {
        ++converted;
        EXPECT_EQ(Names(Files(d.data)), kConvertedFiles);
        ExpectConverted(d.data);
      } else {
        EXPECT_EQ(Files(d.data), old_files_);
      }
      EXPECT_EQ(Names(Files(d.program)), "Q01SYCNF.ZAL") << "nothing of the conversion is left";
      TearDown();
    }
    // At least the commit, each of the seven new files put in place and the deletions.
    EXPECT_GE(crashes, 9) << d.name;
    EXPECT_GE(converted, 9) << d.name;
  }
}

}  // namespace
}  // namespace xform_test
