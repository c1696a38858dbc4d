// Command acceptance: validity, the per-command rules and their messages, the queue with its
// limit and its last-mark rule, the option screens, queuing off.
#include "tests/screen/menu_driver/hub_fixture.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "common/commands.h"
#include "common/screen.h"
#include "menu_driver/command_acceptance.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/menu_bar.h"
#include "menu_driver/screen_text.h"

namespace hub_test {
namespace {

using namespace common;
using namespace menu_driver;

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

// The number the prompt gives for a typed text: with a decimal point, times 100.
double PromptNumber(const std::string& text) {
  const double v = BasicVal(text);
  // "73.5" becomes 7350 and "13" stays 13. Adding 0.5 before floor rounds to the nearest whole
  // number, since a product such as 73.1 * 100 need not be exact in binary.
  return text.find('.') == std::string::npos ? v : std::floor(v * 100 + 0.5);
}

class AcceptanceTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    Prepare(CompanySetup{});
  }
  // The order matters: the company files and the area are written first, and Start comes last so
  // that the driver begins from them. A test that changes the area afterwards calls Start again.
  void Prepare(const CompanySetup& setup, bool queuing = true) {
    WriteCompany(setup);
    area().SetAcct(acct::kQueueEnabled, queuing ? 1 : 0);
    area().SetAcctText(acct::kAsOfDate, "03/31/91", 8);
    Start();
  }
  // One command as typed at the prompt; the hand-over kind, -1 when the keys ran out (a
  // message waits), -2 when the menu came back.
  int Command(const std::string& text) {
    // Text and number are both passed because the number alone is ambiguous: "550" and "5.50" both
    // give 550.
    return RunUntilStopped([&] { HandleCommand(s_, text, PromptNumber(text)); });
  }
  // Commands that must be accepted without any key.
  void Queue(std::initializer_list<const char*> texts) {
    // Anything but -2 means the command stopped for a key or was handed over. The assertion leaves
    // only this helper, not the calling test, so later lines of the test still run after a
    // failure.
    for (const char* t : texts) ASSERT_EQ(Command(t), -2) << t << ": " << Message();
  }
};

struct Refusal {
  const char* text;
  const char* message;
};

TEST_F(AcceptanceTest, RefusalsOfTheCommandItself) {
  const Refusal cases[] = {
      {"99", "Invalid Command"},     {"61", "Invalid Command"},     {"123", "Invalid Command"},
      {"4.1", "Invalid Command"},    {"13.1", "Invalid Command"},   {"73.11", "Invalid Command"},
      {"28", "Invalid Command"},     {"0", "Invalid Command"},      {"01.5", "Invalid Command"},
      {"550", "Invalid Command"},    {"72.5", "Invalid Command"},
      {"11.5", "Invalid Option"},    {"22.4", "Invalid Option"},    {"32.12", "Invalid Option"},
      {"32.21", "Company Not Configured For Budgets"},             {"75", "Not Configured For Multiple Open Periods"},
  };
  // Starting afresh for each case clears the previous message and state. No keys are typed, so a
  // refusal shows as -1, with its message still on the screen.
  for (const Refusal& r : cases) {
    Start();
    EXPECT_EQ(Command(r.text), -1) << r.text;
    EXPECT_EQ(Message(), r.message) << r.text;
    EXPECT_EQ(s_.queue.count, 0) << r.text;
  }
}

TEST_F(AcceptanceTest, CompanyRequiredAndPresent) {
  // Six X characters in the company field count as no company chosen, which gives a different
  // refusal from a code whose files are missing, tested further down.
  area().SetAcctText(acct::kCompany, "XXXXXX", 6);
  Start();
  EXPECT_EQ(Command("13"), -1);
  EXPECT_EQ(Message(), "You Must Enter A Company Code To Execute This Command");

  // The commands that need no company are not asked for one (76 runs at once, after the
  // printing warning).
  Type(kEnter);
  EXPECT_EQ(Command("76"), HandOver::kDispatcher);
  // AreaQueue writes each entry as flags/command/option, so this is command 76 with no flags and
  // no option.
  EXPECT_EQ(AreaQueue(), "0/76/0");

  // A company that is not on the data drive.
  area().SetAcctText(acct::kCompany, "NOSUCH", 6);
  Start();
  EXPECT_EQ(Command("13"), -1);
  EXPECT_EQ(Message(), "Incorrect Data Disk");
  EXPECT_NE(ScreenText().find("Drive B does  not contain  valid"), std::string::npos);
  EXPECT_NE(ScreenText().find("G/A  data  for  company  NOSUCH."), std::string::npos);
  EXPECT_NE(ScreenText().find("Either change the Disk, or"), std::string::npos);
}

