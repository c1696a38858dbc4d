// The names of a company's files, which every reader and writer takes from one value.
#include "common/company.h"

#include <gtest/gtest.h>

namespace {

// Builds each name from one Company value and compares it with the literal text, so a change to
// the drive, the "G-" prefix, the code or an extension shows up here; an empty extension leaves
// out the dot as well.
TEST(Company, NamesEachFileByDriveCodeAndExtension) {
  const common::Company c{'B', "ACMECO"};
  const struct {
    std::string name, expected;
  } cases[] = {
      {c.Ledger(), "B:G-ACMECO.L"},          {c.Index(), "B:G-ACMECO.X"},
      {c.Status(), "B:G-ACMECO.S"},          {c.Status2(), "B:G-ACMECO.S2"},
      {c.StatusCommit(), "B:G-ACMECO.S$"},   {c.Config(), "B:G-ACMECO.CNF"},
      {c.Prompts(), "B:G-ACMECO.P"},         {c.Addresses(), "B:G-ACMECO.ADD"},
      {c.StandardEntries(), "B:G-ACMECO.SJ"}, {c.ExternalEntries(), "B:G-ACMECO.EJ"},
      {c.Journal(3), "B:G-ACMECO.J3"},       {c.Report(), "B:G-ACMECO.RPT"},
      {c.Log(), "B:G-ACMECO.LOG"},           {c.AllFiles(), "B:G-ACMECO.*"},
      {c.File(""), "B:G-ACMECO"},
  };
  for (const auto& x : cases) EXPECT_EQ(x.name, x.expected);
}

TEST(Company, WithoutADriveTheNamesAreOnTheCurrentDrive) {
  // The code's trailing blanks are kept in the name, not trimmed.
  const common::Company none{'\0', "ACME  "};
  EXPECT_EQ(none.DriveText(), "");
  EXPECT_EQ(none.Status(), "G-ACME  .S");
  // The codes are equal, so the drive alone makes the two values differ.
  EXPECT_NE(none, (common::Company{'C', "ACME  "}));
}

}  // namespace
