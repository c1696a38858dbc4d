// Dispatching the queue: the shift, the titles, the queue display, the commands that cannot
// run, and the ledger index block.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/screen.h"
#include "dispatcher/command_table.h"
#include "dispatcher/dispatch.h"
#include "platform/console.h"
#include "platform/error.h"
#include "tests/screen/dispatcher/dispatcher_fixture.h"

namespace {

using common::ProgramEnd;
using testing_support::TestMachine;
using namespace dispatcher_test;
namespace acct = common::acct;

// Rows read back from the machine carry no trailing blanks, and a blank row is the empty string,
// so expected text padded to a fixed width must lose its padding before it is compared.
std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Half the length is taken from 40, 0.5 is added and the fraction dropped. Thirty characters give
// 25.5 and so column 25; thirty-one also give 25. The text has to fit the row: from 83 characters
// on the column is negative, and the cast to size_t turns it into an enormous count.
std::string Centred(const std::string& text) {
  const int column = static_cast<int>(40 - text.size() / 2.0 + 0.5);
  return std::string(static_cast<size_t>(column), ' ') + text;
}

// ---- Titles ------------------------------------------------------------------------------

// The title of the command at the head of the queue, as row 0 shows it.
TEST(Dispatch, TitleOfTheCurrentCommand) {
  struct Case {
    int command, sub_number;
    const char* code;
    const char* title;
  };
  // The sub-number of command 32 picks both the kind of figures and the department. 5, 21 and 41
  // name a department by their last digit, so 10 reads Department 0, while 11, 31 and 51 are
  // consolidated and 97 to 99 cover all departments. Command 73 has a different title for each
  // sub-number listed here.
  const Case cases[] = {
      {11, 3, "TILL", "Enter Cash Disbursements"},
      {12, 0, "TILL", "Enter Cash Receipts"},
      {18, 0, "BOOK", "Enter External Entries"},
      {21, 99, "LIST", "Print Cash Disbursements"},
      {27, 0, "LIST", "Print Mdse. Purchased (Due Date)"},
      {32, 98, "STMT", "Print Income Statement (Period/Budget) - All Departments"},
      {32, 21, "STMT", "Print Income Statement (Period/Budget) - Department 1"},
      {32, 31, "STMT", "Print Income Statement (Period/Budget) - Consolidated"},
      {32, 99, "STMT", "Print Income Statement (YTD/Budget) - All Departments"},
      {32, 41, "STMT", "Print Income Statement (YTD/Budget) - Department 1"},
      {32, 51, "STMT", "Print Income Statement (YTD/Budget) - Consolidated"},
      {32, 97, "STMT", "Print Income Statement - All Departments"},
      {32, 5, "STMT", "Print Income Statement - Department 5"},
      {32, 10, "STMT", "Print Income Statement - Department 0"},
      {32, 11, "STMT", "Print Income Statement - Consolidated"},
      {36, 0, "ACCTS", "Print Accounts Receivable Ledger"},
      {70, 0, "TOOLS", "Recover Space w/o Per Advance"},
      {72, 0, "CHART", "Edit Accounts"},
      {73, 2, "LIST", "Print Customers  (Numeric)"},
      {73, 10, "LIST", "Print Standard Entries"},
      {73, 99, "LIST", "Print All Schedules"},
      {75, 0, "ROLL", "Open New Accounting Period"},
      {99, 0, "XFORM", "Convert Data"},
  };
  for (const Case& c : cases) {
    TestMachine m;
    // The shift drops the finished 16 and makes the case's command the current one. Its program
    // file has to be in place, or the disk prompt would wait for a key that is not typed and the
    // run would end in KeyboardExhausted.
    WriteQueue(m, {0, 16, 0}, {{0x31, c.command, c.sub_number}});
    PlaceProgram(m, c.code);
    const ProgramEnd o = StartDispatcher();
    ASSERT_EQ(o.kind, ProgramEnd::kChain) << c.title;
    EXPECT_EQ(o.code, c.code);
    // A sub-number of zero is left out: command 11 with 3 reads 11.3, command 72 with 0 reads 72,
    // each with a blank on both sides.
    std::string label = " " + std::to_string(c.command) + (c.sub_number ? "." + std::to_string(c.sub_number) : "") + " ";
    std::string row0 = Centred(std::string("G/A - ") + c.title);
    // The label ends two columns short of the right edge, so the six characters of 11.3 and its
    // blanks start at column 72. The longest title here, that of 32.98, takes 62 characters from
    // column 9 and ends exactly where its seven-character label begins, at 71; a longer one would
    // be cut by this resize.
    row0.resize(80 - label.size() - 2, ' ');
    EXPECT_EQ(m.Row(0), TrimRight(row0 + label)) << c.title;
    EXPECT_EQ(common::Frame().CommandLabel, label) << "the error log names the new command";
  }
}

TEST(CommandTable, RowsAndKeys) {
  // Pins the number of rows, so adding or removing a command means changing this figure as well.
  EXPECT_EQ(dispatcher::CommandTable.size(), 56u);
  for (const auto& row : dispatcher::CommandTable) {
    ASSERT_NE(row.CommandKey, nullptr);
    ASSERT_NE(row.CommandTitle, nullptr);
    ASSERT_NE(row.ProgramCode, nullptr);
  }
  // Commands 32 and 22 drop their sub-number, so the variants of 32 share one row, while 73 and 16
  // keep theirs unless it is zero. That makes 16.2 a key of its own, and one without a row, which
  // KeyWithoutARowIsTheOutOfDataError relies on.
  EXPECT_EQ(common::CommandKeyOf(32, 43), "32");
  EXPECT_EQ(common::CommandKeyOf(22, 2), "22");
  EXPECT_EQ(common::CommandKeyOf(73, 5), "73.5");
  EXPECT_EQ(common::CommandKeyOf(73, 0), "73");
  EXPECT_EQ(common::CommandKeyOf(16, 2), "16.2");
}

// ---- The queue ---------------------------------------------------------------------------

TEST(Dispatch, QueueOfOneReturnsToTheMenuDriverWithoutATitle) {
  TestMachine m;
  // With nothing waiting, the shift brings the zeros that WriteQueue left from 63 on into the
  // current entry, and a command number of 0 there means the queue is done.
  WriteQueue(m, {0x10, 11, 1}, {});
  PlaceProgram(m, "HUB");
  const ProgramEnd o = StartDispatcher();
  EXPECT_EQ(o.kind, ProgramEnd::kChain);
  EXPECT_EQ(o.code, "HUB");
  for (int r = 0; r < 24; ++r) EXPECT_EQ(m.Row(r), "") << "row " << r;
}

TEST(Dispatch, FullQueueShowsTheCurrentCommandAndThirteenWaiting) {
  TestMachine m;
  // One finished command and fourteen waiting fill the queue: fifteen entries of three bytes, from
  // 60 to 104. After the shift 11 is current and thirteen are left to list.
  const int commands[15] = {16, 11, 12, 13, 14, 15, 17, 21, 22, 23, 24, 25, 26, 27, 32};
  std::vector<QueuedCommand> waiting;
  for (int i = 1; i < 15; ++i) {
    const int c = commands[i];
    // The flags differ for every entry, 0x21 to 0x2E, so the checks after the shift can tell which
    // entry landed where. Sub-number 7 on command 32 gives the Department 7 title that closes the
    // list.
    waiting.push_back({0x20 + i, c, c == 32 ? 7 : c == 11 || c == 12 || c == 21 || c == 22 ? 1 : 0});
  }
  WriteQueue(m, {0x01, commands[0], 0}, waiting);
  PlaceProgram(m, "TILL");

  const ProgramEnd o = StartDispatcher();
  ASSERT_EQ(o.kind, ProgramEnd::kChain);
  EXPECT_EQ(o.code, "TILL");
  // Comparing just the first 50 columns leaves out the command label at the right of the row.
  EXPECT_EQ(m.Row(0).substr(0, 50), Centred("G/A - Enter Cash Disbursements").substr(0, 50));
  EXPECT_EQ(m.Row(4), std::string(26, ' ') + " Subsequent Queue Contents");
  const char* titles[] = {"Enter Cash Receipts",         "Enter Invoice Register", "Enter Merchandise Purchased",
                          "Enter Cash Register",         "Enter Standard Entries", "Print Cash Disbursements",
                          "Print Cash Receipts",         "Print Invoice Register", "Print Merchandise Purchased",
                          "Print Cash Register",         "Print General Journal",  "Print Mdse. Purchased (Due Date)",
                          "Print Income Statement - Department 7"};
  // Thirteen titles fill rows 5 to 17, so row 18 is the first below them that has to be blank.
  for (int k = 0; k < 13; ++k) EXPECT_EQ(m.Row(5 + k), Centred(titles[k])) << "row " << 5 + k;
  EXPECT_EQ(m.Row(18), "");

  // The shift moved every entry down by one and freed only the last entry's command number.
  const common::Area a = m.area();
  // Entry n sits at 60 + 3n, so the first waiting entry moved from 63 to 60 and the last, number
  // 14, from 102 to 99. The zero at 103 alone marks the last place as free, so code that reads the
  // queue must go by the command number and not by the flags or the sub-number.
  EXPECT_EQ(a.Acct(60), 0x21);
  EXPECT_EQ(a.Acct(61), 11);
  EXPECT_EQ(a.Acct(99), 0x20 + 14);
  EXPECT_EQ(a.Acct(100), 32);
  EXPECT_EQ(a.Acct(101), 7);
  EXPECT_EQ(a.Acct(102), 0x20 + 14) << "the flags of the freed entry keep their old value";
  EXPECT_EQ(a.Acct(103), 0);
  EXPECT_EQ(a.Acct(104), 7) << "the sub-number of the freed entry keeps its old value";
}

TEST(Dispatch, WaitingEntriesShowWithoutThePrefixAndWithSuffixes) {
  TestMachine m;
  // A waiting entry gets its suffix from its sub-number just as the current one does: 43 on
  // command 32 reads YTD/Budget and Department 3.
  WriteQueue(m, {0, 11, 1}, {{0, 16, 0}, {0, 32, 43}, {0, 73, 8}});
  PlaceProgram(m, "BOOK");
  ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kChain);
  EXPECT_EQ(m.Row(5), Centred("Print Income Statement (YTD/Budget) - Department 3"));
  EXPECT_EQ(m.Row(6), Centred("Print Payees/Payors  (Numeric)"));
  EXPECT_EQ(m.Row(7), "");
}

