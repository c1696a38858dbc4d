#include "platform/dos_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/dos_directory.h"
#include "platform/error.h"
#include "temp_drives.h"

namespace {

using platform::DosName;
using platform::ParseDosName;
using platform::ResolveDosName;

class DosNameTest : public TempDrives {};

TEST_F(DosNameTest, ParsesDriveNameAndExtensionInUpperCase) {
  struct Case {
    const char* text;
    char drive;
    const char* file;
  };
  const Case cases[] = {
      {"C:G-ACME.J2", 'C', "G-ACME.J2"},
      {"c:g-acme.j2", 'C', "G-ACME.J2"},
      {"G-ACME.S2", 'C', "G-ACME.S2"},  // the default drive: the program drive
      {"A:Xyz", 'A', "XYZ"},
      {"Q01NXT.EXE", 'C', "Q01NXT.EXE"},
      {"ABCDEFGH.IJK", 'C', "ABCDEFGH.IJK"},
      {"ABC.", 'C', "ABC"},
      {"$%'-_@{}.~!#", 'C', "$%'-_@{}.~!#"},
      {"B:()&^`.X", 'B', "()&^`.X"},
      {"CONFIG.SYS", 'C', "CONFIG.SYS"},  // only the device names themselves are refused
  };
  for (const auto& c : cases) {
    DosName n = ParseDosName(c.text);
    EXPECT_EQ(n.drive, c.drive) << c.text;
    EXPECT_EQ(n.FileName(), c.file) << c.text;
  }
}

TEST_F(DosNameTest, RefusesEveryNameThatIsNotEightDotThree) {
  const char* const bad[] = {
      "",          "C:",       ".",          "..",       "C:..",     "../G-ACME.S", "..\\X",
      "A/B",       "/etc/passwd", "C:/X",    "A\\B",     "ABCDEFGHI", "A.ABCD",     "A.B.C",
      "A B",       " A",       "A*B",        "A?",       "*.*",      "LPT1",        "con.txt",
      "C:NUL",     "PRN",      "1:X",        ":X",       "X\x01",    "AB\"C",       "a+b",
      "A,B",       "A;B",      "A=B",        "A[B]",     "A|B",      "A<B",         "A>B",
      "\xc3\xa9",  ".HIDDEN",  "G-ACME.S\n", "A:B:C",
  };
  for (const char* text : bad)
    EXPECT_EQ(ERROR_NUMBER(ParseDosName(text)), platform::kBadFileName) << "\"" << text << "\"";
}

TEST_F(DosNameTest, DefaultDriveCanBeSetAndIsNeededForNamesWithoutDrive) {
  platform::SetDefaultDrive('a');
  EXPECT_EQ(platform::DefaultDrive(), 'A');
  EXPECT_EQ(ParseDosName("X.Y").drive, 'A');
  platform::SetDefaultDrive(0);
  EXPECT_EQ(platform::DefaultDrive(), 'C');
  platform::Machine().Private().program_drive = 0;
  EXPECT_EQ(ERROR_NUMBER(ParseDosName("X.Y")), platform::kPathNotFound);
  EXPECT_EQ(ParseDosName("C:X.Y").drive, 'C');
}

TEST_F(DosNameTest, WildcardsFollowDosMatching) {
  struct Case {
    const char* pattern;
    const char* file;
    bool matches;
  };
  const Case cases[] = {
      {"G-ACME*", "G-ACME", true},      {"G-ACME*", "G-ACMEXY", true},   {"G-ACME*", "G-ACME.L", false},
      {"G-ACME*.*", "G-ACME.L", true},  {"G-ACME*.*", "g-acme.s2", true}, {"G-ACME*.*", "G-ACMF.L", false},
      {"*.J?", "G-ACME.J1", true},      {"*.J?", "X.J", true},          {"*.J?", "X.JAB", false},
      {"G-????.S", "G-TEMP.S", true},   {"G-???.S", "G-ACME.S", false}, {"*.*", ".G-ACME.S.zal-123", false},
      {"*.*", "NOT.A.DOS.NAME", false}, {"*.*", "toolongname.txt", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::MatchesDosPattern(ParseDosName(c.pattern, true), c.file), c.matches)
        << c.pattern << " on " << c.file;
  EXPECT_EQ(ERROR_NUMBER(ParseDosName("G*X", true)), platform::kBadFileName);
}

TEST_F(DosNameTest, ResolvesCaseInsensitivelyWithinTheDrive) {
  WriteRaw(c_ + "/g-acme.s", "x");
  auto r = ResolveDosName("C:G-ACME.S");
  EXPECT_TRUE(r.exists);
  EXPECT_EQ(r.path, c_ + "/g-acme.s");
  EXPECT_EQ(r.directory, c_);

  auto fresh = ResolveDosName("c:new.txt");
  EXPECT_FALSE(fresh.exists);
  EXPECT_EQ(fresh.path, c_ + "/NEW.TXT");

  // Two spellings on Linux: the upper-case one is the DOS file.
  WriteRaw(a_ + "/b.txt", "lower");
  EXPECT_EQ(ResolveDosName("A:B.TXT").path, a_ + "/b.txt");
  WriteRaw(a_ + "/B.TXT", "upper");
  EXPECT_EQ(ResolveDosName("a:b.txt").path, a_ + "/B.TXT");

  // A directory entry of the name that is not a file still counts as taken.
  std::filesystem::create_directory(c_ + "/SUB");
  EXPECT_TRUE(ResolveDosName("C:sub").exists);
}

// An absent name in a directory of names in capitals is answered without reading the
// directory again, but only while the directory is unchanged: a file another program puts
// there in small letters is found at once. The image remembers a reading for the later
// programs; each run starts from the image's memory alone.
TEST_F(DosNameTest, AnAbsentNameIsRememberedOnlyWhileTheDirectoryIsUnchanged) {
  WriteRaw(c_ + "/G-ACME.S", "x");
  WriteRaw(c_ + "/.zal-lock-ACME", "");  // no DOS name: it does not count
  const platform::ListingSetting& listing = platform::Machine().Private().listings['C' - 'A'];
  // The directory's times must lie in a clock tick before the one its reading begins in.
  for (int tries = 0; tries < 2000 && listing.capitals_only == 0; ++tries) {
    platform::ForgetRunListings();  // as a later program would
    EXPECT_FALSE(ResolveDosName("C:G-ACME.S$").exists);
    ::usleep(1000);
  }
  ASSERT_EQ(listing.capitals_only, 1) << "the directory was never found unchanged";
  platform::ForgetRunListings();
  EXPECT_FALSE(ResolveDosName("C:G-ACME.S$").exists);

  WriteRaw(c_ + "/g-acme.s$", "redo");  // written by hand, in small letters
  const auto r = ResolveDosName("C:G-ACME.S$");
  EXPECT_TRUE(r.exists);
  EXPECT_EQ(r.path, c_ + "/g-acme.s$");
  EXPECT_EQ(listing.capitals_only, 0);  // a name in small letters: the directory is read each time
  ::unlink((c_ + "/g-acme.s$").c_str());
  EXPECT_FALSE(ResolveDosName("C:G-ACME.S$").exists);
}

// Waits until the coarse clock has left the tick of the directory's last change, so that the
// next change moves its times.
void AwaitTickAfterChangeOf(const std::string& directory) {
  struct stat st {};
  ASSERT_EQ(::stat(directory.c_str(), &st), 0);
  for (int tries = 0; tries < 2000; ++tries) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (now.tv_sec > st.st_ctim.tv_sec || (now.tv_sec == st.st_ctim.tv_sec && now.tv_nsec > st.st_ctim.tv_nsec)) return;
    ::usleep(1000);
  }
  FAIL() << "the clock never moved on";
}

// What a run read of a directory itself it trusts for absent names at once, even when the
// directory had just changed (the programs never run at the same time): but only while the
// directory's times stay, so a file put there in small letters afterwards is found, and so is
// one put there after the run's own changes.
TEST_F(DosNameTest, ARunTrustsItsOwnReadingWhileTheDirectoryIsUnchanged) {
  WriteRaw(c_ + "/G-ACME.S", "x");
  EXPECT_FALSE(ResolveDosName("C:G-ACME.S$").exists);
  EXPECT_FALSE(ResolveDosName("C:G-ACME.J1").exists);

  AwaitTickAfterChangeOf(c_);
  WriteRaw(c_ + "/g-acme.s$", "redo");  // by hand, in small letters
  EXPECT_EQ(ResolveDosName("C:G-ACME.S$").path, c_ + "/g-acme.s$");
  ::unlink((c_ + "/g-acme.s$").c_str());

  // The run's own change, then a file in small letters from elsewhere.
  EXPECT_FALSE(ResolveDosName("C:G-ACME.J2").exists);
  platform::ProbeNewFile("C:G-ACME.J3");
  EXPECT_FALSE(ResolveDosName("C:G-ACME.J2").exists);
  AwaitTickAfterChangeOf(c_);
  WriteRaw(c_ + "/g-acme.j2", "");
  EXPECT_EQ(ResolveDosName("C:G-ACME.J2").path, c_ + "/g-acme.j2");

  // A probe in a directory that holds a name in small letters keeps no listing of capitals.
  platform::ProbeNewFile("C:G-ACME.J4");
  EXPECT_EQ(ResolveDosName("C:G-ACME.J2").path, c_ + "/g-acme.j2");
  ::unlink((c_ + "/g-acme.j2").c_str());
  AwaitTickAfterChangeOf(c_);
  EXPECT_FALSE(ResolveDosName("C:G-ACME.J2").exists);
  platform::ProbeNewFile("C:G-ACME.J4");
  AwaitTickAfterChangeOf(c_);
  WriteRaw(c_ + "/g-acme.j1", "");  // after the probe, in small letters
  EXPECT_EQ(ResolveDosName("C:G-ACME.J1").path, c_ + "/g-acme.j1");
}

TEST_F(DosNameTest, DriveErrorsFollowTheDriveTable) {
  EXPECT_EQ(platform::DriveTypeOf('c'), platform::DriveType::kFixedDisk);
  EXPECT_EQ(platform::DriveTypeOf('A'), platform::DriveType::kDiskette);
  EXPECT_EQ(platform::DriveTypeOf('B'), platform::DriveType::kAbsent);
  EXPECT_EQ(platform::DriveTypeOf('1'), platform::DriveType::kAbsent);
  EXPECT_EQ(platform::DriveDirectory('C'), c_);
  EXPECT_EQ(platform::DriveDirectory('B'), "");

  EXPECT_EQ(ERROR_NUMBER(ResolveDosName("B:X.Y")), platform::kPathNotFound);
  std::filesystem::remove_all(a_);
  EXPECT_EQ(ERROR_NUMBER(ResolveDosName("A:X.Y")), platform::kDiskNotReady);
  std::filesystem::remove_all(c_);
  EXPECT_EQ(ERROR_NUMBER(ResolveDosName("C:X.Y")), platform::kPathNotFound);
  WriteRaw(c_, "a file where the directory should be");
  EXPECT_EQ(ERROR_NUMBER(ResolveDosName("C:X.Y")), platform::kPathNotFound);
}

TEST_F(DosNameTest, FindsTheFilesOfAPatternButNoDirectories) {
  WriteRaw(c_ + "/G-ACME.L", "");
  WriteRaw(c_ + "/g-acme.s2", "");
  WriteRaw(c_ + "/G-ACME", "");
  WriteRaw(c_ + "/G-OTHER.L", "");
  std::filesystem::create_directory(c_ + "/G-ACME.DIR");
  // ".*" takes the name without extension too, as in DOS.
  std::vector<std::string> want = {c_ + "/G-ACME", c_ + "/G-ACME.L", c_ + "/g-acme.s2"};
  EXPECT_EQ(platform::FindDosFiles("C:G-ACME.*"), want);
  EXPECT_EQ(platform::FindDosFiles("C:G-ACME*"), std::vector<std::string>{c_ + "/G-ACME"});
}

}  // namespace