// An error report names the command the driver is handling, not the one the dispatcher left
// in the area, and none between commands.
TEST_F(AcceptanceTest, TheErrorReportNamesTheCommandAtHand) {
  machine_->SetCurrentCommand(0x12, 11, 2);  // left by the dispatcher's disk prompt
  ASSERT_TRUE(StartProgram(kMenuDriver));
  Start();
  EXPECT_EQ(Frame().CommandLabel, "");
  Queue({"16"});
  EXPECT_EQ(Frame().CommandLabel, "");

  // Without the status file the command fails halfway, which is the only moment the label can be
  // seen set: it is empty both before and after a command that completes.
  std::remove((machine_->DriveDirectory('B') + "/G-ACME01.S").c_str());
  Start();
  try {
    Command("32.5");
    ADD_FAILURE() << "the status file is gone, and no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
    // The label is read inside the handler, so it must still name the command after the error has
    // left HandleCommand.
    EXPECT_EQ(Frame().CommandLabel, " 32.5 ");
  }
}

TEST_F(AcceptanceTest, TheFirstCommandLoadsTheLedgerIndex) {
  EXPECT_EQ(area().BlockCount(), 3);
  Queue({"13"});
  EXPECT_TRUE(s_.company_verified);
  ASSERT_EQ(area().BlockCount(), 4);
  // Blocks are stacked downwards, so the distance between the two starts is the size of the new
  // block: 4004 bytes.
  EXPECT_EQ(area().BlockStart(3) - area().BlockStart(4), 4 * 1000 + 4);
  // Slot 1 holds the first general ledger account, 1000 (key 2000), at record 1.
  EXPECT_EQ(GetIndexSlot(1).SlotKey, 2000);
  EXPECT_EQ(GetIndexSlot(1).SlotRecord, 1);
}

TEST_F(AcceptanceTest, ACompanyLargerThanTheIndexBlockIsRefused) {
  // Three entries are fewer than the company's accounts need, and the check has to come before the
  // block is pushed, as the unchanged block count below shows.
  area().SetAcctWord(acct::kCapacity, 3);
  Start();
  EXPECT_EQ(Command("13"), -1);
  EXPECT_EQ(Message(), "Memory Too Small For This Company");
  EXPECT_EQ(area().BlockCount(), 3);  // nothing loaded
}

TEST_F(AcceptanceTest, CashCommandsNeedTheirConfigurationAndCheckbooks) {
  CompanySetup no_cash;
  no_cash.cash = 0;
  Prepare(no_cash);
  EXPECT_EQ(Command("11"), -1);
  EXPECT_EQ(Message(), "System Not Configured For This Command");

  CompanySetup no_checkbooks;
  // Checkbooks are the accounts that follow the main cash account 1000, such as 1001 and 1002 in
  // the default company. Here the next account is 1200, so there are none.
  no_checkbooks.accounts = {{0, 1000, "Cash"}, {0, 1200, "Receivables"}};
  Prepare(no_checkbooks);
  EXPECT_EQ(Command("21"), -1);
  EXPECT_EQ(Message(), "Checkbook Accounts Must Be Added Before Selecting This Command");
}

TEST_F(AcceptanceTest, CheckbookListFollowsTheMainCashAccount) {
  Queue({"11.2"});
  ASSERT_EQ(s_.checkbook_count, 2);
  EXPECT_EQ(s_.checkbooks[0].account, 1001);
  EXPECT_EQ(s_.checkbooks[0].name, "First Checking");
  EXPECT_EQ(s_.checkbooks[1].account, 1002);
}

