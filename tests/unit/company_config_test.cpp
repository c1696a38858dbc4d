// The company configuration: the character-20 splitting, its defaults, the values and item
// names, and the reader's status 101 on any damage.
#include "common/company_config.h"

#include <gtest/gtest.h>

#include <string>

#include "common/password.h"
#include "common/routine.h"
#include "company_fixture.h"

namespace {

using namespace common;

// Builds the 19 number lines that follow line one, each as a blank, the digits, a blank and CR LF.
// Index 10 carries the item count and the others hold their index times 100, so Values(3) runs 0,
// 100 and so on to 900, then 3, then 1100 up to 1800. Item names are left to the caller to append.
std::string Values(int item_count) {
  std::string s;
  for (int i = 0; i <= 18; ++i) s += " " + std::to_string(i == 10 ? item_count : i * 100) + " \r\n";
  return s;
}

TEST(ConfigText, LineOneSplitsAtCharacter20) {
  const struct {
    const char* what;
    // The literals are broken after \x14 because a hex escape takes in every hex digit behind it,
    // and the A of ABCDEF would become part of the character.
    std::string line;
    std::string name, password, text3;
  } cases[] = {
      {"all three", "ACME Corp\x14" "ABCDEF\x14" "more", "ACME Corp", "ABCDEF", "more"},
      {"one separator", "ACME Corp\x14" "ABCDEF", "ACME Corp", "ABCDEF", ""},
      {"none: no password", "ACME Corp", "ACME Corp", EncodePassword("XXXXXX"), ""},
      {"a third separator stays in the text", "A\x14P\x14T\x14U", "A", "P", "T\x14U"},
      {"empty line", "", "", EncodePassword("XXXXXX"), ""},
  };
  for (const auto& c : cases) {
    // An item count of 0 makes the text complete without names, so that only line one differs
    // between the cases.
    const CompanyConfig k = ParseConfigText(c.line + "\r\n" + Values(0));
    EXPECT_EQ(k.CompanyName, c.name) << c.what;
    EXPECT_EQ(k.PasswordField, c.password) << c.what;
    EXPECT_EQ(k.CnfText3, c.text3) << c.what;
  }
}

TEST(ConfigText, ValuesAndItemNamesRoundTrip) {
  CompanyConfig k;
  k.CompanyName = "ACME, Inc.";
  k.PasswordField = EncodePassword("SECRET");
  // Each value is different, so one stored or read at the wrong index shows in the comparison.
  for (int i = 0; i < kConfigValues; ++i) k.ConfigValue[i] = 1000.0f + i;
  k.ConfigValue[config::kOptions] = 256 + 2;
  // The count has to agree with the two names below, since the reader takes that many lines after
  // the values.
  k.ConfigValue[config::kItemCount] = 2;
  k.ItemName = {"Regular Wages", "A name longer than twenty-five characters"};
  const std::string text = ConfigFileText(k);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "ACME, Inc.\x14" + EncodePassword("SECRET") + "\x14");
  EXPECT_NE(text.find("\r\n 258 \r\n"), std::string::npos);
  // 29 characters are the CR LF of the line before, the name cut to 25 and its own CR LF.
  EXPECT_EQ(text.substr(text.size() - 29), "\r\nA name longer than twenty\r\n");
  const CompanyConfig back = ParseConfigText(text);
  EXPECT_EQ(back.CompanyName, k.CompanyName);
  EXPECT_EQ(DecodePassword(back.PasswordField), "SECRET");
  EXPECT_EQ(back.ConfigValue, k.ConfigValue);
  EXPECT_EQ(back.ItemName, (std::vector<std::string>{"Regular Wages", "A name longer than twenty"}));
}

TEST(ConfigText, NoItemsEndsAfterLine20) {
  CompanyConfig k;
  k.CompanyName = "Plain";
  k.PasswordField = EncodePassword("XXXXXX");
  const std::string text = ConfigFileText(k);
  int lines = 0;
  for (char c : text) lines += c == '\n';
  // Line one and 19 values, each with its line end.
  EXPECT_EQ(lines, 20);
}

