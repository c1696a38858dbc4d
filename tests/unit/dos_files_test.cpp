/*
 * Exercises DOS-style file handling against real temporary drives: reading items and lines,
 * numbered files in their four modes, planned faults, and whole-file operations such as rename,
 * delete and replace. The reader tests run tables of bytes and expected reads through one helper;
 * most of the others open a file by number, act on it, and compare what the layer reports with the
 * raw bytes and directory listing on disk. File numbers and planned faults are process-wide state,
 * so a step often depends on the ones before it, and a fault must be added before the operation it
 * is to fail. Steps that would end the process or need fewer privileges run in a child process.
 */
#include "platform/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/dos_directory.h"
#include "platform/error.h"
#include "platform/file_length.h"
#include "platform/file_replacement.h"
#include "platform/printer.h"
#include "platform/text_items.h"
#include "temp_drives.h"
#include "tests/harness/file_size_limit.h"

namespace {

using namespace platform;

// ---------------------------------------------------------------- reading items and lines

struct ReadCase {
  const char* what;
  // The whole content of the imagined file, line ends and any Ctrl-Z included.
  std::string bytes;
  // The expected results in order; the list must be complete, because the reader has to be at its
  // end right after the last one.
  std::vector<std::string> reads;
  bool blanks_left = false;  // only blanks remain: EOF is false, yet the next INPUT # is past end
};

// Reads the expected values one by one and then makes sure that nothing is left. A failed ASSERT
// returns from this helper only, so the remaining cases of a table still run; the trace names the
// case that failed.
void CheckReads(const ReadCase& c, bool lines) {
  SCOPED_TRACE(c.what);
  TextItemReader r(c.bytes);
  for (const std::string& want : c.reads) {
    // Checked before each read, because an end reported too early would make a program's EOF loop
    // drop its last item.
    ASSERT_FALSE(r.AtEnd());
    EXPECT_EQ(lines ? r.ReadLine() : r.ReadItem(), want);
  }
  EXPECT_EQ(r.AtEnd(), !c.blanks_left);
  // The failing read goes through the same method as the case; the one after it is an item read in
  // both modes, so the end must hold for either way of reading.
  EXPECT_EQ(ERROR_NUMBER(lines ? r.ReadLine() : r.ReadItem()), kInputPastEnd);
  EXPECT_EQ(ERROR_NUMBER(r.ReadItem()), kInputPastEnd);  // and it stays past end
}

// Blanks around an unquoted item are dropped and those inside quotes count. In the first case the
// blank and comma after "C,D" go with that item, so 12 comes next, and the bare line end gives an
// empty item instead of being skipped.
TEST(TextItems, InputReadsItemsAsTheRuntimeDoes) {
  const ReadCase cases[] = {
      {"commas, blanks, quotes, empty line, Ctrl-Z",
       "A, B ,\"C,D\" , 12\r\n\r\nlast\x1a", {"A", "B", "C,D", "12", "", "last"}},
      {"LF-only and CR-only lines", "one\ntwo\r\nthree\rfour", {"one", "two", "three", "four"}},
      {"text after the closing quote is the next item", "\"AB\"CD,E\r\n", {"AB", "CD", "E"}},
      {"a quoted item holds line ends", "\"abc\r\nxyz\",q\r\n", {"abc\r\nxyz", "q"}},
      {"tabs are kept", "\tT1\t,x\r\n", {"\tT1\t", "x"}},
      {"a quote without its end runs to the end", "\"unterminated", {"unterminated"}},
      {"nothing after a Ctrl-Z is read", "mid\x1a" "after\r\n", {"mid"}},
      {"empty items between commas", "1,,3\r\n", {"1", "", "3"}},
      {"list-style numbers keep no blanks", " 12 \r\n-3.5 \r\n", {"12", "-3.5"}},
      {"empty file", "", {}},
      {"only a Ctrl-Z", "\x1a", {}},
      {"blanks before the end", "A\r\n   ", {"A"}, true},
  };
  for (const auto& c : cases) CheckReads(c, false);
}

// Only a line end, a Ctrl-Z or the end of the bytes closes a line here. Blanks at the end are
// therefore a line of their own, where the item reader finds only the end.
TEST(TextItems, LineInputReadsWholeLines) {
  const ReadCase cases[] = {
      {"quotes and commas are text", "\"AB\"CD,E\r\n  \"X\" ,Y\n", {"\"AB\"CD,E", "  \"X\" ,Y"}},
      {"every line end", "lf\ncr\rcrlf\r\nlast", {"lf", "cr", "crlf", "last"}},
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"Ctrl-Z ends the file", "mid\x1a" "after\r\n", {"mid"}},
      {"blanks are a line", "A\r\n   ", {"A", "   "}},
  };
  for (const auto& c : cases) CheckReads(c, true);
}

TEST(TextItems, ItemsAndLinesStopAt255Characters) {
  // 300 characters split into a full piece of 255 and a rest of 45; 255 is the longest piece that
  // comes back whole.
  const std::string a300(300, 'A'), b255(255, 'B'), q300(300, 'Q');
  CheckReads({"long item", a300 + "\r\nZ", {std::string(255, 'A'), std::string(45, 'A'), "Z"}}, false);
  // The comma right behind the 255th character belongs to the full item. Were it left for the next
  // read, an empty item would appear before Z.
  CheckReads({"terminator right after the limit", b255 + ",Z\r\n", {b255, "Z"}}, false);
  // The second piece starts in the middle of the text, without an opening quote, so the closing
  // quote is read as an ordinary character: 45 Q's and the quote.
  CheckReads({"long quoted item", "\"" + q300 + "\"", {std::string(255, 'Q'), std::string(45, 'Q') + "\""}}, false);
  // The line end after exactly 255 B's is taken with them, so no empty line comes between them and
  // C.
  CheckReads({"long line", a300 + "\r\n" + b255 + "\r\nC", {std::string(255, 'A'), std::string(45, 'A'), b255, "C"}},
             true);
}

// A file read through its descriptor comes in windows of the reader's buffer: items, lines,
// line ends and a Ctrl-Z that fall across the edge of one read the same as in memory, and a
// line end at any place among the bytes a line is scanned by.
TEST(TextItems, ReadsAcrossTheWindowsOfAFile) {
  // The same bytes serve both passes: each line is "a,b", expected whole by the line pass and as
  // two items by the other.
  std::string bytes;
  std::vector<std::string> lines, items;
  for (int i = 0; bytes.size() < 9000; ++i) {
    // A tab and a character of the upper half now and then: not line ends, though one is a
    // control character.
    const std::string a = "L" + std::to_string(i) + std::string(static_cast<size_t>(40 + i % 57), 'x') +
                          (i % 5 == 0 ? "\t\xB3" : "");
    // Lengths run from 0 to 12, so every 13th line ends in an empty item. As 40 + i % 57 and i %
    // 13 repeat at different distances, line ends fall at changing offsets.
    const std::string b = std::string(static_cast<size_t>(i % 13), 'y');
    // The three kinds of line end take turns. A lone CR is always followed by the L of the next
    // line, or by the Ctrl-Z, and so can't be taken for half of a CR LF.
    bytes += a + "," + b + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    lines.push_back(a + "," + b);
    items.push_back(a);
    items.push_back(b);
  }
  // The literal is split because a hex escape takes every hex digit that follows, and the a of
  // "after" is one. Nothing behind the Ctrl-Z may be read.
  bytes += "\x1a" "after";
  char path[] = "/tmp/zal-text-items-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  for (bool by_line : {true, false}) {
    SCOPED_TRACE(by_line ? "lines" : "items");
    // The write, and later the first pass, leave the descriptor's offset behind the start; a new
    // reader begins wherever the descriptor stands.
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    TextItemReader r(fd, path);
    for (const std::string& want : by_line ? lines : items) ASSERT_EQ(by_line ? r.ReadLine() : r.ReadItem(), want);
    EXPECT_TRUE(r.AtEnd());
  }
  ::close(fd);
  ::unlink(path);
}