TEST_F(AcceptanceTest, CheckbookScreenQueuesEachChoiceAndF10ErasesThem) {
  area().SetByte(header::kFunctionKeyPrefixLength, 1);
  area().SetByte(header::kFunctionKeyPrefix, 'F');
  // The prefix was changed in the area after Start, so the screen settings must be loaded again
  // before the key line can read "F10".
  LoadScreenSettings();
  Type("2" + kEnter + "1" + kEnter);
  // The command itself ends with -1 because the option screen stays open for more choices until
  // the keys run out.
  EXPECT_EQ(Command("12"), -1);
  // Entries stay in the order they were chosen; they are not sorted by option.
  EXPECT_EQ(QueueTexts(), "12.2,12.1");
  const std::string title = "G/A - Enter Cash Receipts: (B) ACME01";
  EXPECT_EQ(Row(0).find(title), static_cast<size_t>(CentredColumn(static_cast<int>(title.size()))));
  EXPECT_EQ(Row(0).substr(76), " 12");
  EXPECT_EQ(Row(3).substr(25, 22), " 1 1001 First Checking");
  EXPECT_EQ(Row(20).substr(22), " Option Queue: 2,1");
  EXPECT_EQ(Row(24), "                     ESC: END              F10: ERASE QUEUE");

  Start();
  Queue({"13"});
  Type("1" + kEnter + TestMachine::F(10));
  Command("11");
  // F10 on this screen takes out only the choices for command 11. The 13 queued earlier stays,
  // although the screen's own option queue reads empty.
  EXPECT_EQ(QueueTexts(), "13");
  EXPECT_EQ(Row(20).substr(22), " Option Queue:  Empty");
}

TEST_F(AcceptanceTest, OptionScreensTakeOnlyTheirOptions) {
  // The default company has two checkbooks, so option 3 is not on the screen.
  Type("3" + kEnter);
  Command("11");
  EXPECT_EQ(Message(), "Invalid Option");
  Start();
  Type("99" + kEnter + "98" + kEnter);
  Command("21");
  // For command 21, 99 is an option beyond the checkbooks themselves, while 98 is refused. The
  // refusal leaves the earlier choice in the queue.
  EXPECT_EQ(QueueTexts(), "21.99");
  EXPECT_EQ(Message(), "Invalid Option");
}

TEST_F(AcceptanceTest, SchedulesScreenAndTypedSchedules) {
  // 73.5 at the prompt is item 5 of the schedules screen.
  Queue({"73.5", "73.10", "73.99"});
  // Typing 5 moves the bar to that item as well as queuing it, so Down and Enter then queue item
  // 6. The queue accepts 73.5 a second time.
  Type("5" + kEnter + TestMachine::Down() + kEnter);
  Command("73");
  EXPECT_EQ(QueueTexts(), "73.5,73.10,73.99,73.5,73.6");
  EXPECT_EQ(Row(4).substr(29), "Today's Date: 03/15/91");
  EXPECT_EQ(Row(20).substr(22), " Option Queue: 5,10,99,5,6");
  EXPECT_EQ(Row(12).substr(23, 28), " 6 Print Employees (Numeric)");
}

TEST_F(AcceptanceTest, BackspaceOnTheSchedulesScreenAsksTodaysDateAgain) {
  // Keys in order: backspace opens the date, 2/30/91 is refused as no such day, "x" clears that
  // message, 2-1-91 is accepted, and 1 picks the first schedule. The date is stored as 02/01/91
  // whatever separators were typed.
  Type("\x7f" + std::string("2/30/91") + kEnter + "x" + "2-1-91" + kEnter + "1" + kEnter);
  Command("73");
  EXPECT_EQ(s_.today, "02/01/91");
  EXPECT_EQ(area().AcctText(acct::kTodayDate, 8), "02/01/91");
  EXPECT_EQ(Row(4).substr(29), "Today's Date: 02/01/91");
  EXPECT_EQ(QueueTexts(), "73.1");
  EXPECT_EQ(Row(20).substr(22), " Option Queue: 1");
}

TEST_F(AcceptanceTest, UnsetTodayIsAskedBeforeTheSchedules) {
  // The picture "MM/DD/YY" marks a date that has not been entered. The six digits typed next need
  // no separators.
  s_.today = "MM/DD/YY";
  Type("031591" + kEnter);
  Command("73");
  EXPECT_EQ(s_.today, "03/15/91");
  EXPECT_EQ(Row(4).substr(29), "Today's Date: 03/15/91");
}

