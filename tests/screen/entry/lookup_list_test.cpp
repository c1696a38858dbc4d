// The lookup list on its own: drawn over a screen, narrowed, scrolled, a record taken or none,
// and the screen under it given back byte for byte.
#include "entry/lookup_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/frame.h"
#include "common/screen.h"
#include "platform/console.h"
#include "platform/private_region.h"
#include "tests/harness/test_machine.h"

namespace {

using entry::LookupChoice;
using testing_support::TestMachine;

constexpr const char* kPageDown = "\x1b[6~";
constexpr const char* kPageUp = "\x1b[5~";

// Video memory, the cursor and the colour: what the list must leave as it found it.
struct ScreenState {
  std::vector<uint8_t> video;
  int row = 0, column = 0;
  uint8_t attribute = 0;
  bool operator==(const ScreenState&) const = default;
};
ScreenState Snapshot() {
  ScreenState s;
  s.video.assign(platform::VideoMemory(), platform::VideoMemory() + platform::kMaxRows * platform::VideoRowBytes());
  s.row = platform::CursorRow();
  s.column = platform::CursorColumn();
  s.attribute = platform::TextAttribute();
  return s;
}

class LookupListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = std::make_unique<TestMachine>();
    common::StartProgram(common::kGeneralJournal);
    // An entry screen of sorts: every row written, in two colours, the cursor in a field.
    for (int row = 0; row < 25; ++row) {
      platform::SetColour(row % 2 ? 14 : 7, 1);
      common::PrintAt(row, 0, std::string(80, static_cast<char>('A' + row)));
    }
    platform::SetColour(14, 1);
    common::MoveCursor(5, 10);
    before_ = Snapshot();
  }
  void TearDown() override {
    for (;;) {
      try {
        platform::WaitKey();
      } catch (const platform::KeyboardExhausted&) {
        break;
      }
    }
  }

  // Runs the list with the keys typed so far, each burst in turn.
  std::optional<std::string> Choose(const std::vector<LookupChoice>& choices) {
    return entry::ChooseFromList("Accounts", choices);
  }
  // The screen as the list shows it when it next waits for a key.
  void LookAtTheList() {
    platform::ScriptAction([this] { shown_.push_back(machine_->Screen()); });
  }

  static std::vector<LookupChoice> Numbered(int count) {
    std::vector<LookupChoice> c;
    for (int i = 1; i <= count; ++i) c.push_back({std::to_string(1000 + i), "Account " + std::to_string(i)});
    return c;
  }

  std::unique_ptr<TestMachine> machine_;
  ScreenState before_;
  std::vector<std::string> shown_;  // each look, in turn
};

const std::vector<LookupChoice> kLedger = {
    {"1000", "Cash on Hand"}, {"1100", "Bank Account"}, {"1200", "Receivables"},
    {"C101", "Evergreen Landscaping"}, {"V201", "Allied Fasteners"}, {"E5", "Jane Doe"},
};

TEST(LookupMatches, ByTheStartOfTheNumberWithOrWithoutItsLetterOrByAnyPartOfTheName) {
  struct Case {
    const char* filter;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"", {"1000", "1100", "1200", "C101", "V201", "E5", "300"}},
      {"1", {"1000", "1100", "1200", "C101"}},   // C101 by its digits
      {"12", {"1200"}},
      {"c1", {"C101"}},
      {"20", {"V201"}},
      {"3", {"300"}},
      {"v3", {"300"}},  // 300 with the letter its field shows
      {"c3", {}},       // but not with another kind's letter
      {"bank", {"1100"}},
      {"ALLIED", {"V201"}},
      {"an", {"Cash on Hand", "Bank Account", "Evergreen Landscaping", "Jane Doe"}},
      {"zz", {}},
      {"0", {}},  // no number starts with 0, and no name holds one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    std::vector<std::string> found;
    // A vendor as a subsidiary field lists it: the field shows the letter, the key is the number.
    std::vector<LookupChoice> choices = kLedger;
    choices.push_back({"300", "Paper Supply", 'V'});
    for (const auto& choice : choices) {
      if (!entry::LookupMatches(choice, c.filter)) continue;
      found.push_back(std::string(c.filter) == "an" ? choice.name : choice.key);
    }
    EXPECT_EQ(found, c.keys);
  }
}