// ---------------------------------------------------------------- numbered files

class DosFilesTest : public TempDrives {
 protected:
  // Files a test left open, or could not close after a failed ASSERT, are dropped before the base
  // class tears down, so their numbers are free for the next test.
  void TearDown() override {
    AbandonAll();
    TempDrives::TearDown();
  }
  // The default of 17 bytes matches the record length most random files here are opened with;
  // GetRecord and PutRecord need a buffer of exactly that length.
  std::vector<uint8_t> Record(char fill, size_t length = 17) { return std::vector<uint8_t>(length, static_cast<uint8_t>(fill)); }
};

// A number is written with a blank or a minus sign in front and a blank behind. The text is
// compared byte for byte first, then read back through the layer.
TEST_F(DosFilesTest, WritesListStyleLinesAndReadsThemBack) {
  Open(1, "C:G-ACME.S", FileMode::kOutput);
  PrintInteger(1, 9);
  PrintSingle(1, 1.0f / 3.0f);
  PrintDouble(1, -1250);
  // WriteText adds no line end, so this A and the text of the next call form one line, A,"B,C",
  // which reads back as two items.
  WriteText(1, "A");
  WriteLine(1, ",\"B,C\"");
  WriteLine(1);
  Close(1);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.S"), " 9 \r\n .3333334 \r\n-1250 \r\nA,\"B,C\"\r\n\r\n");

  Open(1, "c:g-acme.s", FileMode::kInput);
  EXPECT_EQ(ReadNumber(1), 9);
  // The seven printed digits don't give back 1.0f / 3.0f itself, so the comparison is with the
  // float nearest to the text. The cast puts both sides at the same precision.
  EXPECT_EQ(static_cast<float>(ReadNumber(1)), 0.3333334f);
  EXPECT_EQ(ReadNumber(1), -1250);
  EXPECT_EQ(ReadItem(1), "A");
  EXPECT_FALSE(Eof(1));
  EXPECT_EQ(ReadItem(1), "B,C");
  // Reading the item "B,C" also took its line end, so this read gets the empty last line and not
  // the rest of the line before.
  EXPECT_EQ(ReadLine(1), "");
  EXPECT_TRUE(Eof(1));
  EXPECT_EQ(ERROR_NUMBER(ReadItem(1)), kInputPastEnd);
  // 5 + 12 + 8 + 9 + 2 bytes for the five lines, each counted with its CR LF.
  EXPECT_EQ(Lof(1), 36);
  Close(1);
}

TEST_F(DosFilesTest, AMalformedNumberIsAnErrorNotZero) {
  WriteRaw(c_ + "/N.TXT", "12abc\r\n\r\n7\r\n");
  Open(1, "C:N.TXT", FileMode::kInput);
  // A failed read still uses up its item: the next call meets the empty line and the third gets 7.
  // If it didn't, a program that handles the error would meet 12abc again and again.
  EXPECT_NE(ERROR_NUMBER(ReadNumber(1)), 0);
  EXPECT_NE(ERROR_NUMBER(ReadNumber(1)), 0);  // the empty line
  EXPECT_EQ(ReadNumber(1), 7);
}

// One line of 1,048,576 characters must come back in bounded pieces, with no character lost or
// read twice.
TEST_F(DosFilesTest, ReadingThroughTheFileIsBoundedForAHugeLine) {
  std::string huge(1 << 20, 'x');
  WriteRaw(c_ + "/HUGE.TXT", huge + "\r\nend\r\n");
  Open(3, "C:HUGE.TXT", FileMode::kInput);
  size_t total = 0, reads = 0;
  std::string line;
  while (!Eof(3)) {
    line = ReadLine(3);
    ASSERT_LE(line.size(), kMaxItemLength);
    total += line.size();
    ++reads;
  }
  EXPECT_EQ(line, "end");
  EXPECT_EQ(total, huge.size() + 3);
  // The line count rounded up, plus one for "end": 4112 full pieces of 255, a last one of 16, then
  // "end", 4114 reads in all.
  EXPECT_EQ(reads, (huge.size() + 254) / 255 + 1);
}

TEST_F(DosFilesTest, OutputReplacesTheOldFileOnlyAtClose) {
  WriteRaw(c_ + "/g-acme.cnf", "OLD\r\n");
  Open(1, "C:G-ACME.CNF", FileMode::kOutput);
  WriteLine(1, "NEW");
  // Until Close the new text lives apart from the old file, so a reader of the name still finds
  // the complete old content.
  EXPECT_EQ(ReadRaw(c_ + "/g-acme.cnf"), "OLD\r\n");
  // The length is that of the new text, NEW with CR LF, though the name still leads to the old 5
  // bytes.
  EXPECT_EQ(Lof(1), 5);
  Close(1);
  EXPECT_EQ(ReadRaw(c_ + "/g-acme.cnf"), "NEW\r\n");
  EXPECT_EQ(Listing(c_), "g-acme.cnf");  // replaced under its own spelling, nothing left over
}

TEST_F(DosFilesTest, AFailedWriteLeavesTheOldFileAndStaysFailed) {
  WriteRaw(c_ + "/G-ACME.S", "OLD\r\n");
  // The last two arguments say how many matching operations pass first and how many then fail:
  // here the first write succeeds and the second gets the error.
  AddFault(kFaultWrite, "G-ACME.S", kDiskFull, 1, 1);
  Open(1, "C:G-ACME.S", FileMode::kOutput);
  WriteLine(1, " 1 ");
  EXPECT_EQ(ERROR_NUMBER(WriteLine(1, " 2 ")), kDiskFull);
  // The fault was spent on the write before, so this error comes from the state kept with the open
  // file.
  EXPECT_EQ(ERROR_NUMBER(WriteLine(1, " 3 ")), kDiskFull);  // no file with a hole in it
  EXPECT_EQ(ERROR_NUMBER(Close(1)), 0);                     // already reported
  EXPECT_FALSE(IsOpen(1));
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.S"), "OLD\r\n");
  EXPECT_EQ(Listing(c_), "G-ACME.S");
}

TEST_F(DosFilesTest, AFailedCommitLeavesTheOldFile) {
  WriteRaw(c_ + "/G-ACME.S", "OLD\r\n");
  // Without counts the fault hits the next match, once. The rename that puts the new file in place
  // happens in Close, so the writes succeed and Close is what fails.
  AddFault(kFaultRename, "G-ACME.S", kPermissionDenied);
  Open(1, "C:G-ACME.S", FileMode::kOutput);
  WriteLine(1, "NEW");
  // The number is freed and the half-made file removed even though Close reports an error, so the
  // caller has nothing to close again.
  EXPECT_EQ(ERROR_NUMBER(Close(1)), kPermissionDenied);
  EXPECT_FALSE(IsOpen(1));
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.S"), "OLD\r\n");
  EXPECT_EQ(Listing(c_), "G-ACME.S");
}