TEST(Dispatch, EmptyProgramCodeIsNotImplementedAndTheRestartGoesOn) {
  TestMachine m;
  // Key 73 does have a row, but one with an empty program code, so the lookup succeeds and the
  // refusal comes after it. The typed key answers the message.
  WriteQueue(m, {0, 16, 0}, {{0, 73, 0}, {0, 33, 0}});
  PlaceProgram(m, "STMT");
  m.Type("x");
  const auto beeps = m.Beeps();
  EXPECT_EQ(StartDispatcher().kind, ProgramEnd::kRestart);
  EXPECT_GT(m.Beeps(), beeps);
  // The restart drops 73 and dispatches the next command.
  const ProgramEnd o = StartDispatcher();
  EXPECT_EQ(o.kind, ProgramEnd::kChain);
  EXPECT_EQ(o.code, "STMT");
  EXPECT_NE(m.Row(0).find("G/A - Print Trial Balance"), std::string::npos);
}

TEST(Dispatch, ShowsCommandNotImplementedOnTheMessageRow) {
  TestMachine m;
  WriteQueue(m, {0, 16, 0}, {{0, 73, 0}});
  try {
    StartDispatcher();  // no key: the message line is still waiting
    FAIL();
  } catch (const platform::KeyboardExhausted&) {
  }
  // The message is centred with its leading blank counted: 24 characters start at column 28.
  EXPECT_EQ(m.Row(24), std::string(28, ' ') + " Command Not Implemented");
}

