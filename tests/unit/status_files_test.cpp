// The primary and secondary status files: their text, their readers on damaged files, and the
// routines' error handling.
#include "common/status_files.h"

#include <gtest/gtest.h>

#include <string>

#include "common/routine.h"
#include "company_fixture.h"

namespace {

using namespace common;

// StatusValue[0] is 9 and counts the values after it, so nine follow, and the eight SectionStart
// boundaries come last in the file. The final value, 0.5, is the one that is not whole and shows
// how a fraction is written.
PrimaryStatus Sample() {
  PrimaryStatus s;
  s.StatusValue = {9, 0, 37, 850331, 1001, 0, 1, 0, 0, 0.5f};
  s.SectionStart = {1, 31, 41, 51, 61, 71, 90, 90};
  return s;
}

// Each number takes a line of its own: a blank in the place of the sign, the digits, a blank and
// CR LF. 0.5 is written without its leading zero.
const char* const kSampleText =
    " 9 \r\n 0 \r\n 37 \r\n 850331 \r\n 1001 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n .5 \r\n"
    " 1 \r\n 31 \r\n 41 \r\n 51 \r\n 61 \r\n 71 \r\n 90 \r\n 90 \r\n";

// The period values depend on p, so periods swapped on the way through the file would change the
// text. The arrays are filled from index 1.
SecondaryStatus FilledStatus2() {
  SecondaryStatus s = NewSecondaryStatus();
  s.S2Text = "ACME, INC.";
  s.MultiplePeriods = -1;
  s.OpenPeriods = 3;
  s.PostedThroughDate = 850228;
  for (int i = 1; i <= 9; ++i) s.LastCheck[i] = 1000.0f * i + 1;
  for (int p = 1; p <= 4; ++p) {
    // The step of 100 gives starts of 850101, 850201, 850301 and 850401. The ends go 850131,
    // 850231 and so on: they are plain numbers here, and no calendar check may reject 850231.
    s.PeriodStart[p] = 850101 + 100 * (p - 1);
    s.PeriodEnd[p] = 850131 + 100 * (p - 1);
    s.PeriodC[p] = 0.25f * p;
    s.JournalUsed[p] = p % 2;
    s.StandardEntriesMade[p] = p == 2 ? -1 : 0;
    s.PeriodF[p] = -p;
    s.JournalRecords[p] = 17.0f * p;
    s.JournalLines[p] = 5.0f * p;
    s.JournalEntries[p] = 2.0f * p;
  }
  return s;
}

// Compares the written texts, not the fields, so a difference that the file format cannot show
// does not count.
bool SameStatus2(const SecondaryStatus& a, const SecondaryStatus& b) {
  return Status2FileText(a) == Status2FileText(b);
}

// Counts CR LF pairs and resumes two characters after each. A lone LF, or text after the last
// pair, adds nothing.
int Lines(const std::string& text) {
  int n = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
  return n;
}

TEST(StatusText, PrimaryFileIsListStyleNumbers) {
  EXPECT_EQ(StatusFileText(Sample()), kSampleText);
  EXPECT_EQ(Lines(kSampleText), 18);  // n = 9: 1 + 9 + 8 lines
  const PrimaryStatus back = ParseStatusText(kSampleText);
  EXPECT_EQ(back.StatusValue, Sample().StatusValue);
  EXPECT_EQ(back.SectionStart, Sample().SectionStart);
  EXPECT_EQ(StatusFileText(back), kSampleText);
}

TEST(StatusText, ReadersTakeAnyDecimalText) {
  // The count of 2 takes the next two lines as values; the eight after them are the boundaries.
  // Exponents, a missing leading zero, bare LF line ends and unpadded numbers must all be read,
  // and the boundary 8.4 must come out as the integer 8.
  const PrimaryStatus s = ParseStatusText("2\r\n1.5E+3\r\n-.25\n1\n2\n3\n4\n5\n6\n7\n8.4\n");
  EXPECT_EQ(s.StatusValue[1], 1500);
  EXPECT_EQ(s.StatusValue[2], -0.25f);
  EXPECT_EQ(s.SectionStart[7], 8);
}

TEST(StatusText, DamagedPrimaryFiles) {
  // The count must be a whole number from 0 to 15, or the error is 9. A count of 0 is accepted:
  // that row gets as far as its second boundary, where 40000 exceeds the 16-bit limit of 32767.
  // 1E+39 exceeds the largest single, about 3.4E+38.
  const struct {
    const char* what;
    std::string text;
    int error;
  } cases[] = {
      {"empty", "", platform::kInputPastEnd},
      {"count above 15", " 16 \r\n", 9},
      {"negative count", "-1 \r\n", 9},
      {"count with a fraction", " 2.5 \r\n 1 \r\n 2 \r\n", 9},
      {"a value that is no number", " 2 \r\n 1 \r\n x1 \r\n", platform::kTypeMismatch},
      {"short: values missing", " 9 \r\n 1 \r\n 2 \r\n", platform::kInputPastEnd},
      {"short: boundaries missing", " 1 \r\n 5 \r\n 1 \r\n 2 \r\n", platform::kInputPastEnd},
      {"a boundary beyond the integers", " 0 \r\n 1 \r\n 40000 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n",
       platform::kOverflow},
      {"a value beyond the singles", " 1 \r\n 1E+39 \r\n", platform::kOverflow},
  };
  for (const auto& c : cases) EXPECT_EQ(ERROR_OF(ParseStatusText(c.text)), c.error) << c.what;
}

TEST(StatusText, SecondaryFileHas54LinesInTheTableOrder) {
  const std::string fresh = Status2FileText(NewSecondaryStatus());
  // 18 lines come before the periods, then 4 periods of 9 lines each: 18 + 36 = 54.
  EXPECT_EQ(Lines(fresh), 54);
  // The empty S2Text still takes a line, so the 17 characters are 2 for that line and 5 for each
  // of the three numbers.
  EXPECT_EQ(fresh.substr(0, 17), "\r\n-1 \r\n 0 \r\n 0 \r\n");
  const std::string text = Status2FileText(FilledStatus2());
  EXPECT_EQ(Lines(text), 54);
  // Period 2 starts at line 19 + 9: PeriodStart, PeriodEnd, PeriodC, JournalUsed,
  // StandardEntriesMade, PeriodF, JournalRecords, JournalLines, JournalEntries.
  EXPECT_NE(text.find("\r\n 850201 \r\n 850231 \r\n .5 \r\n 0 \r\n-1 \r\n-2 \r\n 34 \r\n 10 \r\n 4 \r\n"), std::string::npos);
  SecondaryStatus back;
  ParseStatus2Text(text, back);
  EXPECT_TRUE(SameStatus2(back, FilledStatus2()));
  EXPECT_EQ(back.S2Text, "ACME, INC.");  // read whole, comma and all
}

TEST(StatusText, PeriodTableComesFromTheSecondaryStatus) {
  // The number -1 in MultiplePeriods must become true in the table. PeriodEnd[3] is 850131 + 200.
  const PeriodTable t = PeriodTableOf(FilledStatus2());
  EXPECT_TRUE(t.MultiplePeriods);
  EXPECT_EQ(t.OpenPeriods, 3);
  EXPECT_EQ(t.PeriodEnd[3], 850331);
}

using StatusFiles = CompanyFiles;

TEST_F(StatusFiles, WriteAndReadThroughTheFileLayer) {
  // The primary routines report a failure by throwing, while the secondary ones return the error
  // number, or 0. Each must leave its own name behind as the current routine.
  WriteStatus(company(), Sample());
  EXPECT_EQ(RoutineName(), "6851 Write .S");
  EXPECT_EQ(Read("G-ACMECO.S"), kSampleText);
  EXPECT_EQ(ReadStatus(company()).SectionStart, Sample().SectionStart);
  EXPECT_EQ(RoutineName(), "6901 Read .S");

  EXPECT_EQ(WriteStatus2(company(), FilledStatus2()), 0);
  EXPECT_EQ(RoutineName(), "8131 Write .S2");
  SecondaryStatus s2;
  EXPECT_EQ(ReadStatus2(company(), s2), 0);
  EXPECT_EQ(RoutineName(), "8121 Read .S2");
  EXPECT_TRUE(SameStatus2(s2, FilledStatus2()));
}

TEST_F(StatusFiles, ReadStatusErrorsReachTheCallerAndCloseTheFile) {
  EXPECT_EQ(ERROR_OF(ReadStatus(company())), platform::kFileNotFound);
  // A count of 20 fails only after the file has been opened, which is the case where a handle
  // could be left behind.
  Write("G-ACMECO.S", " 20 \r\n");
  EXPECT_EQ(ERROR_OF(ReadStatus(company())), 9);
  EXPECT_EQ(RoutineName(), "6901 Read .S");
  Write("G-ACMECO.S", kSampleText);
  EXPECT_EQ(ReadStatus(company()).StatusValue[2], 37);  // file 1 was closed after the error
}

TEST_F(StatusFiles, ReadStatus2TrapsItsErrorsAndKeepsWhatItHadNotRead) {
  // Starts from filled values, so that a field the failed read did not reach can be told from one
  // that was reset.
  SecondaryStatus s2 = FilledStatus2();
  EXPECT_EQ(ReadStatus2(company(), s2), platform::kFileNotFound);
  EXPECT_TRUE(SameStatus2(s2, FilledStatus2()));

  // Text, three integers, then a line that is not a number.
  Write("G-ACMECO.S2", "NEW\r\n 7 \r\n 8 \r\n 9 \r\nbad\r\n");
  // Fields are stored as they are read. The bad fifth line belongs to OpenPeriods, so that field
  // and all later ones keep their values, such as JournalRecords[4] at 17 * 4 = 68.
  EXPECT_EQ(ReadStatus2(company(), s2), platform::kTypeMismatch);
  EXPECT_EQ(s2.S2Text, "NEW");
  EXPECT_EQ(s2.MultiplePeriods, 9);
  EXPECT_EQ(s2.OpenPeriods, 3);  // not reached: kept
  EXPECT_EQ(s2.JournalRecords[4], 68);

  Write("G-ACMECO.S2", "short\r\n 1 \r\n");
  EXPECT_EQ(ReadStatus2(company(), s2), platform::kInputPastEnd);
  EXPECT_EQ(ReadStatus2(company(), s2), platform::kInputPastEnd);  // file 8 was closed: no 55
}

TEST_F(StatusFiles, WriteStatus2TrapsItsErrorsAndLeavesTheOldFile) {
  ASSERT_EQ(WriteStatus2(company(), FilledStatus2()), 0);
  const std::string before = Read("G-ACMECO.S2");
  // This fault strikes during the write and the later one at the open. Either way the error must
  // come back as the return value, with the file's text unchanged.
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.S2", platform::kDiskFull);
  EXPECT_EQ(WriteStatus2(company(), NewSecondaryStatus()), platform::kDiskFull);
  EXPECT_EQ(Read("G-ACMECO.S2"), before);
  platform::AddFault(platform::kFaultOpen, "G-ACMECO.S2", platform::kPermissionDenied);
  EXPECT_EQ(WriteStatus2(company(), NewSecondaryStatus()), platform::kPermissionDenied);
  EXPECT_EQ(Read("G-ACMECO.S2"), before);
}

TEST_F(StatusFiles, AFailedWriteStatusLeavesTheOldFile) {
  WriteStatus(company(), Sample());
  platform::AddFault(platform::kFaultWrite, "G-ACMECO.S", platform::kDiskFull);
  PrimaryStatus s = Sample();
  // Makes the new text differ from the old; otherwise the last comparison would pass even if the
  // file had been overwritten.
  s.StatusValue[2] = 99;
  EXPECT_EQ(ERROR_OF(WriteStatus(company(), s)), platform::kDiskFull);
  EXPECT_EQ(Read("G-ACMECO.S"), kSampleText);
}

}  // namespace
