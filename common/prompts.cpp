/*
 * Reads and writes the three prompt groups of a company's file. The groups have no headings, so
 * one is found only by reading through those before it, and the closing -1 is what keeps them
 * apart. Reading from a file and from memory share one parser; writing builds the whole text
 * before the file is replaced.
 */
#include "common/prompts.h"

#include "common/routine.h"
#include "common/text_source.h"
#include "platform/dos_files.h"
#include "platform/error.h"
#include "platform/file_replacement.h"

namespace common {
namespace {

using platform::kSubscriptOutOfRange;

PromptGroup Parse(TextSource& in, int wanted) {
  // Checked before reading, since the loop below ends only at a wanted group it can reach.
  if (wanted < 1 || wanted > 3) {
    throw platform::Error(platform::kIllegalFunctionCall, "prompt group " + std::to_string(wanted));
  }
  for (int group = 1;; ++group) {
    PromptGroup g;
    for (;;) {
      const int value = in.Integer();
      std::string text;
      // Read before the test for -1, because the closing line of group 3 has a text too.
      if (group >= 3) text = in.Line();
      if (value == -1) {
        g.ClosingText = text;
        break;
      }
      // The 100th prompt is accepted and a 101st throws; a -1 after the 100th still closes the
      // group. Skipped groups are held to the same limit.
      if (g.Count() >= kMaxPrompts) {
        throw platform::Error(kSubscriptOutOfRange, "prompt group " + std::to_string(group) + " holds more than " +
                                                        std::to_string(kMaxPrompts) + " prompts");
      }
      g.PromptValue.push_back(value);
      if (group >= 3) g.PromptText.push_back(text);
    }
    if (group == wanted) return g;
  }
}

void AppendGroup(std::string& text, const PromptGroup& g, bool with_texts) {
  for (size_t i = 0; i < g.PromptValue.size(); ++i) {
    text += IntegerLine(g.PromptValue[i]);
    // A value without a text gets an empty line, so that the next integer is not taken for its
    // text.
    if (with_texts) text += TextLine(i < g.PromptText.size() ? g.PromptText[i] : std::string());
  }
  text += IntegerLine(-1);
  if (with_texts) text += TextLine(g.ClosingText);
}

}  // namespace

PromptGroup ParsePromptsText(std::string_view text, int group) {
  MemorySource in(text);
  return Parse(in, group);
}

std::string PromptsFileText(const PromptGroup& group1, const PromptGroup& group2, const PromptGroup& group3) {
  for (const PromptGroup* g : {&group1, &group2, &group3}) {
    for (int v : g->PromptValue) {
      // Written out, such a value would close its group early and shift the rest into the next
      // one.
      if (v == -1) throw platform::Error(platform::kIllegalFunctionCall, "a prompt of -1 would end its group");
    }
  }
  std::string text;
  AppendGroup(text, group1, false);
  AppendGroup(text, group2, false);
  AppendGroup(text, group3, true);
  return text;
}

PromptGroup ReadPrompts(const Company& company, int group) {
  SetRoutine("6951 Read .P");
  platform::Open(kPromptsFileNumber, company.Prompts(), platform::FileMode::kInput);
  try {
    FileSource in(kPromptsFileNumber);
    PromptGroup g = Parse(in, group);
    platform::Close(kPromptsFileNumber);
    return g;
  } catch (...) {
    // A failing close is swallowed so that the caller gets the first error.
    try {
      platform::Close(kPromptsFileNumber);
    } catch (const platform::Error&) {
    }
    throw;
  }
}

void WritePrompts(const Company& company, const PromptGroup& group1, const PromptGroup& group2, const PromptGroup& group3) {
  platform::ReplaceFile(company.Prompts(), PromptsFileText(group1, group2, group3));
}

}  // namespace common
