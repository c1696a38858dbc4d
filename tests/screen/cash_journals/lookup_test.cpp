// The lookup in the four cash journals: "?" as the first character of the name field lists
// the ledger's names the journal takes, and "?" on an empty distribution account lists the
// general ledger. The record taken is typed into the field (letter and number in the name
// field), so an entry keyed through the lists is the entry keyed by number; Esc leaves the
// screen and the field as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/private_region.h"
#include "tests/screen/cash_journals/till_fixture.h"

namespace till_test {
namespace {

const std::string kDate = Keys({"01", kEnter, "15", kEnter, "85", kEnter});
// The keys up to the name field: merchandise purchased asks its invoice number and due date
// first.
std::string ToTheName(int command) {
  return command == 14 ? Keys({"A-77", kEnter, "021585", kEnter}) + kDate : kDate;
}

class CashJournalLookup : public TillTest {
 protected:
  // The screen when the scripted keys run out, on a fresh company.
  std::string ScreenAfter(int command, int option, const std::string& keys) {
    WriteDefaultCompany();
    Type(keys);
    EXPECT_FALSE(Run(command, option));
    return ScreenText();
  }
  void Look(std::function<void()> at) { platform::ScriptAction(std::move(at)); }
};

TEST_F(CashJournalLookup, ANameOrAnAccountTakenFromTheListIsTheOneTypedByNumber) {
  struct Case {
    const char* name;
    int command, option;
    std::string typed;   // the name field keyed by letter and number, or by number
    std::string listed;  // the same through the list
    std::string rest;    // what follows alike
  };
  const std::string line = Keys({"50000", kEnter, "6000", kEnter, "50000", kEnter});
  const Case cases[] = {
      {"disbursement to a vendor", 11, 1, "V1234", Keys({"?", "paper", kEnter}), line},
      {"disbursement, first of the list: a payee", 11, 1, "P40", Keys({"?", kEnter}), line},
      {"receipt from a customer", 12, 1, "C200", Keys({"?", "C2", kEnter}), line},
      {"receipt from an employee by number", 12, 1, "E5", Keys({"?", "5", kEnter}), line},
      {"invoice to a customer", 13, 0, "12", Keys({"?", "best", kEnter}), Keys({"10500", kEnter, "500", kEnter})},
      {"merchandise from a vendor", 14, 0, "77", Keys({"?", "office", kEnter}), Keys({"100", kEnter})},
      {"a distribution account", 11, 1, "V1234",
       Keys({"V1234", kEnter, "50000", kEnter, "?", "rent", kEnter, kEnter, "50000", kEnter}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool line_case = c.rest.empty();
    const std::string start = ToTheName(c.command);
    const std::string typed = ScreenAfter(c.command, c.option, start + c.typed + kEnter + (line_case ? line : c.rest));
    const std::string listed = ScreenAfter(c.command, c.option, start + c.listed + (line_case ? "" : kEnter + c.rest));
    EXPECT_EQ(listed, typed);
  }
}

TEST_F(CashJournalLookup, EachJournalListsTheNamesItTakesAndEscapeLeavesTheFieldAsItWas) {
  struct Case {
    int command, option;
    std::vector<std::string> listed, absent;
  };
  const Case cases[] = {
      {11, 1, {"P40    City Water", "C12    Best Customer Inc", "V1234  Paper Supply", "E5     Jane Doe", "6 of 6"},
       {"Receivables"}},
      {13, 0, {"C12   Best Customer Inc", "C200  Second Customer", "2 of 2"}, {"Paper Supply", "City Water"}},
      {14, 0, {"V1234  Paper Supply", "V77    Office Goods", "2 of 2"}, {"Best Customer", "City Water"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    WriteDefaultCompany();
    std::vector<uint8_t> before, after;
    std::string list;
    const auto video = [] {
      std::vector<uint8_t> v(platform::VideoMemory(),
                             platform::VideoMemory() + platform::kMaxRows * platform::VideoRowBytes());
      v.push_back(static_cast<uint8_t>(platform::CursorRow()));
      v.push_back(static_cast<uint8_t>(platform::CursorColumn()));
      return v;
    };
    Type(ToTheName(c.command));
    Look([&] { before = video(); });
    Type("?");
    Look([&] { list = ScreenText(); });
    Type(kEsc);
    Look([&] { after = video(); });
    EXPECT_FALSE(Run(c.command, c.option));
    EXPECT_EQ(after, before);
    for (const auto& text : c.listed) EXPECT_NE(list.find(text), std::string::npos) << text << "\n" << list;
    for (const auto& text : c.absent) EXPECT_EQ(list.find(text), std::string::npos) << text << "\n" << list;
  }
}

}  // namespace
}  // namespace till_test