TEST_F(DosFilesTest, ACrashWhileWritingLeavesTheOldFile) {
  WriteRaw(c_ + "/G-ACME.S2", "OLD\r\n");
  // For a crash fault the number given is the exit status of the process. The child inherits the
  // plan, and leaves with 9 at the crash point.
  AddFault(kFaultCrash, "status-commit:1", 9);
  EXPECT_EXIT(
      {
        Open(8, "C:G-ACME.S2", FileMode::kOutput);
        for (int i = 0; i < 2000; ++i) WriteLine(8, " 12345 ");  // more than one buffer reaches the disk
        CrashPoint("status-commit:1");
        Close(8);
        std::exit(0);
      },
      ::testing::ExitedWithCode(9), "");
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.S2"), "OLD\r\n");
  EXPECT_EQ(FindDosFiles("C:*.*"), std::vector<std::string>{c_ + "/G-ACME.S2"});  // the crash's leftover is no DOS file
}

using testing_support::FileSizeLimit;

// Here the system itself refuses the bytes, through a limit on the size of any file the process
// writes. The errors are collected and checked after the block, when the limit no longer holds.
TEST_F(DosFilesTest, ARealDiskFullIsReportedByTheWriteOrTheClose) {
  WriteRaw(c_ + "/G-ACME.S", "OLD\r\n");
  WriteRaw(c_ + "/G-ACME.LOG", "ENTRY\r\n");
  int output_error = 0, append_error = 0, put_error = 0;
  {
    FileSizeLimit limit(1000);
    Open(1, "C:G-ACME.S", FileMode::kOutput);
    // Each line takes 100 bytes with its CR LF, so the eleventh passes the limit. How much is
    // buffered decides whether a write or the Close notices, and the loop stops at the first
    // error.
    for (int i = 0; i < 200 && output_error == 0; ++i) output_error = ERROR_NUMBER(WriteLine(1, std::string(98, 'x')));
    if (output_error == 0) output_error = ERROR_NUMBER(Close(1));
    // Harmless if the file is already closed, since closing a number that isn't open is no error.
    Close(1);

    Open(4, "C:G-ACME.LOG", FileMode::kAppend);
    WriteLine(4, std::string(2000, 'y'));  // stays in the buffer
    append_error = ERROR_NUMBER(Close(4));

    Open(2, "C:G-ACME.J1", FileMode::kRandom, 17);
    std::vector<uint8_t> r = Record('r');
    PutRecord(2, 1, r);
    // Record 100 starts at byte 99 * 17 = 1683, beyond the limit of 1000, while record 1 fits.
    put_error = ERROR_NUMBER(PutRecord(2, 100, r));
    Close(2);
  }
  EXPECT_EQ(output_error, kDiskFull);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.S"), "OLD\r\n");
  EXPECT_EQ(append_error, kDiskFull);
  EXPECT_EQ(put_error, kDiskFull);
  EXPECT_EQ(Listing(c_), "G-ACME.J1 G-ACME.LOG G-ACME.S");
}