TEST(Dispatch, KeyWithoutARowIsTheOutOfDataError) {
  // The keys 19, 73.11 and 16.2 have no row. The bad entry stands behind a valid 15 whose program
  // is present, so the error comes from looking up the waiting titles, which has to happen before
  // the chain.
  for (QueuedCommand bad : {QueuedCommand{0, 19, 0}, QueuedCommand{0, 73, 11}, QueuedCommand{0, 16, 2}}) {
    TestMachine m;
    WriteQueue(m, {0, 16, 0}, {{0, 15, 0}, bad});  // also a waiting entry is looked up
    PlaceProgram(m, "BOOK");
    try {
      StartDispatcher();
      FAIL() << bad.command;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kOutOfData);
    }
  }
}

// ---- The start rule and the ledger index block -------------------------------------------

TEST(Dispatch, OnlyAPreparedAreaIsDispatched) {
  struct Case {
    int marker, started;
    bool dispatches;
  };
  // Both bytes must be exactly 1: a marker of 2 is refused like 0, so a check for nonzero would
  // not do. The refusal is a launch, not an error.
  for (const Case c : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false}, Case{2, 1, false}}) {
    TestMachine m;
    m.area().SetAcct(acct::kSystemMarker, static_cast<uint8_t>(c.marker));
    m.area().SetSys(common::sysblock::kSystemStarted, static_cast<uint8_t>(c.started));
    WriteSystemConfig(m);
    WriteQueue(m, {0, 11, 1}, {});
    PlaceProgram(m, "HUB");
    const ProgramEnd o = StartDispatcher();
    EXPECT_EQ(o.kind, c.dispatches ? ProgramEnd::kChain : ProgramEnd::kLaunch) << c.marker << " " << c.started;
  }
}

