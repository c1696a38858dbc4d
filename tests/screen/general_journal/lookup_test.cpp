// The lookup on the general journal screen (command 16, and creating standard entries, 72.11):
// "?" on an empty account or subsidiary field lists the ledger's records of that field; the one
// taken is typed into the field, so an entry keyed through the list is the entry keyed by its
// numbers, on the screen and on disk; Esc leaves the screen as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/private_region.h"
#include "tests/screen/general_journal/book_fixture.h"

namespace book_test {
namespace {

std::vector<uint8_t> VideoAndCursor() {
  std::vector<uint8_t> v(platform::VideoMemory(), platform::VideoMemory() + platform::kMaxRows * platform::VideoRowBytes());
  v.push_back(static_cast<uint8_t>(platform::CursorRow()));
  v.push_back(static_cast<uint8_t>(platform::CursorColumn()));
  v.push_back(platform::TextAttribute());
  return v;
}

class GeneralJournalLookup : public BookTest {
 protected:
  struct Outcome {
    std::string screen;
    std::string journal;  // what the command wrote: the batch file, or the standard entries
  };
  // One run on a fresh company with the bursts typed in turn.
  Outcome RunWith(int command, int option, const std::vector<std::string>& bursts) {
    WriteDefaultCompany();
    for (const auto& b : bursts) machine().Type(b);
    Look([this] { screen_at_end_ = ScreenText(); });
    machine().Type("\x1b");  // END on the next entry's first account: the set is written
    EXPECT_TRUE(Run(command, option)) << ScreenText();
    Finish();
    const std::string file = command == 16 ? "G-ACMECO.J1" : "G-ACMECO.SJ";
    return {screen_at_end_, Exists(file) ? Read(file) : ""};
  }
  void Look(std::function<void()> at) { platform::ScriptAction(std::move(at)); }
  std::string screen_at_end_;
};

TEST_F(GeneralJournalLookup, AnEntryKeyedThroughTheListIsTheEntryKeyedByNumber) {
  struct Case {
    const char* name;
    int command, option;
    std::vector<std::string> dates;
  };
  // Each case keys a receivable with customer 200 against sales, then saves it and shows
  // the next entry's first account.
  const Case cases[] = {{"general journal", 16, 0, {"1\r15\r85\r"}}, {"standard entries", 72, 11, {"12\r1\r90\r"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> by_number = c.dates, by_list = c.dates;
    for (const char* k : {"1200\r", "200\r", "1250\r", "4000\r", "1250-\r", "\r", "Lookup\r", "\r", "Y\r"})
      by_number.push_back(k);
    // Narrowed by name, by the number's start, and taken at once as the first of all.
    for (const char* k : {"?", "recei", "\r", "\r", "?", "sec", "\r", "\r", "1250\r", "?", "4", "\r", "\r", "1250-\r", "\r",
                          "Lookup\r", "\r", "Y\r"})
      by_list.push_back(k);
    const Outcome typed = RunWith(c.command, c.option, by_number);
    const Outcome listed = RunWith(c.command, c.option, by_list);
    ASSERT_FALSE(typed.journal.empty());
    EXPECT_EQ(listed.journal, typed.journal);
    EXPECT_EQ(listed.screen, typed.screen);
  }
}

TEST_F(GeneralJournalLookup, EachFieldListsItsOwnRecordsAndEscapeLeavesTheScreenAsItWas) {
  std::vector<uint8_t> before_account, after_account, before_customer, after_customer;
  std::string accounts, customers, narrowed;
  machine().Type("1\r15\r85\r");
  Look([&] { before_account = VideoAndCursor(); });
  machine().Type("?");
  Look([&] { accounts = ScreenText(); });
  machine().Type("\x1b");
  Look([&] { after_account = VideoAndCursor(); });
  machine().Type("1200\r");
  Look([&] { before_customer = VideoAndCursor(); });
  machine().Type("?");
  Look([&] { customers = ScreenText(); });
  machine().Type("c12");  // the letter the field shows, then the number's start
  Look([&] { narrowed = ScreenText(); });
  machine().Type("\x1b");
  Look([&] { after_customer = VideoAndCursor(); });
  machine().Type("123\r");
  EXPECT_FALSE(Run(16));

  EXPECT_EQ(after_account, before_account);
  EXPECT_EQ(after_customer, before_customer);
  // The account list: the general ledger only.
  EXPECT_NE(accounts.find(" Accounts "), std::string::npos) << accounts;
  EXPECT_NE(accounts.find("7 of 7"), std::string::npos) << accounts;
  EXPECT_NE(accounts.find("6000  Rent"), std::string::npos) << accounts;
  EXPECT_EQ(accounts.find("Best Customer"), std::string::npos) << accounts;
  // The customer list of receivables' subsidiary field: the customers only.
  EXPECT_NE(customers.find(" Customers "), std::string::npos) << customers;
  EXPECT_NE(customers.find("2 of 2"), std::string::npos) << customers;
  EXPECT_NE(customers.find("123  Best Customer Inc"), std::string::npos) << customers;
  EXPECT_EQ(customers.find("Paper Supply"), std::string::npos) << customers;
  EXPECT_NE(narrowed.find("1 of 2"), std::string::npos) << narrowed;
  EXPECT_NE(narrowed.find("123  Best Customer Inc"), std::string::npos) << narrowed;
  // Both fields then took the numbers typed as always.
  EXPECT_NE(Row(5).find("123-Best Customer Inc"), std::string::npos) << ScreenText();
}

}  // namespace
}  // namespace book_test