// PutRecords may keep records back; every other look at the file sees them in their place.
TEST_F(DosFilesTest, RecordsKeptByPutRecordsReachTheFileBeforeAnythingElseSeesIt) {
  // Builds a run of 17-byte records, one for each character: "AB" gives 34 bytes.
  auto records = [&](const std::string& fills) {
    std::vector<uint8_t> bytes;
    for (char c : fills) {
      const auto r = Record(c);
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
    return bytes;
  };
  // Gives the expected file content in the same shorthand, where a dot stands for a record of
  // zeros, as a gap leaves behind.
  auto file = [&](const std::string& fills) {
    std::string s;
    for (char c : fills) s += std::string(17, c == '.' ? '\0' : c);
    return s;
  };
  Open(2, "C:G-ACME.J1", FileMode::kRandom, 17);
  PutRecords(2, 1, records("AB"));
  PutRecords(2, 3, records("C"));
  std::vector<uint8_t> got(17);
  // Record 2 may still be held in memory, so this read must find it there or have it written
  // first.
  GetRecord(2, 2, got);
  EXPECT_EQ(got, Record('B'));
  EXPECT_EQ(Lof(2), 51);
  PutRecords(2, 4, records("D"));
  // The older A must not land on top of this Z later, so the kept records have to be dealt with
  // before a single PUT goes out.
  PutRecord(2, 1, Record('Z'));  // a PUT after them goes over the first
  // Records 5 to 7 were never written and must read as zeros, the three dots in the expected
  // content below.
  PutRecords(2, 8, records("E"));  // past a gap
  SyncFile(2);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.J1"), file("ZBCD...E"));
  PutRecords(2, 9, records("F"));
  Close(2);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.J1"), file("ZBCD...EF"));
  // The room set aside for records to come is given back with the file.
  struct stat st {};
  ASSERT_EQ(::stat((c_ + "/G-ACME.J1").c_str(), &st), 0);
  // The file has 9 * 17 = 153 bytes. Blocks allocated beyond the end don't show in the size, only
  // in st_blocks, which counts units of 512 bytes.
  EXPECT_LT(st.st_blocks * 512, 64 * 1024);
  // So is the larger room a long run sets aside ahead of it, however it grew.
  Open(2, "C:G-ACME.J5", FileMode::kRandom, 17);
  const auto six = records("abcdef");
  // 20,000 runs of six make 120,000 records, 2,040,000 bytes, long enough for the room set aside
  // to grow on the way.
  for (long r = 1; r <= 6 * 20000; r += 6) PutRecords(2, r, six);
  Close(2);
  const std::string run = ReadRaw(c_ + "/G-ACME.J5");
  ASSERT_EQ(run.size(), 17u * 6 * 20000);
  EXPECT_EQ(run.substr(run.size() - 2 * 17), file("ef"));
  ASSERT_EQ(::stat((c_ + "/G-ACME.J5").c_str(), &st), 0);
  EXPECT_LT(st.st_blocks * 512, st.st_size + 64 * 1024);

  // A fault planned while records are kept: those are written, then the faults count per record.
  Open(2, "C:G-ACME.J2", FileMode::kRandom, 17);
  PutRecords(2, 1, records("A"));
  AddFault(kFaultWrite, "G-ACME.J2", kDiskFull, 1, 1);
  // A was kept before the fault was planned and does not count. B is the one write that passes, C
  // fails, and D is not tried, which leaves AB.
  EXPECT_EQ(ERROR_NUMBER(PutRecords(2, 2, records("BCD"))), kDiskFull);
  Close(2);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.J2"), file("AB"));

  // Records that would pass what the process may write are refused by that PutRecords, with
  // the records before them written, as on a full disk.
  {
    FileSizeLimit limit(1000);
    Open(2, "C:G-ACME.J3", FileMode::kRandom, 17);
    PutRecords(2, 1, records(std::string(10, 'k')));
    // The ten records before take 170 bytes and these 50 would bring the file to 1020, over the
    // limit. The error must come from this call and not wait for Close.
    EXPECT_EQ(ERROR_NUMBER(PutRecords(2, 11, records(std::string(50, 'm')))), kDiskFull);
    Close(2);
  }
  // Only the first ten records are checked; how many of the second run got in before the limit is
  // left open.
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.J3").substr(0, 170), file(std::string(10, 'k')));

  // A run as large as what may be kept goes to the disk at once, after the records kept before
  // it, and no room is set aside beyond it.
  Open(2, "C:G-ACME.J4", FileMode::kRandom, 17);
  PutRecords(2, 1, records("AB"));
  const std::string large(4000, 'L');  // 68,000 bytes
  PutRecords(2, 3, records(large));
  // Read with no SyncFile or Close before it, so both the kept AB and the large run must already
  // be on disk, in that order.
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.J4"), file("AB" + large));
  ASSERT_EQ(::stat((c_ + "/G-ACME.J4").c_str(), &st), 0);
  EXPECT_LT(st.st_blocks * 512, st.st_size + 32 * 1024);
  PutRecords(2, 4003, records("C"));
  Close(2);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.J4"), file("AB" + large + "C"));
}

// A run is taken when it is a whole number of records of the file's length, odd or even, and
// refused (5) whole when it is not, one byte either way or empty.
TEST_F(DosFilesTest, PutRecordsTakesOnlyWholeRecords) {
  // Every length is at least 2, so one byte more or less than a whole number of records can't
  // itself be a whole number.
  for (const size_t length : {2u, 12u, 17u, 128u, 4096u, 32767u}) {
    Open(2, "C:G-ACME.J1", FileMode::kRandom, static_cast<int>(length));
    for (const size_t count : {1u, 3u, 7u}) {
      for (const long wrong : {-1L, 1L}) {
        // The -1 becomes a huge unsigned value, and the addition wraps round to one less: for 3
        // records of 17 the buffer has 50 bytes.
        const std::vector<uint8_t> bad(count * length + static_cast<size_t>(wrong), 'x');
        EXPECT_EQ(ERROR_NUMBER(PutRecords(2, 1, bad)), kIllegalFunctionCall) << length << " x " << count << " " << wrong;
      }
    }
    EXPECT_EQ(ERROR_NUMBER(PutRecords(2, 1, std::span<const uint8_t>())), kIllegalFunctionCall);
    // None of the refused runs may leave anything behind, not even the whole records it contained.
    EXPECT_EQ(Lof(2), 0) << length;
    PutRecords(2, 1, std::vector<uint8_t>(3 * length, 'a'));
    PutRecords(2, 4, std::vector<uint8_t>(length, 'b'));
    EXPECT_EQ(Lof(2), static_cast<long long>(4 * length)) << length;
    Close(2);
    // A random open keeps existing records, so the file has to go before the next length starts
    // from an empty one.
    Kill("C:G-ACME.J1");
  }
}

TEST_F(DosFilesTest, AFileMovesToAnotherNumberAsItIs) {
  Open(1, "C:G-ACME.J1", FileMode::kRandom, 17);
  // This record may still be held in memory when the file moves, and has to go along to number
  // 254.
  PutRecords(1, 1, Record('A'));
  MoveFileNumber(1, 254);
  EXPECT_FALSE(IsOpen(1));
  EXPECT_EQ(RecordLength(254), 17);
  PutRecords(254, 2, Record('B'));
  Open(1, "C:G-ACME.J2", FileMode::kRandom, 17);
  // The target number must be free and, in the next check, the source must be open; a refused move
  // leaves both files as they were.
  EXPECT_EQ(ERROR_NUMBER(MoveFileNumber(254, 1)), kFileAlreadyOpen);
  EXPECT_EQ(ERROR_NUMBER(MoveFileNumber(3, 4)), kBadFileNumber);
  Close(254);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.J1"), std::string(17, 'A') + std::string(17, 'B'));
}

// Text added behind a Ctrl-Z would never be read, so the trailing ones, however many, are removed
// first. A file holding only a Ctrl-Z ends up with just the new line.
TEST_F(DosFilesTest, AppendGoesBeforeATrailingCtrlZ) {
  struct Case {
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"LINE1\r\n\x1a", "LINE1\r\nLINE2\r\n"},
      {"LINE1\r\n\x1a\x1a\x1a", "LINE1\r\nLINE2\r\n"},
      {"LINE1\r\n", "LINE1\r\nLINE2\r\n"},
      {"\x1a", "LINE2\r\n"},
  };
  for (const auto& c : cases) {
    WriteRaw(c_ + "/G-ACME.RPT", c.before);
    Open(4, "C:G-ACME.RPT", FileMode::kAppend);
    WriteLine(4, "LINE2");
    Close(4);
    EXPECT_EQ(ReadRaw(c_ + "/G-ACME.RPT"), c.after) << testing::PrintToString(c.before);
  }
  // A missing file is created; an append that writes nothing changes nothing.
  Open(4, "C:NEW.LOG", FileMode::kAppend);
  WriteText(4, "A");
  EXPECT_EQ(Lof(4), 1);
  Close(4);
  EXPECT_EQ(ReadRaw(c_ + "/NEW.LOG"), "A");
  WriteRaw(c_ + "/KEEP.LOG", "X\x1a");
  // The Ctrl-Z is removed only once something is written, so opening and closing alone leaves the
  // file byte for byte the same.
  Open(4, "C:KEEP.LOG", FileMode::kAppend);
  Close(4);
  EXPECT_EQ(ReadRaw(c_ + "/KEEP.LOG"), "X\x1a");
}

TEST_F(DosFilesTest, SyncFileFlushesAppendedTextToTheFile) {
  Open(1, "C:G-ACME.LOG", FileMode::kAppend);
  WriteLine(1, "Error #     : 61 ");
  // The appended line is still in the buffer, so a crash now would lose it; SyncFile is how a
  // caller gets it into the file without closing.
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.LOG"), "");
  SyncFile(1);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.LOG"), "Error #     : 61 \r\n");
  Close(1);
}

TEST_F(DosFilesTest, RandomRecordsByNumberWithZerosPastTheEnd) {
  Open(2, "C:G-ACME.J1", FileMode::kRandom, 17);
  EXPECT_EQ(RecordLength(2), 17);
  PutRecord(2, 1, Record('A'));
  PutRecord(2, 3, Record('C'));
  EXPECT_EQ(Lof(2), 51);
  // Filled with a value no record holds, so bytes that GetRecord leaves untouched would show up in
  // the comparison.
  std::vector<uint8_t> got(17, 0xEE);
  GetRecord(2, 2, got);
  EXPECT_EQ(got, Record('\0'));  // the gap
  // A gap lies inside the file, so reading it isn't the end. Record 4 below starts at byte 51, the
  // length of the file, and sets EOF; the next good read clears it again.
  EXPECT_FALSE(Eof(2));
  GetRecord(2, 4, got);
  EXPECT_EQ(got, Record('\0'));
  EXPECT_TRUE(Eof(2));
  GetRecord(2, 3, got);
  EXPECT_EQ(got, Record('C'));
  EXPECT_FALSE(Eof(2));
  EXPECT_EQ(ERROR_NUMBER(GetRecord(2, 0, got)), kBadRecordNumber);
  EXPECT_EQ(ERROR_NUMBER(PutRecord(2, -1, got)), kBadRecordNumber);
  std::vector<uint8_t> wrong(16);
  EXPECT_EQ(ERROR_NUMBER(GetRecord(2, 1, wrong)), kIllegalFunctionCall);
  Close(2);

  // Reopening keeps the records; a short last record reads with a zero tail.
  WriteRaw(c_ + "/G-ACME.J1", ReadRaw(c_ + "/G-ACME.J1") + "xyz");
  Open(2, "C:G-ACME.J1", FileMode::kRandom, 17);
  GetRecord(2, 1, got);
  EXPECT_EQ(got, Record('A'));
  GetRecord(2, 4, got);
  std::vector<uint8_t> tail = Record('\0');
  tail[0] = 'x', tail[1] = 'y', tail[2] = 'z';
  EXPECT_EQ(got, tail);
  // A record that is only partly in the file counts as past the end, though its bytes are
  // delivered.
  EXPECT_TRUE(Eof(2));

  // Bytes at any offset, whatever the record length: no more than the file has, nothing
  // padded, the record state untouched; a record written and not yet out is read too.
  PutRecord(2, 5, Record('E'));
  std::vector<uint8_t> bytes(30, 0xEE);
  EXPECT_EQ(platform::GetBytes(2, 14, bytes), 30u);
  // Bytes 14 to 16 are the end of the record of A's and the next ones come from the zero gap. The
  // length is given because a plain literal would stop at the first zero.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), std::string("AAA\0\0\0", 6));
  std::fill(bytes.begin(), bytes.end(), 0xEE);
  EXPECT_EQ(platform::GetBytes(2, 85 - 4, bytes), 4u);
  // Only bytes 81 to 84 are left to read; the fifth byte keeps its 0xEE, which shows that the rest
  // of the buffer isn't padded.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), std::string("EEEE\xEE", 5));
  EXPECT_EQ(platform::GetBytes(2, 200, bytes), 0u);
  // Still the state left by the GET of record 4: neither the PUT nor the reads by offset changed
  // it.
  EXPECT_TRUE(Eof(2));
  EXPECT_EQ(ERROR_NUMBER(platform::GetBytes(2, -1, bytes)), kIllegalFunctionCall);
  Close(2);
  EXPECT_EQ(ERROR_NUMBER(Open(2, "C:G-ACME.J1", FileMode::kRandom, 0)), kIllegalFunctionCall);
}

