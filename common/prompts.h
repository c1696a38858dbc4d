#pragma once
// The prompt lists "G-" + company + ".P": groups of integer lines, group 1 first, each ended by
// a line holding -1. In group 3 every integer line, the closing -1 included, is followed by one
// text line. Group 1: the invoice register's pre-set accounts; group 2: merchandise
// purchased's; group 3: the cash register prompts (account, 0 for a caption, and its text).
//
//   1010         group 1
//   -1
//   -1           group 2 (empty)
//   4010         group 3
//   Cash Sales
//   0
//   Totals
//   -1
//   (the closing text line)
#include <string>
#include <string_view>
#include <vector>

#include "common/company.h"

namespace common {

inline constexpr int kPromptsFileNumber = 1;
// The longest group the programs can hold; a longer one is error 9 (subscript out of range).
inline constexpr int kMaxPrompts = 100;

struct PromptGroup {
  std::vector<int> PromptValue;        // the integers before the closing -1
  std::vector<std::string> PromptText; // group 3 only: one text line per value
  std::string ClosingText;             // group 3 only: the text line after the -1
  int Count() const { return static_cast<int>(PromptValue.size()); }
};

// "6951 Read .P": the integers (and for group 3 the texts) of group `group` (1..3), read up to
// the -1 of that group; earlier groups are read and dropped. Errors reach the error trap: 53
// for a missing file, 62 (input past end) for a file that ends before the group does, 13 for a
// line that is not a number, 6 for one outside the integer range, 9 for a group too long.
PromptGroup ReadPrompts(const Company& company, int group);

// The file text of three groups (the company tool and the conversion), and a parser of a
// text as ReadPrompts reads it.
std::string PromptsFileText(const PromptGroup& group1, const PromptGroup& group2, const PromptGroup& group3);
PromptGroup ParsePromptsText(std::string_view text, int group);
// Writes the company's ".P" from three groups, replacing it atomically.
void WritePrompts(const Company& company, const PromptGroup& group1, const PromptGroup& group2, const PromptGroup& group3);

}  // namespace common