TEST(Dispatch, LedgerIndexBlockIsMadeWhenItsStateIsZero) {
  struct Case {
    int blocks_before;  // 3, 4 or 5
    int index_state;
    int blocks_after;
  };
  // The machine starts with three blocks, and the ledger index is the fourth. State 0 builds it
  // anew whatever is there, so 3, 4 and 5 blocks all end as 4. With state 1 nothing is built: 3
  // stay 3, and 5 are cut back to 4.
  for (const Case c : {Case{3, 0, 4}, Case{4, 0, 4}, Case{5, 0, 4}, Case{3, 1, 3}, Case{5, 1, 4}}) {
    TestMachine m;
    common::Area a = m.area();
    a.SetAcctWord(acct::kCapacity, 2000);
    for (int k = 3; k < c.blocks_before; ++k) a.PushBlock(100);
    a.SetAcct(acct::kIndexState, static_cast<uint8_t>(c.index_state));
    WriteQueue(m, {0, 16, 0}, {{0, 15, 0}});
    PlaceProgram(m, "BOOK");
    ASSERT_EQ(StartDispatcher().kind, ProgramEnd::kChain);
    EXPECT_EQ(a.BlockCount(), c.blocks_after) << c.blocks_before << " " << c.index_state;
    // The fourth block starts below the third by its own size, four bytes for each unit of
    // capacity and four more: 4 * 2000 + 4 = 8004. The blocks pushed above were given 100, so one
    // merely left in place would fail here.
    if (c.index_state == 0) EXPECT_EQ(a.BlockStart(4), a.BlockStart(3) - (4 * 2000 + 4));
  }
}

}  // namespace