TEST_F(DosFilesTest, NumbersModesAndOpenFilesAreChecked) {
  WriteRaw(c_ + "/IN.TXT", "x\r\n");
  std::vector<uint8_t> r = Record('r');
  EXPECT_EQ(ERROR_NUMBER(Open(1, "C:MISSING.TXT", FileMode::kInput)), kFileNotFound);
  std::filesystem::create_directory(c_ + "/SUB");
  EXPECT_EQ(ERROR_NUMBER(Open(1, "C:SUB", FileMode::kInput)), kPathFileAccess);
  EXPECT_EQ(ERROR_NUMBER(Open(0, "C:IN.TXT", FileMode::kInput)), kBadFileNumber);
  EXPECT_EQ(ERROR_NUMBER(Open(256, "C:IN.TXT", FileMode::kInput)), kBadFileNumber);
  EXPECT_EQ(ERROR_NUMBER(Open(1, "C:BAD NAME", FileMode::kInput)), kBadFileName);
  EXPECT_EQ(ERROR_NUMBER(Open(1, "B:IN.TXT", FileMode::kInput)), kPathNotFound);
  // None of the failed opens above may leave number 1 half open.
  EXPECT_EQ(ERROR_NUMBER(ReadItem(1)), kBadFileNumber);
  EXPECT_EQ(ERROR_NUMBER(Close(1)), 0);  // CLOSE of a file that is not open

  Open(1, "C:IN.TXT", FileMode::kInput);
  Open(2, "c:in.txt", FileMode::kInput);  // two readers of one file are fine
  EXPECT_EQ(ERROR_NUMBER(Open(1, "C:OTHER.TXT", FileMode::kOutput)), kFileAlreadyOpen);
  // Names are compared without regard to case, and readers share a file only with readers: an open
  // that could write to it is refused while either of the two is open.
  EXPECT_EQ(ERROR_NUMBER(Open(3, "C:IN.TXT", FileMode::kRandom, 17)), kFileAlreadyOpen);
  EXPECT_EQ(ERROR_NUMBER(Open(3, "C:IN.TXT", FileMode::kOutput)), kFileAlreadyOpen);
  EXPECT_EQ(ERROR_NUMBER(WriteLine(1, "x")), kBadFileMode);
  EXPECT_EQ(ERROR_NUMBER(GetRecord(1, 1, r)), kBadFileMode);
  Open(3, "C:OUT.TXT", FileMode::kOutput);
  EXPECT_EQ(ERROR_NUMBER(ReadItem(3)), kBadFileMode);
  EXPECT_EQ(ERROR_NUMBER(Eof(3)), kBadFileMode);
  EXPECT_EQ(ERROR_NUMBER(Open(4, "C:OUT.TXT", FileMode::kAppend)), kFileAlreadyOpen);

  EXPECT_EQ(FreeFile(), 4);
  // Three files are open, so numbers 14 and up bring the total to exactly kMaxOpenFiles. The limit
  // is on files open at once: 200 is a valid number but is still refused.
  for (int n = 4; n <= kMaxOpenFiles; ++n) Open(n + 10, "C:F" + std::to_string(n), FileMode::kRandom, 4);
  EXPECT_EQ(ERROR_NUMBER(Open(200, "C:ONEMORE", FileMode::kRandom, 4)), kTooManyFiles);
  EXPECT_EQ(ERROR_NUMBER(FreeFile()), kTooManyFiles);
  Close(2);
  // The lowest free number is handed out, not the next one after the last used.
  EXPECT_EQ(FreeFile(), 2);
  CloseAll();
  for (int n = 1; n <= kMaxFileNumber; ++n) EXPECT_FALSE(IsOpen(n)) << n;
  EXPECT_EQ(ReadRaw(c_ + "/OUT.TXT"), "");  // CloseAll commits what was opened for output
}

// Dropping output is harmless to the old file, which is replaced only at Close. An append has no
// old version to fall back on, so its buffered lines are written out.
TEST_F(DosFilesTest, AbandonAllDropsOutputButKeepsAppends) {
  WriteRaw(c_ + "/G-ACME.S", "OLD\r\n");
  Open(1, "C:G-ACME.S", FileMode::kOutput);
  WriteLine(1, "HALF");
  Open(4, "C:G-ACME.LOG", FileMode::kAppend);
  WriteLine(4, "logged");
  AbandonAll();
  EXPECT_FALSE(IsOpen(1));
  EXPECT_FALSE(IsOpen(4));
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.S"), "OLD\r\n");
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.LOG"), "logged\r\n");
  EXPECT_EQ(Listing(c_), "G-ACME.LOG G-ACME.S");
}

// A program started by exec inherits each descriptor not marked close-on-exec. The descriptors are
// looked up in /proc, so the check covers those the layer holds internally.
TEST_F(DosFilesTest, NoOpenFileReachesAChainedProgram) {
  WriteRaw(c_ + "/IN.TXT", "x");
  Open(1, "C:IN.TXT", FileMode::kInput);
  Open(2, "C:OUT.TXT", FileMode::kOutput);
  Open(3, "C:LOG.TXT", FileMode::kAppend);
  Open(4, "C:REC.DAT", FileMode::kRandom, 10);
  int found = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    std::string target = std::filesystem::read_symlink(e.path(), ec).string();
    // Other descriptors, such as the one listing this directory, lead elsewhere or may be gone by
    // now; only those under drive C count.
    if (ec || target.rfind(c_, 0) != 0) continue;
    int fd = std::stoi(e.path().filename().string());
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << target;
    ++found;
  }
  // One for each mode. Without the count the test would pass even if no descriptor had been found.
  EXPECT_EQ(found, 4);
}