TEST_F(LookupListTest, EscapeTakesNothingAndGivesTheScreenBackByteForByte) {
  LookAtTheList();
  machine_->Type("ban");
  LookAtTheList();
  machine_->Type(TestMachine::kEscape);
  EXPECT_EQ(Choose(kLedger), std::nullopt);
  EXPECT_TRUE(Snapshot() == before_) << machine_->Screen();
  // What the list showed: the box over the screen with every record, then the one narrowed to.
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_NE(shown_[0].find(" Accounts "), std::string::npos) << shown_[0];
  EXPECT_NE(shown_[0].find("6 of 6"), std::string::npos) << shown_[0];
  EXPECT_NE(shown_[0].find("C101  Evergreen Landscaping"), std::string::npos) << shown_[0];
  EXPECT_NE(shown_[1].find("Find: ban"), std::string::npos) << shown_[1];
  EXPECT_NE(shown_[1].find("1 of 6"), std::string::npos) << shown_[1];
  EXPECT_NE(shown_[1].find("1100  Bank Account"), std::string::npos) << shown_[1];
  EXPECT_EQ(shown_[1].find("Cash on Hand"), std::string::npos) << shown_[1];
  // The rows outside the box are the screen's own.
  EXPECT_EQ(shown_[1].substr(0, 81), std::string(80, 'A') + "\n");
}

TEST_F(LookupListTest, TypingNarrowsBackspaceWidensAndEnterTakesTheRecordUnderTheBar) {
  struct Case {
    const char* name;
    std::vector<std::string> bursts;
    std::optional<std::string> taken;
  };
  const Case cases[] = {
      {"first of all", {"\r"}, "1000"},
      {"by name", {"allied", "\r"}, "V201"},
      {"by digits of a lettered key", {"101", "\r"}, "C101"},
      {"narrowed, then down", {"1", TestMachine::Down(), TestMachine::Down(), "\r"}, "1200"},
      {"widened again", {"zz", "\x7f\x7f", TestMachine::End(), "\r"}, "E5"},
      {"nothing matches: Enter refused", {"zz", "\r", TestMachine::kEscape}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& b : c.bursts) machine_->Type(b);
    EXPECT_EQ(Choose(kLedger), c.taken);
    EXPECT_TRUE(Snapshot() == before_);
  }
}

TEST_F(LookupListTest, TheListScrollsWithTheBar) {
  const std::vector<LookupChoice> many = Numbered(40);
  // Down 20 times: the bar on the 21st, the list scrolled so that it is on the last row.
  for (int i = 0; i < 20; ++i) machine_->Type(TestMachine::Down());
  LookAtTheList();
  machine_->Type("\r");
  EXPECT_EQ(Choose(many), "1021");
  const int first_row = entry::kLookupTopRow + 3;
  const int last_row = first_row + entry::kLookupListRows - 1;
  const auto row_of = [&](int r) {
    size_t at = 0;
    for (int i = 0; i < r; ++i) at = shown_.at(0).find('\n', at) + 1;
    return shown_.at(0).substr(at, shown_.at(0).find('\n', at) - at);
  };
  EXPECT_NE(row_of(first_row).find("1008  Account 8"), std::string::npos) << shown_.at(0);
  EXPECT_NE(row_of(last_row).find("1021  Account 21"), std::string::npos) << shown_.at(0);
  EXPECT_NE(row_of(entry::kLookupTopRow + 1).find("40 of 40"), std::string::npos) << shown_.at(0);

  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string taken;
  };
  const Case cases[] = {
      {"page down", {kPageDown}, "1015"},
      {"page down twice, up once", {kPageDown, kPageDown, kPageUp}, "1015"},
      {"past the end", {kPageDown, kPageDown, kPageDown, kPageDown}, "1040"},
      {"up at the top", {TestMachine::Up()}, "1001"},
      {"end then home", {TestMachine::End(), TestMachine::Home()}, "1001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& k : c.keys) machine_->Type(k);
    machine_->Type("\r");
    EXPECT_EQ(Choose(many), c.taken);
  }
  EXPECT_TRUE(Snapshot() == before_);
}

}  // namespace