TEST(Password, StoredFormIsShiftedByPositionAndNeverAControlCharacter) {
  // Position n adds n to the character: X is 88, so the first becomes Y (89) and the sixth ^ (94).
  EXPECT_EQ(EncodePassword("XXXXXX"), "YZ[\\]^");
  // The tilde is 126, the last printable character, so its shift has to wrap round and decoding
  // has to undo that.
  EXPECT_EQ(DecodePassword(EncodePassword("~~ AB9")), "~~ AB9");
  for (int c = 32; c < 127; ++c) {
    const std::string stored = EncodePassword(std::string(6, static_cast<char>(c)));
    for (char s : stored) EXPECT_TRUE(s >= 32 && s < 127) << c;
  }
}

using ConfigFile = CompanyFiles;

TEST_F(ConfigFile, WriteAndRead) {
  CompanyConfig k;
  k.CompanyName = "ACME";
  k.PasswordField = EncodePassword("PW");
  k.ConfigValue[config::kCheckbookBase] = 1000;
  WriteConfig(company(), k);
  EXPECT_EQ(RoutineName(), "6931 Read .CNF");
  CompanyConfig back;
  EXPECT_EQ(ReadConfig(company(), back), 0);
  EXPECT_EQ(RoutineName(), "6911 Read .CNF");
  EXPECT_EQ(back.ConfigValue[config::kCheckbookBase], 1000);
  // Writing out what was read must give the file's bytes again, which covers the fields not
  // compared singly.
  EXPECT_EQ(ConfigFileText(back), Read("G-ACMECO.CNF"));
}

TEST_F(ConfigFile, ALineOneTooLongToReadBackIsRefusedAndTheFileKept) {
  CompanyConfig k;
  k.CompanyName = "ACME";
  k.PasswordField = EncodePassword("XXXXXX");
  WriteConfig(company(), k);
  const std::string before = Read("G-ACMECO.CNF");
  k.CompanyName = std::string(248, 'N');  // with the separators and the password: 256
  EXPECT_EQ(ERROR_OF(WriteConfig(company(), k)), 15);
  // Short enough to fit, but the break would end line one early and push the rest of the name
  // among the values.
  k.CompanyName = "Line\r\nbreak";
  EXPECT_EQ(ERROR_OF(WriteConfig(company(), k)), 15);
  // Both refusals have to come before the existing file is opened for output, which would empty
  // it.
  EXPECT_EQ(Read("G-ACMECO.CNF"), before);
  k.CompanyName = std::string(247, 'N');  // 255 fits
  WriteConfig(company(), k);
  CompanyConfig back;
  ASSERT_EQ(ReadConfig(company(), back), 0);
  EXPECT_EQ(back.CompanyName, k.CompanyName);
}

TEST_F(ConfigFile, EveryDamageIsStatus101AndLeavesTheValues) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"values missing", "Name\r\n 1 \r\n 2 \r\n"},
      {"a value that is no number", "Name\r\n" + Values(0).replace(0, 4, "abc")},
      {"nine earnings items", "Name\r\n" + Values(9) + std::string(9 * 3, 'x')},
      {"a negative item count", "Name\r\n" + Values(-1)},
      {"item names missing", "Name\r\n" + Values(3) + "Wages\r\n"},
  };
  // One object serves all the cases, so a reader that filled it before the whole text had proved
  // good would lose the name.
  CompanyConfig k;
  k.CompanyName = "kept";
  for (const auto& c : cases) {
    Write("G-ACMECO.CNF", c.text);
    EXPECT_EQ(ReadConfig(company(), k), kConfigUnreadable) << c.what;
    EXPECT_EQ(k.CompanyName, "kept") << c.what;
  }
  // A file that does not exist gives the same status as a damaged one, not an error thrown to the
  // caller.
  std::remove((machine().DriveDirectory('B') + "/G-ACMECO.CNF").c_str());
  EXPECT_EQ(ReadConfig(company(), k), kConfigUnreadable);
  Write("G-ACMECO.CNF", "Good\r\n" + Values(1) + "Wages\r\n");
  EXPECT_EQ(ReadConfig(company(), k), 0);  // file 1 was closed after every failure
  EXPECT_EQ(k.ItemName, std::vector<std::string>{"Wages"});
}

}  // namespace
