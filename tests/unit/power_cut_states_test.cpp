// The drive states a power cut may leave, built from an operation log: what was flushed is
// there; unflushed bytes and unflushed name changes may or may not be.
#include "tests/harness/power_cut.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Operation;
using platform::OperationKind;
using testing_support::DirectoryImage;

const std::string kDir = "/d";

Operation Op(OperationKind kind, const std::string& name, const std::string& to = {}, long long offset = 0,
             const std::string& bytes = {}) {
  return Operation{kind, kind == OperationKind::kFlushDirectory ? kDir : kDir + "/" + name, to.empty() ? "" : kDir + "/" + to,
                   offset, bytes};
}

// Every distinct drive over all prefixes.
std::set<DirectoryImage> Drives(const DirectoryImage& start, const std::vector<Operation>& log, bool whole) {
  std::set<DirectoryImage> drives;
  for (const auto& s : testing_support::PowerCutStates(kDir, start, log, whole)) drives.insert(s.files);
  return drives;
}

TEST(PowerCutStates, WhatWasFlushedStaysAndTheRestMayOrMayNot) {
  struct Case {
    const char* what;
    DirectoryImage start;
    std::vector<Operation> log;
    std::set<DirectoryImage> drives;
  };
  using K = OperationKind;
  const Case cases[] = {
      {"bytes appended and never flushed",
       {{"J", "ab"}},
       {Op(K::kWrite, "J", {}, 2, "cd")},
       {{{"J", "ab"}}, {{"J", "abcd"}}}},
      {"bytes flushed, then cut and not flushed",
       {{"J", "ab"}},
       {Op(K::kWrite, "J", {}, 2, "cd"), Op(K::kFlush, "J"), Op(K::kCut, "J", {}, 1)},
       {{{"J", "ab"}}, {{"J", "abcd"}}, {{"J", "a"}}}},
      {"a new file flushed whose name is not",
       {},
       {Op(K::kCreate, "N"), Op(K::kWrite, "N", {}, 0, "x"), Op(K::kFlush, "N")},
       {{}, {{"N", ""}}, {{"N", "x"}}}},
      {"a replacement renamed into place: the old file or the whole new one",
       {{"S", "old"}},
       {Op(K::kCreate, ".S.tmp"), Op(K::kWrite, ".S.tmp", {}, 0, "new"), Op(K::kFlush, ".S.tmp", "S"),
        Op(K::kRename, ".S.tmp", "S"), Op(K::kFlushDirectory, "")},
       {{{"S", "old"}}, {{"S", "old"}, {".S.tmp", ""}}, {{"S", "old"}, {".S.tmp", "new"}}, {{"S", "new"}}}},
      {"a deletion whose directory is flushed is done",
       {{"E", "e"}, {"S", "s"}},
       {Op(K::kDelete, "E"), Op(K::kFlushDirectory, "")},
       {{{"E", "e"}, {"S", "s"}}, {{"S", "s"}}}},
      {"operations elsewhere are no part of the drive",
       {{"S", "s"}},
       {Operation{K::kWrite, "/elsewhere/S", {}, 0, "zzz"}},
       {{{"S", "s"}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Drives(c.start, c.log, false), c.drives) << c.what;
    // The whole set adds combinations, never a drive outside what the disk can keep.
    const auto whole = Drives(c.start, c.log, true);
    for (const auto& d : c.drives) EXPECT_EQ(whole.count(d), 1u) << c.what;
  }
}

TEST(PowerCutStates, TheWholeSetTakesEachFileAndEachNameChangeAlone) {
  using K = OperationKind;
  // Two files written, two deletions, nothing flushed.
  const DirectoryImage start = {{"A", ""}, {"B", ""}, {"C", "c"}, {"D", "d"}};
  const std::vector<Operation> log = {Op(K::kWrite, "A", {}, 0, "a"), Op(K::kWrite, "B", {}, 0, "b"), Op(K::kDelete, "C"),
                                      Op(K::kDelete, "D")};
  const auto sample = Drives(start, log, false);
  const auto whole = Drives(start, log, true);
  // B's bytes without A's, C kept while D goes: later changes without earlier ones.
  const DirectoryImage only_b_written = {{"A", ""}, {"B", "b"}, {"C", "c"}, {"D", "d"}};
  const DirectoryImage only_d_deleted = {{"A", ""}, {"B", ""}, {"C", "c"}};
  EXPECT_EQ(sample.count(only_b_written), 0u);
  EXPECT_EQ(whole.count(only_b_written), 1u);
  EXPECT_EQ(sample.count(only_d_deleted), 0u);
  EXPECT_EQ(whole.count(only_d_deleted), 1u);
}

}  // namespace
