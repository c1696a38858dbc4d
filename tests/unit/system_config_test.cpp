// The system configuration file on the program drive: the start-up's reading, the error log's
// version, and the queue setting on line 30.
#include "common/system_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "company_fixture.h"

namespace {

using namespace common;

// Binary mode keeps the CR LF pairs, which later tests compare byte for byte. A file that can't be
// opened gives an empty string, which the first test asserts against.
std::string DemoFile() {
  std::ifstream in(std::string(ZAL_SOURCE_DIR) + "/demo/Q01SYCNF.ZAL", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Five text lines, a line with the count, then that many lines to skip. Head(2) is 5 + 1 + 2 = 8
// lines. The comma in each skipped line would show up a reader that splits there.
std::string Head(int count) {
  std::string s = "T1\r\nT2\r\nT3\r\nT4\r\nT5\r\n " + std::to_string(count) + " \r\n";
  for (int i = 0; i < count; ++i) s += "skip, me\r\n";
  return s;
}

// Thirteen numbers, 10 to 130, then the queue setting 0. In a file with 8 skipped lines that last
// line is number 5 + 1 + 8 + 2 + 13 + 1 = 30.
std::string Numbers() {
  std::string s;
  for (int i = 1; i <= 13; ++i) s += " " + std::to_string(i * 10) + " \r\n";
  return s + " 0\r\n";
}

TEST(SystemConfigText, TheDemoFileReadsAsTheStartUpReadsIt) {
  const std::string text = DemoFile();
  ASSERT_FALSE(text.empty()) << "demo/Q01SYCNF.ZAL is missing";
  const SystemConfig c = ParseSystemConfigText(text);
  EXPECT_EQ(c.Lines.size(), 8u);
  EXPECT_EQ(c.MajorVersion, "2");
  EXPECT_EQ(c.MinorVersion, "10");
  EXPECT_EQ(c.SecondMinorVersion, "b");
  EXPECT_EQ(c.ManufactureDate, "06/15/85");
  EXPECT_EQ(c.ReportIdLine, "ZAL G/A DEMONSTRATION");
  EXPECT_EQ(c.Numbers[4], 66);   // lines per page
  EXPECT_EQ(c.Numbers[11], 9600);
  EXPECT_EQ(c.QueueSetting(), 1);
  // The setting is already 1, so writing it again must give back the same bytes.
  EXPECT_EQ(WithQueueSetting(text, true), text);  // line 30 is the queue setting
}

TEST(SystemConfigText, LayoutsAndDamage) {
  const SystemConfig c = ParseSystemConfigText(Head(2) + "3,7,a,01/02/86\r\nREPORT, ID\r\n" + Numbers());
  EXPECT_EQ(c.Lines[1], "skip, me");  // skipped lines are read whole
  EXPECT_EQ(c.ReportIdLine, "REPORT, ID");
  // Numbers counts from 1: the first value written, 10, is at index 1.
  EXPECT_EQ(c.Numbers[1], 10);
  EXPECT_EQ(c.QueueSetting(), 0);

  // Each text breaks off or goes wrong at one point. Head(0) starts with five lines of 4 bytes, so
  // substr(0, 20) keeps them and drops only the count line, which 99999 then replaces.
  const struct {
    const char* what;
    std::string text;
    int error;
  } cases[] = {
      {"empty", "", platform::kInputPastEnd},
      {"a count that is no number", "T1\r\nT2\r\nT3\r\nT4\r\nT5\r\neight\r\n", platform::kTypeMismatch},
      {"a count too large", Head(0).substr(0, 20) + " 99999 \r\n", 9},
      {"short: numbers missing", Head(0) + "1,2,3,4\r\nID\r\n 1 \r\n", platform::kInputPastEnd},
      {"a number that is no number", Head(0) + "1,2,3,4\r\nID\r\n x \r\n", platform::kTypeMismatch},
  };
  for (const auto& k : cases) EXPECT_EQ(ERROR_OF(ParseSystemConfigText(k.text)), k.error) << k.what;
}

TEST(SystemConfigText, QueueSettingReplacesLine30Only) {
  const std::string text = DemoFile();
  const std::string off = WithQueueSetting(text, false);
  // The last four bytes are the setting's own line, a space, the digit and CR LF. Everything
  // before them must stay as it was.
  EXPECT_EQ(off.substr(0, off.size() - 4), text.substr(0, text.size() - 4));
  EXPECT_EQ(off.substr(off.size() - 4), " 0\r\n");
  EXPECT_EQ(ERROR_OF(WithQueueSetting(Head(0), true)), platform::kInputPastEnd);  // fewer than 30 lines
}

using SystemConfigFile = CompanyFiles;

TEST_F(SystemConfigFile, VersionForTheErrorLog) {
  std::string version, date;
  // No file has been written yet, so there is no version to give.
  EXPECT_FALSE(ReadVersion(version, date));
  machine().WriteFile('C', "Q01SYCNF.ZAL", Head(1) + "2,1,c,12/31/84\r\nID\r\n" + Numbers());
  ASSERT_TRUE(ReadVersion(version, date));
  EXPECT_EQ(version, "2.1c");
  EXPECT_EQ(date, "12/31/84");
  machine().WriteFile('C', "Q01SYCNF.ZAL", DemoFile());
  ASSERT_TRUE(ReadVersion(version, date));
  EXPECT_EQ(version, "2.10b");
  // A minor version that is no number: the log goes without a version.
  machine().WriteFile('C', "Q01SYCNF.ZAL", Head(0) + "2,x,c,d\r\n");
  EXPECT_FALSE(ReadVersion(version, date));
}

TEST_F(SystemConfigFile, SavingTheQueueSetting) {
  machine().WriteFile('C', "Q01SYCNF.ZAL", DemoFile());
  SaveQueueSetting(false);
  EXPECT_EQ(machine().ReadFile('C', "Q01SYCNF.ZAL"), WithQueueSetting(DemoFile(), false));
  EXPECT_EQ(ReadSystemConfig().QueueSetting(), 0);
  SaveQueueSetting(true);
  EXPECT_EQ(machine().ReadFile('C', "Q01SYCNF.ZAL"), DemoFile());

  // The fault is for the open that writes, after the old text has been read. The file must then
  // still hold its old bytes.
  platform::AddFault(platform::kFaultOpen, "Q01SYCNF.ZAL", platform::kPermissionDenied, 1, 1);  // the rewrite
  EXPECT_EQ(ERROR_OF(SaveQueueSetting(false)), platform::kPermissionDenied);
  EXPECT_EQ(machine().ReadFile('C', "Q01SYCNF.ZAL"), DemoFile());
  machine().WriteFile('C', "Q01SYCNF.ZAL", Head(0));
  EXPECT_EQ(ERROR_OF(SaveQueueSetting(false)), platform::kInputPastEnd);
  EXPECT_EQ(machine().ReadFile('C', "Q01SYCNF.ZAL"), Head(0));
}

}  // namespace
