// The prompt lists: groups 1-3, group 3 with its text lines, and damaged files.
#include "common/prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/routine.h"
#include "company_fixture.h"

namespace {

using namespace common;

// A number line has a blank on each side, except that -1 has no blank in front, and -1 ends a
// group. In group 3 a text line follows each number, even the number 0, and one closing line
// follows the -1. The text is also the expected output of PromptsFileText, so a changed blank here
// breaks the comparison.
const char* const kPrompts =
    " 1010 \r\n 4010 \r\n-1 \r\n"                                   // group 1
    "-1 \r\n"                                                         // group 2: empty
    " 4000 \r\nCash Sales\r\n 0 \r\nCaption only\r\n 2150 \r\nSales Tax, state\r\n-1 \r\nend\r\n";

TEST(PromptsText, GroupsAreReadInOrder) {
  EXPECT_EQ(ParsePromptsText(kPrompts, 1).PromptValue, (std::vector<int>{1010, 4010}));
  EXPECT_EQ(ParsePromptsText(kPrompts, 2).Count(), 0);
  const PromptGroup g3 = ParsePromptsText(kPrompts, 3);
  EXPECT_EQ(g3.PromptValue, (std::vector<int>{4000, 0, 2150}));
  EXPECT_EQ(g3.PromptText, (std::vector<std::string>{"Cash Sales", "Caption only", "Sales Tax, state"}));
  EXPECT_EQ(g3.ClosingText, "end");
  PromptGroup g1, g2;
  g1.PromptValue = {1010, 4010};
  EXPECT_EQ(PromptsFileText(g1, g2, g3), kPrompts);
}

TEST(PromptsText, AGroupThreeStartingWithMinusOneIsEmpty) {
  // The third -1 stands where group 3's first number would be, so no text line is read for it.
  const PromptGroup g = ParsePromptsText("-1 \r\n-1 \r\n-1 \r\n\r\n", 3);
  EXPECT_EQ(g.Count(), 0);
}

TEST(PromptsText, DamagedFiles) {
  std::string long_group;
  // The loop runs kMaxPrompts + 1 times, which makes the group one number longer than the limit.
  for (int i = 0; i <= kMaxPrompts; ++i) long_group += " 1000 \r\n";
  // Each text breaks at one point. In "group 3 text missing" the number 4000 is there but the file
  // ends before its text line, and 99999 is a number but too large for a 16-bit integer.
  const struct {
    const char* what;
    std::string text;
    int group;
    int error;
  } cases[] = {
      {"ends inside group 1", " 1010 \r\n", 1, platform::kInputPastEnd},
      {"ends before group 3", " 1010 \r\n-1 \r\n-1 \r\n", 3, platform::kInputPastEnd},
      {"group 3 text missing", "-1 \r\n-1 \r\n 4000 \r\n", 3, platform::kInputPastEnd},
      {"a line that is no number", " 1010 \r\nten\r\n-1 \r\n", 1, platform::kTypeMismatch},
      {"beyond the integers", " 99999 \r\n-1 \r\n", 1, platform::kOverflow},
      {"a group too long", long_group + "-1 \r\n", 1, 9},
      {"no such group", kPrompts, 4, platform::kIllegalFunctionCall},
  };
  for (const auto& c : cases) EXPECT_EQ(ERROR_OF(ParsePromptsText(c.text, c.group)), c.error) << c.what;
  // A later damage does not matter to an earlier group.
  EXPECT_EQ(ParsePromptsText(" 5 \r\n-1 \r\nbroken", 1).PromptValue, std::vector<int>{5});
}

using PromptsFile = CompanyFiles;

TEST_F(PromptsFile, ReadThroughTheFileLayer) {
  PromptGroup g1, g2, g3;
  g2.PromptValue = {5000};
  g3.PromptValue = {4000};
  g3.PromptText = {"Sales"};
  // Group 1 is empty, so its -1 comes first and reading group 2 has to step past it.
  WritePrompts(company(), g1, g2, g3);
  EXPECT_EQ(ReadPrompts(company(), 2).PromptValue, std::vector<int>{5000});
  EXPECT_EQ(RoutineName(), "6951 Read .P");
  EXPECT_EQ(ReadPrompts(company(), 3).PromptText, std::vector<std::string>{"Sales"});
  // Without the -1 the read meets the end of the file while it is still open.
  Write("G-ACMECO.P", " 1 \r\n");
  EXPECT_EQ(ERROR_OF(ReadPrompts(company(), 1)), platform::kInputPastEnd);
  EXPECT_EQ(RoutineName(), "6951 Read .P");
  Write("G-ACMECO.P", " 1 \r\n-1 \r\n");
  EXPECT_EQ(ReadPrompts(company(), 1).Count(), 1);  // the file was closed after the error
}

}  // namespace