TEST_F(AcceptanceTest, F10OnTheSchedulesScreenRemovesOnly73) {
  Queue({"73.1", "13", "73.2", "14"});
  Type(TestMachine::F(10));
  Command("73");
  // The other entries keep their order when the 73 entries between them are removed.
  EXPECT_EQ(QueueTexts(), "13,14");
}

TEST_F(AcceptanceTest, IncomeStatementGrid) {
  CompanySetup budgets;
  // Without budgets the options from the budget columns are refused, as "32.21" is in the first
  // test.
  budgets.budgets = true;
  Prepare(budgets);
  // Right from the first column twice, then Right again wraps to Period/Actual.
  Type(TestMachine::Right() + kEnter + TestMachine::Right() + kEnter + TestMachine::Right() + kEnter +
       TestMachine::Up() + kEnter);
  // The columns begin at options 1, 21 and 41. The keys go from 1 to 21, to 41, back round to 1,
  // and Up from the top then wraps to 97, the bottom of the first column.
  Command("32");
  EXPECT_EQ(QueueTexts(), "32.21,32.41,32.1,32.97");
  EXPECT_EQ(Row(5).substr(7, 13), "Period/Actual");
  EXPECT_EQ(Row(5).substr(60, 10), "YTD/Budget");
  EXPECT_EQ(Row(18).substr(57, 18), "99 All Departments");
  EXPECT_EQ(Row(16).substr(31, 15), "30 Department 0");
  EXPECT_EQ(Row(20).substr(4), " Option Queue: 21,41,1,97");
}

TEST_F(AcceptanceTest, QueueFullAtFourteen) {
  // These thirteen leave room for one more, so on the screen below 73.1 becomes the fourteenth
  // entry and 73.2 meets the full queue.
  Queue({"13", "14", "15", "16", "17", "18", "23", "24", "25", "26", "27", "31", "33"});
  // An option screen says it in its own words when the queue fills while it is shown.
  Type("1" + kEnter + "2" + kEnter);
  Command("73");
  EXPECT_EQ(Message(), "Command Queue Full");
  EXPECT_EQ(s_.queue.count, 14);
  EXPECT_EQ(Command("35"), -1);
  EXPECT_EQ(Message(), "Command Queue is Full");
  EXPECT_EQ(s_.queue.count, 14);
}

TEST_F(AcceptanceTest, LastMarkRules) {
  Queue({"21.1", "72"});
  EXPECT_TRUE(s_.queue.last_mark);
  // Once 72 is queued nothing ordinary may follow it, not even a second 72.
  EXPECT_EQ(Command("21.2"), -1);
  EXPECT_EQ(Message(), "Command 72 Must Be Last in Queue");
  EXPECT_EQ(Command("72"), -1);
  EXPECT_EQ(Message(), "Command 72 Must Be Last in Queue");

  Type("go" + kEnter);
  // An end-of-period command is let past the mark after its warning is answered, in either case of
  // letters, and clears the mark, so 21.2 can be queued behind it.
  EXPECT_EQ(Command("41"), -2);
  EXPECT_FALSE(s_.queue.last_mark);
  Queue({"21.2"});
  EXPECT_EQ(QueueTexts(), "21.1,72,41,21.2");
}

TEST_F(AcceptanceTest, EndOfPeriodWarningNeedsGo) {
  // Only GO confirms; any other answer is refused and the warning stays up. Escape, tried next,
  // leaves the warning with nothing queued and returns to the menu.
  Type("OK" + kEnter);
  EXPECT_EQ(Command("42"), -1);
  EXPECT_EQ(Message(), "Invalid Response");
  EXPECT_NE(ScreenText().find("The  End of Fiscal Year  command  has"), std::string::npos);
  Start();
  Type(kEsc);
  EXPECT_EQ(Command("43"), -2);
  EXPECT_EQ(s_.queue.count, 0);
  EXPECT_EQ(Row(10).find("(1) Payroll entries for the period are complete."), 20u);
}