// Runs `check` in a child process without root's power over file permissions; the child's
// exit code is the number of failed checks.
template <typename Check>
void RunUnprivileged(Check check) {
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(100);
        std::_Exit(check());
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(DosFilesTest, AWriteProtectedFileIsReadButNotWritten) {
  WriteRaw(c_ + "/G-ACME.L", std::string(91, 'L'));
  WriteRaw(c_ + "/G-ACME.S", "OLD\r\n");
  ::chmod((c_ + "/G-ACME.L").c_str(), 0444);
  ::chmod((c_ + "/G-ACME.S").c_str(), 0444);
  ::chmod(c_.c_str(), 0555);
  RunUnprivileged([&] {
    int failures = 0;
    // Failures recorded by the test framework in the child would not reach the parent, so they are
    // counted and printed here and come back as the exit status.
    auto expect = [&](bool ok, const char* what) {
      if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what);
        ++failures;
      }
    };
    // A random open falls back to reading only when writing isn't allowed; the refusal comes with
    // the first PUT.
    Open(2, "C:G-ACME.L", FileMode::kRandom, 91);
    std::vector<uint8_t> r(91);
    GetRecord(2, 1, r);
    expect(r == std::vector<uint8_t>(91, 'L'), "GET from a write-protected file");
    expect(ERROR_NUMBER(PutRecord(2, 1, r)) == kPermissionDenied, "PUT gives 70");
    expect(ERROR_NUMBER(Open(1, "C:G-ACME.S", FileMode::kOutput)) == kPermissionDenied, "output gives 70");
    expect(ERROR_NUMBER(Open(1, "C:G-ACME.S", FileMode::kAppend)) == kPermissionDenied, "append gives 70");
    expect(ERROR_NUMBER(Open(1, "C:NEW.S", FileMode::kOutput)) == kPermissionDenied, "new file gives 70");
    expect(ERROR_NUMBER(ReplaceFile("C:NEW.S", "x")) == kPermissionDenied, "replace gives 70");
    // Identical content must not be taken as a reason to skip the write and report success.
    expect(ERROR_NUMBER(ReplaceFile("C:G-ACME.S", "OLD\r\n")) == kPermissionDenied, "the same bytes again give 70");
    expect(ERROR_NUMBER(Kill("C:G-ACME.S")) == kPermissionDenied, "kill gives 70");
    expect(ERROR_NUMBER(ProbeNewFile("C:XYZ")) == kPermissionDenied, "the probe for a new file gives 70");
    return failures;
  });
  ::chmod(c_.c_str(), 0755);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.S"), "OLD\r\n");
}

// ---------------------------------------------------------------- faults

TEST_F(DosFilesTest, OpenAndWriteFaultsFailTheChosenOperation) {
  // The name matches in any case. One open passes, the second fails, and the third works because
  // the count of one is used up.
  AddFault(kFaultOpen, "g-acme.l", kDiskNotReady, 1, 1);
  Open(2, "C:G-ACME.L", FileMode::kRandom, 91);
  Close(2);
  EXPECT_EQ(ERROR_NUMBER(Open(2, "C:G-ACME.L", FileMode::kRandom, 91)), kDiskNotReady);
  Open(2, "C:G-ACME.L", FileMode::kRandom, 91);  // the fault is spent
  Close(2);

  // The 3rd write to G-ACME.J1 fails with 61; a random file goes on after it.
  AddFault(kFaultWrite, "G-ACME.J1", kDiskFull, 2, 1);
  Open(1, "C:G-ACME.J1", FileMode::kRandom, 17);
  PutRecord(1, 1, Record('1'));
  PutRecord(1, 2, Record('2'));
  EXPECT_EQ(ERROR_NUMBER(PutRecord(1, 3, Record('3'))), kDiskFull);
  // Unlike a file opened for output, a random file isn't spoilt by a failed write. Record 3 stays
  // as a gap of zeros at bytes 34 to 50.
  PutRecord(1, 4, Record('4'));
  Close(1);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.J1"),
            std::string(17, '1') + std::string(17, '2') + std::string(17, '\0') + std::string(17, '4'));

  // "*" with no end: every write to any file.
  AddFault(kFaultWrite, "*", kPermissionDenied, 0, -1);
  EXPECT_EQ(ERROR_NUMBER(ReplaceFile("C:A.TXT", "a")), kPermissionDenied);
  EXPECT_EQ(ERROR_NUMBER(ReplaceFile("A:B.TXT", "b")), kPermissionDenied);
  Open(4, "C:G-ACME.LOG", FileMode::kAppend);
  // The planned error appears at the write itself, although appended text is otherwise buffered.
  EXPECT_EQ(ERROR_NUMBER(WriteLine(4, "x")), kPermissionDenied);
  Close(4);
  ClearFaults();
  ReplaceFile("C:A.TXT", "a");
  EXPECT_EQ(ReadRaw(c_ + "/A.TXT"), "a");
}

TEST_F(DosFilesTest, RenameDeleteAndReplaceFaults) {
  WriteRaw(c_ + "/G-TEMP.S", "new");
  WriteRaw(c_ + "/G-ACME.L", "ledger");
  AddFault(kFaultRename, "G-ACME.S", kDiskFull);  // matched by the new name
  EXPECT_EQ(ERROR_NUMBER(Rename("C:G-TEMP.S", "C:G-ACME.S")), kDiskFull);
  EXPECT_EQ(Listing(c_), "G-ACME.L G-TEMP.S");
  // The same call succeeds now: the fault was spent on the first attempt, which left both names as
  // they were.
  Rename("C:G-TEMP.S", "C:G-ACME.S");

  AddFault(kFaultDelete, "*", kPermissionDenied);
  EXPECT_EQ(ERROR_NUMBER(Kill("C:G-ACME.L")), kPermissionDenied);
  EXPECT_TRUE(FileExists("C:G-ACME.L"));

  AddFault(kFaultRename, "G-ACME.L", kDeviceIoError);
  // ReplaceFile ends in a rename onto the real name, so a failure there leaves the old content,
  // and the new file must be cleaned away.
  EXPECT_EQ(ERROR_NUMBER(ReplaceFile("C:G-ACME.L", "half")), kDeviceIoError);
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.L"), "ledger");
  AddFault(kFaultOpen, "G-ACME.L", kDiskNotReady);
  EXPECT_EQ(ERROR_NUMBER(ReplaceFile("C:G-ACME.L", "half")), kDiskNotReady);
  EXPECT_EQ(Listing(c_), "G-ACME.L G-ACME.S");
}

TEST_F(DosFilesTest, CrashPointsEndTheProcessAtTheChosenStep) {
  AddFault(kFaultCrash, "status-commit:2", 42, 1, 1);
  // Only calls with the matching label use up the skip, so this one doesn't count.
  CrashPoint("status-commit:1");  // another label
  CrashPoint("status-commit:2");  // skipped once
  // Runs in a child, whose exit with 42 proves that the second matching call is the one that
  // fires.
  EXPECT_EXIT(CrashPoint("status-commit:2"), ::testing::ExitedWithCode(42), "");
}

