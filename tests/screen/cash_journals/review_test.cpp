// Moving between the entries of a batch: the "Entry No:" prompt, reviewing a stored entry,
// changing it, leaving it unchanged, and deleting it.
#include "common/text_format.h"
#include "till_fixture.h"

namespace till_test {
namespace {

// A receipt from a payor of free text: one line of account 4000 with `cents`.
std::string Receipt(const std::string& name, const std::string& cents) {
  return Keys({name, kEnter, "4000", kEnter, cents, kEnter, kEnter, "Y", kEnter});
}
const std::string kFirstDate = Keys({"01", kEnter, "15", kEnter, "85", kEnter});

// Receipts from Ann 1.00, Bob 2.00, Cy 3.00.
std::string ThreeReceipts() { return kFirstDate + Receipt("Ann", "100") + Receipt("Bob", "200") + Receipt("Cy", "300"); }

class Review : public TillTest {
 protected:
  std::vector<std::string> NamesOnDisk() {
    std::vector<std::string> names;
    for (const auto& e : Journal()) names.push_back(common::TrimRight(e.Text));
    return names;
  }
  std::vector<double> AmountsOnDisk() {
    std::vector<double> amounts;
    for (const auto& e : Journal()) {
      for (const auto& l : e.lines) amounts.push_back(l.Amount);
    }
    return amounts;
  }
};

TEST_F(Review, TheSecondReceiptAsksNoDateAndTheEntryNumberCounts) {
  Type(kFirstDate + Receipt("Ann", "100"));
  EXPECT_FALSE(Run(12, 1));
  // The cursor is at the payor of entry 2: the date stayed.
  EXPECT_EQ(Row(1), "                               Entry No:  2 of 2");
  EXPECT_EQ(Row(4), "          Month:01                Day:15              Year:85");
  EXPECT_NE(Row(23).find("$          1.00"), std::string::npos) << ScreenText();
}

TEST_F(Review, ARecalledEntryGoesStraightToTheOkQuestion) {
  Type(ThreeReceipts() + Keys({F(4), "2", kEnter}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_EQ(Row(1), "                               Entry No:  2 of 3  Review");
  EXPECT_EQ(Row(6), "          Payor: Bob");
  EXPECT_EQ(Row(8), "          4000 Sales                                       $          2.00");
  EXPECT_EQ(Row(11), "          OK? (Y/N) Y");
  EXPECT_NE(Row(23).find("$          6.00"), std::string::npos) << ScreenText();
}

TEST_F(Review, ChangingAnAmountThenReviewLeavesEntryAndTotalAsTheyWere) {
  // Entry 2 is recalled and its amount changed to 9.00: the total shows it ...
  Type(ThreeReceipts() + Keys({F(4), "2", kEnter, "N", kEnter, kBack, "900", kEnter}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_NE(Row(23).find("$         13.00"), std::string::npos) << "the provisional total: " << ScreenText();
  // ... until F4 leaves the entry: recalled again, it and the total are as they were.
  Type(ThreeReceipts() + Keys({F(4), "2", kEnter, "N", kEnter, kBack, "900", kEnter, F(4), "2", kEnter}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_EQ(Row(8), "          4000 Sales                                       $          2.00");
  EXPECT_NE(Row(23).find("$          6.00"), std::string::npos) << ScreenText();
}

TEST_F(Review, FromTheEntryNumberANewEntryStartsAtItsFirstField) {
  // Whatever was refused at the prompt before, the new entry is asked from its first field:
  // the day of a check (its number is proposed), the payor of a receipt (its date is kept).
  const std::string check = Keys({"01", kEnter, "15", kEnter, "85", kEnter, "Jones", kEnter, "5000", kEnter, "100",
                                  kEnter, kEnter, "Y", kEnter});
  struct Case {
    const char* what;
    int command;
    std::string keys;
    int row;
    const char* shown;
    const char* reference;  // row 2 from column 10
  };
  const Case cases[] = {
      {"check, END refused", 11, check + Keys({F(4), kEsc, kEnter, kEnter, "20", kEnter}), 4,
       "          Month:01                Day:20              Year:85", "Check No: 1236 "},
      {"check, BATCH on the empty batch", 11, Keys({F(4), F(3), kEnter, kEnter, "02", kEnter}), 4,
       "          Month:02                Day:                Year:", "Check No: 1235 "},
      {"receipt, FLUSH refused", 12, kFirstDate + Receipt("Ann", "100") + Keys({F(4), F(2), kEnter, kEnter, "Bob", kEnter}),
       6, "          Payor: Bob", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Type(c.keys);
    EXPECT_FALSE(Run(c.command, 1));
    EXPECT_EQ(Row(c.row), c.shown) << ScreenText();
    if (*c.reference) EXPECT_EQ(Row(2).substr(10, 15), c.reference);
  }
}

TEST_F(Review, AtTheEntryNumberTheBatchTotalIsThatOfTheStoredEntries) {
  struct Case {
    const char* what;
    std::string keys;
  };
  const Case cases[] = {
      // The lines of a new entry take no function keys: back to its name for REVIEW.
      {"a new entry dropped",
       ThreeReceipts() + Keys({"Dan", kEnter, "4000", kEnter, "700", kEnter, kBack, kBack, kBack, F(4)})},
      {"a change of a reviewed entry dropped",
       ThreeReceipts() + Keys({F(4), "2", kEnter, "N", kEnter, kBack, "900", kEnter, F(4)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type(c.keys);
    EXPECT_FALSE(Run(12, 1));
    EXPECT_NE(Row(23).find("Batch Total $          6.00"), std::string::npos) << ScreenText();
  }
}

TEST_F(Review, AKeyRefusedOnTheAmountOfAReviewedLineStaysOnTheAmount) {
  Type(kFirstDate + Keys({"Ann", kEnter, "4000", kEnter, "100", kEnter, "4100", kEnter, "50", kEnter, kEnter, "Y", kEnter}));
  // Back from the next free line to line 1's amount, END refused there, then a new amount.
  Type(Keys({F(4), "1", kEnter, "N", kEnter, kBack, kEsc, kEnter, "900", kEnter}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_EQ(Row(9), "          4100 Sales Tax                                   $          9.00") << ScreenText();
}

class ReviewAndClose : public Review {};

TEST_F(ReviewAndClose, F4AfterAChangeKeepsTheStoredEntry) {
  Type(ThreeReceipts() + Keys({F(4), "2", kEnter, "N", kEnter, kBack, "900", kEnter}) + Keys({F(4), "2", kEnter}));
  Type(Keys({F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_EQ(AmountsOnDisk(), (std::vector<double>{-100, -200, -300}));
}

TEST_F(ReviewAndClose, AcceptingAReviewedEntryStoresTheChangeAndMovesOn) {
  // Entry 1 gets a second line; entry 2 is then shown for review, F3 closes.
  Type(ThreeReceipts() + Keys({F(4), "1", kEnter, "N", kEnter, "4100", kEnter, "50", kEnter, kEnter, "Y", kEnter}));
  Type(Keys({F(3), "Y", kEnter}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_EQ(AmountsOnDisk(), (std::vector<double>{-100, -50, -200, -300}));
  EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
}

TEST_F(ReviewAndClose, DeletingTheFirstAMiddleAndTheLastEntry) {
  struct Case {
    const char* entry;
    std::vector<std::string> left;
  };
  const Case cases[] = {{"1", {"Bob", "Cy"}}, {"2", {"Ann", "Cy"}}, {"3", {"Ann", "Bob"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TearDown();
    SetUp();
    Type(ThreeReceipts() + Keys({F(4), c.entry, kEnter, "N", kEnter, kBack, kBack, kBack, "delete", kEnter}));
    Type(Keys({F(3), "Y", kEnter}));
    EXPECT_FALSE(Run(12, 1));
    EXPECT_EQ(NamesOnDisk(), c.left);
    EXPECT_NE(ScreenText().find("Entry No:  1 of 1"), std::string::npos) << "a new batch";
  }
}

TEST_F(ReviewAndClose, DeletingTheOnlyEntryLeavesAnEmptyBatch) {
  Type(kFirstDate + Receipt("Ann", "100") + Keys({F(4), "1", kEnter, "N", kEnter, kBack, kBack, kBack, "DELETE", kEnter}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_EQ(Row(1), "                               Entry No:  1 of 1");
  EXPECT_NE(Row(23).find("$           .00"), std::string::npos) << ScreenText();
  Type(Keys({F(3)}));
  EXPECT_FALSE(Run(12, 1));
}

TEST_F(Review, TheFortySecondEntryIsRefusedAfterItsName) {
  std::string keys = kFirstDate;
  for (int i = 0; i < 41; ++i) keys += Receipt("P" + std::to_string(i) + "x", "1");
  Type(keys + Keys({"Last", kEnter}));
  EXPECT_FALSE(Run(12, 1));
  EXPECT_NE(Row(24).find("Batch Space Exhausted"), std::string::npos) << ScreenText();
  EXPECT_NE(Row(1).find("42 of 42"), std::string::npos) << ScreenText();
}

TEST_F(Review, TheLinePoolIsFull) {
  // Nine entries of eleven lines take 99 lines; the tenth entry's second line does not fit.
  std::string keys = kFirstDate;
  for (int i = 0; i < 9; ++i) {
    keys += Keys({"P" + std::to_string(i) + "x", kEnter});
    for (int k = 0; k < 11; ++k) keys += Keys({"4000", kEnter, "1", kEnter});
    keys += Keys({kEnter, "Y", kEnter});
  }
  keys += Keys({"Tenth", kEnter, "4000", kEnter, "1", kEnter, "4100", kEnter, "1", kEnter, kEnter, "Y", kEnter});
  Type(keys);
  EXPECT_FALSE(Run(12, 1));
  EXPECT_NE(Row(24).find("Batch Space Exhausted"), std::string::npos) << ScreenText();
}

}  // namespace
}  // namespace till_test