TEST_F(AcceptanceTest, EndOfFiscalPeriodShowsThePeriodWithSeveralPeriods) {
  CompanySetup periods;
  periods.multiple_periods = true;
  periods.open_periods = 3;
  Prepare(periods);
  Command("41");
  EXPECT_NE(Row(5).find("Ending Fiscal Period:  01/01/91 - 03/31/91"), std::string::npos);
  EXPECT_NE(Row(7).find("The  End of Fiscal Period  command"), std::string::npos);
}

TEST_F(AcceptanceTest, RunAloneCommands) {
  Queue({"13"});
  // Some commands run only from an empty queue. 74 is refused while 13 waits; after a fresh start
  // 71 is handed to the dispatcher at once instead of being queued.
  EXPECT_EQ(Command("74"), -1);
  EXPECT_EQ(Message(), "Invalid Command-Queue Not Empty");
  Start();
  EXPECT_EQ(Command("71"), HandOver::kDispatcher);
  EXPECT_EQ(AreaQueue(), "0/71/0");
}

TEST_F(AcceptanceTest, PeriodListWithSeveralOpenPeriods) {
  CompanySetup periods;
  periods.multiple_periods = true;
  periods.open_periods = 3;
  Prepare(periods);
  // The answer to the period list is typed before the command, because Queue fails if the command
  // has to wait for a key.
  Type("2" + kEnter);
  Queue({"23"});
  Type("99" + kEnter);
  Queue({"26"});
  // The upper four bits of the flags hold the period: period 2 gives 32, and "All Periods", chosen
  // as 99, is stored as 15 and gives 240.
  EXPECT_EQ(s_.queue.items[0].flags, 16 * 2 + 0);
  EXPECT_EQ(s_.queue.items[1].flags, 16 * 15 + 0);
  // Posting offers no "All Periods".
  Type("99" + kEnter);
  EXPECT_EQ(Command("31"), -1);
  EXPECT_EQ(Message(), "Invalid Option");
  EXPECT_EQ(Row(8).substr(33, 11), " 1 03/31/91");
  EXPECT_EQ(Row(10).substr(33, 11), " 3 05/31/91");
  EXPECT_NE(Row(3).find("Specify which  period to"), std::string::npos);
  EXPECT_EQ(Row(11).find("All Periods"), std::string::npos);
}

TEST_F(AcceptanceTest, PostingWithoutTheGuardTakesPeriodOne) {
  CompanySetup periods;
  periods.multiple_periods = true;
  periods.open_periods = 3;
  periods.posting_guard = 0;
  Prepare(periods);
  // No key is typed, so Queue passes only if the period list is not shown. The flags of 16 below
  // mean period 1.
  Queue({"31"});
  EXPECT_EQ(s_.queue.items[0].flags, 16);
}

TEST_F(AcceptanceTest, QueuingOffRunsAtOnceAsCheckbookOne) {
  CompanySetup one;
  // With 1001 as the only checkbook there is nothing to choose, so command 21 takes option 1
  // without showing its screen.
  one.accounts = {{0, 1000, "Cash"}, {0, 1001, "Checking"}, {0, 1200, "Receivables"}};
  Prepare(one, false);
  Type(kEnter);  // the printing warning
  EXPECT_EQ(Command("21"), HandOver::kDispatcher);
  // Flags 16 are period 1 with pull-down 0, followed by command 21 and checkbook 1.
  EXPECT_EQ(AreaQueue(), "16/21/1");
  EXPECT_EQ(area().Acct(acct::kPullDown), 0);
}