TEST_F(DosFilesTest, TheParallelPrinterOpensAsTheDeviceLpt1) {
  PrinterDevice& printer = Printer(PrinterPort::kParallel);
  // With no target configured the device still opens, and the missing printer shows only at the
  // first write.
  printer.Configure("");
  Open(17, "LPT1", FileMode::kOutput);  // opens whatever the printer's state
  EXPECT_EQ(ERROR_NUMBER(WriteText(17, "X")), kDeviceIoError);
  Close(17);

  printer.Configure("file:" + a_ + "/printout");
  Open(17, "lpt1:", FileMode::kOutput);
  WriteLine(17, "CHECK");
  EXPECT_EQ(ReadRaw(a_ + "/printout"), "CHECK\r\n");  // a device takes each write at once
  AddFault(kFaultWrite, "LPT1", kDeviceIoError);
  EXPECT_EQ(ERROR_NUMBER(WriteText(17, "\f")), kDeviceIoError);
  // The fault is spent and the device takes the next write; an output file on disk would stay
  // failed. Only this form feed reaches the printout.
  WriteText(17, "\f");
  Close(17);
  EXPECT_EQ(ReadRaw(a_ + "/printout"), "CHECK\r\n\f");
  EXPECT_EQ(ERROR_NUMBER(Open(17, "PRN", FileMode::kInput)), kBadFileMode);
  // The device is not part of the fixture, so its target in this test's drive is taken away again.
  printer.Configure("");
}

TEST_F(DosFilesTest, TheFaultTableHasEightSlots) {
  for (int i = 0; i < kMaxFaults; ++i) AddFault(kFaultOpen, "X" + std::to_string(i), kDiskFull);
  EXPECT_EQ(ERROR_NUMBER(AddFault(kFaultOpen, "ONE.MORE", kDiskFull)), kIllegalFunctionCall);
  EXPECT_EQ(ERROR_NUMBER(AddFault('x', "A", kDiskFull)), kIllegalFunctionCall);
  ClearFaults();
  // Clearing gives the slots back, so the name refused above now fits.
  AddFault(kFaultOpen, "ONE.MORE", kDiskFull);
}

// The file layer skips its per-statement checks while no fault is planned: a fault added after a
// clear, or after another was spent, must still be seen and fire.
TEST_F(DosFilesTest, AFaultIsPlannedUntilSpentOrCleared) {
  EXPECT_FALSE(FaultsPlanned(kFaultWrite));
  AddFault(kFaultWrite, "G-ACME.J1", kDiskFull);
  EXPECT_TRUE(FaultsPlanned(kFaultWrite));
  EXPECT_FALSE(FaultsPlanned(kFaultOpen));
  Open(1, "C:G-ACME.J1", FileMode::kRandom, 17);
  EXPECT_EQ(ERROR_NUMBER(PutRecord(1, 1, Record('1'))), kDiskFull);
  // A fault that has fired for the last time must no longer be reported as planned, or the layer
  // would go on checking for nothing.
  EXPECT_FALSE(FaultsPlanned(kFaultWrite));  // spent
  PutRecord(1, 1, Record('1'));
  AddFault(kFaultWrite, "G-ACME.J1", kDiskFull);
  ClearFaults();
  EXPECT_FALSE(FaultsPlanned(kFaultWrite));
  PutRecord(1, 2, Record('2'));
  AddFault(kFaultWrite, "G-ACME.J1", kDiskFull);  // after the clear
  EXPECT_TRUE(FaultsPlanned(kFaultWrite));
  // The temporary vector lives until the call returns, which is long enough for the span over it.
  EXPECT_EQ(ERROR_NUMBER(PutRecords(1, 3, std::span<const uint8_t>(Record('3')))), kDiskFull);
  Close(1);
  // Records 1 and 2 are there; the refused record 3 adds nothing, so the file ends at 34 bytes.
  EXPECT_EQ(ReadRaw(c_ + "/G-ACME.J1"), std::string(17, '1') + std::string(17, '2'));
}

// ---------------------------------------------------------------- whole files

TEST_F(DosFilesTest, ExistsKillAndRename) {
  WriteRaw(c_ + "/g-acme.l", "l");
  WriteRaw(c_ + "/G-ACME.X", "x");
  WriteRaw(c_ + "/G-ACME.S2", "s2");
  WriteRaw(c_ + "/G-OTHER.L", "o");
  std::filesystem::create_directory(c_ + "/G-ACME.DIR");
  EXPECT_TRUE(FileExists("C:G-ACME.L"));
  // A directory takes up the name but is not a file, so the answer is no, while Kill and
  // RenameOver on it give a path error.
  EXPECT_FALSE(FileExists("C:G-ACME.DIR"));
  EXPECT_FALSE(FileExists("C:G-ACME.J1"));
  EXPECT_EQ(ERROR_NUMBER(FileExists("C:G-AC ME.L")), kBadFileName);
  EXPECT_EQ(ERROR_NUMBER(FileExists("B:G-ACME.L")), kPathNotFound);

  EXPECT_EQ(ERROR_NUMBER(Kill("C:G-ACME.J1")), kFileNotFound);
  EXPECT_EQ(ERROR_NUMBER(Kill("C:G-ACME.DIR")), kPathFileAccess);
  Open(1, "C:G-ACME.X", FileMode::kRandom, 4);
  EXPECT_EQ(ERROR_NUMBER(Kill("C:G-ACME.X")), kFileAlreadyOpen);
  EXPECT_EQ(ERROR_NUMBER(Rename("C:G-ACME.X", "C:G-NEW.X")), kFileAlreadyOpen);
  Close(1);

  EXPECT_EQ(ERROR_NUMBER(Rename("C:G-NONE.L", "C:G-NEW.L")), kFileNotFound);
  // A plain Rename never replaces; the existing g-acme.l counts although it is spelled in lower
  // case.
  EXPECT_EQ(ERROR_NUMBER(Rename("C:G-OTHER.L", "C:G-ACME.L")), kFileAlreadyExists);
  EXPECT_EQ(ERROR_NUMBER(Rename("C:G-OTHER.L", "A:G-ACME.L")), kRenameAcrossDisks);
  Rename("c:g-other.l", "C:g-new.l");
  EXPECT_EQ(ReadRaw(c_ + "/G-NEW.L"), "o");

  // NAME over the file of the new name: replaced in the same step, in the spelling it has.
  WriteRaw(c_ + "/g-over.l", "old");
  RenameOver("C:G-NEW.L", "C:G-OVER.L");
  EXPECT_EQ(ReadRaw(c_ + "/g-over.l"), "o");
  EXPECT_FALSE(FileExists("C:G-NEW.L"));
  EXPECT_EQ(ERROR_NUMBER(RenameOver("C:G-NONE.L", "C:G-OVER.L")), kFileNotFound);
  EXPECT_EQ(ERROR_NUMBER(RenameOver("C:G-OVER.L", "A:G-ACME.L")), kRenameAcrossDisks);
  EXPECT_EQ(ERROR_NUMBER(RenameOver("C:G-ACME.L", "C:G-ACME.DIR")), kPathFileAccess);
  Open(1, "C:G-ACME.X", FileMode::kRandom, 4);
  EXPECT_EQ(ERROR_NUMBER(RenameOver("C:G-ACME.L", "C:G-ACME.X")), kFileAlreadyOpen);
  EXPECT_EQ(ERROR_NUMBER(RenameOver("C:G-ACME.X", "C:G-ACME.L")), kFileAlreadyOpen);
  Close(1);

  // Matches g-acme.l, G-ACME.X and G-ACME.S2, whatever their case. The directory also fits the
  // pattern but stays, and so the second Kill finds nothing.
  Kill("C:G-ACME.*");
  EXPECT_EQ(Listing(c_), "G-ACME.DIR g-over.l");
  EXPECT_EQ(ERROR_NUMBER(Kill("C:G-ACME.*")), kFileNotFound);
}