TEST_F(AcceptanceTest, QueueWrittenIntoTheAccountingBlock) {
  CompanySetup one;
  one.accounts = {{0, 1000, "Cash"}, {0, 1001, "Checking"}, {0, 1200, "Receivables"}};
  one.budgets = true;
  Prepare(one);
  // The pull-down is read from the area by Start, and the entries queued next carry it. Changing
  // the driver's own copy later affects only commands queued after that.
  area().SetAcct(acct::kPullDown, 2);
  Start();
  Queue({"11", "12", "11.1", "32.43", "73.10"});
  s_.pull_down = 1;
  Queue({"16"});
  Type(kEnter);  // the printing warning
  EXPECT_EQ(Command("1"), HandOver::kDispatcher);
  // The low four bits of the flags are the pull-down in force when the entry was queued, and the
  // upper four the period. So 32.43 gives 16 * 1 + 2 = 18, while 16, queued after the change to
  // pull-down 1, gives 1.
  EXPECT_EQ(AreaQueue(), "2/11/1 2/12/1 2/11/1 18/32/43 2/73/10 1/16/0");
  EXPECT_EQ(area().Acct(acct::kCurrentCommand + 1), 0);
  // Entries are three bytes each and six were written, so this is the command byte of the seventh.
  // A zero there ends the list.
  EXPECT_EQ(area().Acct(acct::kQueue + 3 * 6 + 1), 0);
  EXPECT_EQ(area().Acct(acct::kPullDown), 1);
}

// Reads the keys an earlier command left unread.
void DropKeys() {
  // The endless loop ends through the exception that WaitKey throws when no keys are left.
  try {
    for (;;) platform::WaitKey();
  } catch (const platform::KeyboardExhausted&) {
  }
}

// The dispatcher's row for each queue entry of the accounting block; the texts of the entries
// without one.
std::string EntriesWithoutADispatcherRow(const common::Area& a) {
  std::string missing;
  for (int i = 0; i < acct::kQueueEntries; ++i) {
    const int command = a.Acct(acct::kQueue + 3 * i + 1);
    const int option = a.Acct(acct::kQueue + 3 * i + 2);
    // The first entry without a command ends the queue, so bytes left behind it from an earlier
    // queue are ignored.
    if (command == 0) break;
    const std::string key = CommandKeyOf(command, option);
    // A matching key is not enough: the row must also name a program, or the dispatcher would have
    // nothing to run.
    bool found = false;
    for (const Command& row : DispatchedCommands())
      if (key == row.CommandKey && row.ProgramCode[0] != 0) found = true;
    if (!found) missing += " " + key;
  }
  return missing;
}

// Every text the driver can queue has a row the dispatcher runs: each menu command typed alone
// and with every option the prompt can take (the option screens choose through the same
// checks), and the conversion the old-format check queues.
TEST_F(AcceptanceTest, EveryTextTheDriverQueuesHasADispatcherRow) {
  CompanySetup setup;
  // Budgets, several periods and, below, diagnostics are all switched on so that no command of the
  // menus is refused for lack of configuration.
  setup.budgets = true;
  setup.multiple_periods = true;
  Prepare(setup);
  area().SetAcct(acct::kDiagnostics, 1);
  std::set<int> offered, queued;
  for (int menu = 1; menu <= kDiagnosticsMenu; ++menu) {
    std::istringstream numbers(s_.command_lists[menu]);
    for (int number; numbers >> number;) {
      offered.insert(number);
      // Option -1 stands for the command typed alone, so every command is tried in 101 forms, from
      // "13" through "13.0" to "13.99".
      for (int option = -1; option <= 99; ++option) {
        const std::string text = std::to_string(number) + (option < 0 ? "" : "." + std::to_string(option));
        // Emptying the queue for every text keeps a full queue or the last mark from refusing it.
        // Leftover keys are dropped so that they cannot answer the next command's screens.
        EmptyQueue(s_);
        DropKeys();
        Type("GO" + kEnter);  // the end-of-period warning's answer
        // A command that went to the dispatcher has already written the queue to the area. For the
        // others it is written here, so that both kinds can be checked in the same place.
        if (Command(text) != HandOver::kDispatcher) WriteQueueToArea(s_);
        EXPECT_EQ(EntriesWithoutADispatcherRow(area()), "") << text;
        if (area().Acct(acct::kQueue + 1) != 0) queued.insert(area().Acct(acct::kQueue + 1));
        // Clearing the first command byte keeps this entry from being counted again for the next
        // text.
        area().SetAcct(acct::kQueue + 1, 0);
      }
    }
  }
  // Nothing was skipped: every command of the menus reached the queue in some form.
  EXPECT_EQ(queued, offered);

  CompanySetup old_format;
  old_format.code = "OLDCO1";
  // A company without the secondary status file is taken as old format, so command 13 is replaced
  // by the conversion, command 99, and handed over at once.
  old_format.secondary_status = false;
  Frame().company.code = "OLDCO1";
  area().SetAcctText(acct::kCompany, "OLDCO1", 6);
  Prepare(old_format);
  DropKeys();
  Type("GO" + kEnter);
  EXPECT_EQ(Command("13"), HandOver::kDispatcher);
  EXPECT_EQ(AreaQueue(), "0/99/0");
  EXPECT_EQ(EntriesWithoutADispatcherRow(area()), "");
}

TEST_F(AcceptanceTest, TypedCommandsThroughThePrompt) {
  Type("73.5" + kEnter + "11.2" + kEnter + "5.1" + kEnter);
  // This goes through the real prompt, so the keys are read and split into commands by the menu
  // loop and not by the Command helper.
  RunUntilStopped([&] { MainMenuLoop(s_); });
  EXPECT_EQ(QueueTexts(), "73.5,11.2");
  // 5.1 is command 5: the print destination screen.
  EXPECT_NE(ScreenText().find(" Print To Screen/Printer/Disk"), std::string::npos);
}

TEST_F(AcceptanceTest, EraseQueueClearsTheLastMarkToo) {
  Queue({"13", "72"});
  // Command 2 is accepted although 72 is marked as last; otherwise a queue ending in 72 could not
  // be erased.
  Queue({"2"});
  EXPECT_EQ(s_.queue.count, 0);
  EXPECT_FALSE(s_.queue.last_mark);
  // Queuing an ordinary command again shows that the mark no longer has any effect.
  Queue({"21.1"});
}

std::string SystemConfigText(const char* queue_line) {
  std::string t;
  for (int i = 1; i <= 29; ++i) t += "line " + std::to_string(i) + "\r\n";
  return t + queue_line + "\r\n";
}

TEST_F(AcceptanceTest, TurningTheQueueOffSavesLine30AndEmptiesTheQueue) {
  machine_->WriteFile('C', "Q01SYCNF.ZAL", SystemConfigText(" 1"));
  Queue({"13", "72"});
  // Command 3 toggles the setting, so the same command below switches queuing on again and must
  // restore the file byte for byte.
  EXPECT_EQ(Command("3"), -2);
  EXPECT_FALSE(s_.queue_enabled);
  EXPECT_EQ(area().Acct(acct::kQueueEnabled), 0);
  EXPECT_EQ(s_.queue.count, 0);
  EXPECT_FALSE(s_.queue.last_mark);
  EXPECT_EQ(machine_->ReadFile('C', "Q01SYCNF.ZAL"), SystemConfigText(" 0"));
  EXPECT_EQ(Command("3"), -2);
  EXPECT_EQ(machine_->ReadFile('C', "Q01SYCNF.ZAL"), SystemConfigText(" 1"));
  EXPECT_EQ(area().Acct(acct::kQueueEnabled), 1);
}

TEST_F(AcceptanceTest, QueueSettingThatCannotBeSavedStillChanges) {
  EXPECT_EQ(Command("3"), -1);  // no system configuration file
  EXPECT_EQ(Message(), "Queuing Information Not Saved");
  // The setting in the area changes even though it could not be saved; only the file is left
  // behind.
  EXPECT_EQ(area().Acct(acct::kQueueEnabled), 0);

  machine_->WriteFile('C', "Q01SYCNF.ZAL", SystemConfigText(" 1"));
  Start();
  // The fault makes opening the file fail as on a write-protected disk, which has its own message,
  // different from that for a missing file.
  platform::AddFault(platform::kFaultOpen, "Q01SYCNF.ZAL", platform::kPermissionDenied, 1, -1);
  EXPECT_EQ(Command("3"), -1);
  EXPECT_EQ(Message(), "Program Disk Write Protected");
  // The first command left queuing off and Start took that over, so this toggle turns it on, again
  // without saving.
  EXPECT_EQ(area().Acct(acct::kQueueEnabled), 1);
  platform::ClearFaults();
  EXPECT_EQ(machine_->ReadFile('C', "Q01SYCNF.ZAL"), SystemConfigText(" 1"));
}

}  // namespace
}  // namespace hub_test