// Emptying a drive (KILL "*.*") deletes the plain files in its directory and nothing else: not
// what a link names, not a link itself, not a subdirectory or what it holds, not a FIFO.
TEST_F(DosFilesTest, AWildcardKillDeletesOnlyPlainFiles) {
  // Lies beside the drive directory, so a delete that followed the link would reach it; the
  // process id keeps test runs at the same time apart.
  const std::string outside = c_ + "/../outside-" + std::to_string(::getpid());
  WriteRaw(outside, "kept");
  WriteRaw(c_ + "/PLAIN.TXT", "p");
  ASSERT_EQ(::symlink(outside.c_str(), (c_ + "/LINKED.TXT").c_str()), 0);
  std::filesystem::create_directory(c_ + "/SUB");
  WriteRaw(c_ + "/SUB/INNER.TXT", "i");
  ASSERT_EQ(::mkfifo((c_ + "/PIPE").c_str(), 0600), 0);
  Kill("C:*.*");
  EXPECT_EQ(Listing(c_), "LINKED.TXT PIPE SUB");
  EXPECT_EQ(ReadRaw(outside), "kept");
  EXPECT_EQ(ReadRaw(c_ + "/SUB/INNER.TXT"), "i");
  EXPECT_EQ(ERROR_NUMBER(Kill("C:*.*")), kFileNotFound) << "no plain file is left to match";
  std::filesystem::remove(outside);
}

TEST_F(DosFilesTest, ReplaceFileKeepsTheModeAndLeavesNothingBehind) {
  // A new file gets its name in upper case; the replacement further down must find it under that
  // spelling.
  ReplaceFile("C:q99cpcnf.zal", "first\r\n");
  EXPECT_EQ(ReadRaw(c_ + "/Q99CPCNF.ZAL"), "first\r\n");
  ::chmod((c_ + "/Q99CPCNF.ZAL").c_str(), 0640);
  ReplaceFile("C:Q99CPCNF.ZAL", "second\r\n");
  EXPECT_EQ(ReadRaw(c_ + "/Q99CPCNF.ZAL"), "second\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((c_ + "/Q99CPCNF.ZAL").c_str(), &st), 0);
  // The replacement is a new file put in the old one's place, so the permissions have to be
  // carried over or 0640 would be lost.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  {
    // Leaving the block without a commit must discard everything written, and the temporary file
    // with it.
    FileReplacement r("C:Q99CPCNF.ZAL");
    r.Write(std::string(20000, 'z'));
    EXPECT_EQ(r.size(), 20000);
  }  // never committed
  EXPECT_EQ(ReadRaw(c_ + "/Q99CPCNF.ZAL"), "second\r\n");
  EXPECT_EQ(Listing(c_), "Q99CPCNF.ZAL");
}

}  // namespace

// ---------------------------------------------------------------- links and other non-files

// Every kind of open, and the cut of the status commit, on a name that is a link to a file
// outside the drive, a link to nothing, or a FIFO: each is refused with 75, the file outside
// is untouched and nothing is created beside it.
TEST_F(DosFilesTest, ADataFileThatIsNoRegularFileIsRefused) {
  const std::string outside = root_ + "/OUTSIDE";
  const std::string nowhere = root_ + "/NOWHERE";
  const std::string name = c_ + "/G-ACME.J3";
  // Each entry uses the same name, so any of them can be paired with any kind of non-file below.
  // The calls return nothing; only their error number is checked.
  const std::vector<std::pair<const char*, std::function<void()>>> opens = {
      {"random", [] { Open(1, "C:G-ACME.J3", FileMode::kRandom, 17); }},
      {"input", [] { Open(1, "C:G-ACME.J3", FileMode::kInput); }},
      {"output", [] { Open(1, "C:G-ACME.J3", FileMode::kOutput); }},
      {"append", [] { Open(1, "C:G-ACME.J3", FileMode::kAppend); }},
      {"replace", [] { ReplaceFile("C:G-ACME.J3", "new"); }},
      {"cut", [] { CutFile("C:G-ACME.J3", 0); }},
      {"sync", [] { SyncFileByName("C:G-ACME.J3"); }},
      {"length", [] { (void)FileLength("C:G-ACME.J3"); }},
  };
  // Opening a FIFO the ordinary way waits for the other end, so a call that failed to refuse it
  // could hang the test and not just fail it.
  const std::vector<std::pair<const char*, std::function<void()>>> kinds = {
      {"link to a file outside", [&] { ASSERT_EQ(::symlink(outside.c_str(), name.c_str()), 0); }},
      {"link to nothing", [&] { ASSERT_EQ(::symlink(nowhere.c_str(), name.c_str()), 0); }},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }},
  };
  for (const auto& [kind, make] : kinds) {
    for (const auto& [open, call] : opens) {
      SCOPED_TRACE(std::string(kind) + ", " + open);
      // Both the outside file and the name are made afresh for each of the 24 pairs, so damage in
      // one round can't hide or cause a failure in another.
      WriteRaw(outside, "BOOKED ENTRY");
      // Removes the link itself and not the file it leads to.
      std::filesystem::remove(name);
      make();
      // Even a link to nothing counts as an existing name here, so a caller does not take the name
      // for free.
      EXPECT_TRUE(FileExists("C:G-ACME.J3"));
      EXPECT_EQ(ERROR_NUMBER(call()), kPathFileAccess);
      EXPECT_FALSE(IsOpen(1));
      EXPECT_EQ(ReadRaw(outside), "BOOKED ENTRY");
      // Opening with create through a link to nothing would make the file it names, outside the
      // drive.
      EXPECT_FALSE(std::filesystem::exists(nowhere));
      EXPECT_EQ(Listing(c_), "G-ACME.J3");
    }
  }
}

// Programs are the exception to the rule above: an .EXE name on drive C may be a link, and is
// followed for reading.
TEST_F(DosFilesTest, AProgramFileIsReadThroughItsLink) {
  const std::string program = root_ + "/built-program";
  WriteRaw(program, "\x7f" "ELF");
  ASSERT_EQ(::symlink(program.c_str(), (c_ + "/Q01NXT.EXE").c_str()), 0);
  ASSERT_EQ(::symlink((root_ + "/gone").c_str(), (c_ + "/Q01HUB.EXE").c_str()), 0);
  EXPECT_TRUE(FileExists("C:Q01NXT.EXE"));
  Open(1, "C:Q01NXT.EXE", FileMode::kInput);
  Close(1);
  // For a program the link's target decides, so a link to nothing is a missing file, where a data
  // name in the same state exists and is refused with 75.
  EXPECT_FALSE(FileExists("C:Q01HUB.EXE"));
  EXPECT_EQ(ERROR_NUMBER(Open(1, "C:Q01HUB.EXE", FileMode::kInput)), kFileNotFound);
  // Only reading, and only on the program drive.
  EXPECT_EQ(ERROR_NUMBER(Open(1, "C:Q01NXT.EXE", FileMode::kRandom)), kPathFileAccess);
  ASSERT_EQ(::symlink(program.c_str(), (a_ + "/Q01NXT.EXE").c_str()), 0);
  EXPECT_EQ(ERROR_NUMBER(Open(1, "A:Q01NXT.EXE", FileMode::kInput)), kPathFileAccess);
  EXPECT_EQ(ReadRaw(program), "\x7f" "ELF");
}
