// The end-of-period guard: End of Fiscal Period and End of Fiscal Year refused while the
// company's status files say the step before them is missing.
#include <string>

#include <gtest/gtest.h>

#include "common/routine.h"
#include "common/status_files.h"
#include "dispatcher/period_guard.h"
#include "platform/console.h"
#include "platform/error.h"
#include "tests/screen/dispatcher/dispatcher_fixture.h"

namespace {

using dispatcher::GuardVerdict;
using common::ProgramEnd;
using testing_support::TestMachine;
using testing_support::TestMachineOptions;
using namespace dispatcher_test;

// The case tables fill these fields by position, so their order matters and a new one belongs at
// the end. The defaults refuse nothing. Dates are numbers of the form YYMMDD, small enough for a
// float to hold exactly: 910331 is 31 March 1991, and 131 is 31 January 2000.
struct Status {
  float period_state = 0;
  int journal_used1 = 0;
  int multiple_periods = 0;
  float period_end1 = 0;
  float posted_through = 0;
};

common::PrimaryStatus Primary(const Status& s) {
  common::PrimaryStatus p;
  p.StatusValue[0] = 9;
  p.StatusValue[common::kPeriodState] = s.period_state;
  return p;
}

// Starts from a complete new record and changes just the fields under test. Index 1 stands for the
// first journal and the first period.
common::SecondaryStatus Secondary(const Status& s) {
  common::SecondaryStatus p = common::NewSecondaryStatus();
  p.JournalUsed[1] = s.journal_used1;
  p.MultiplePeriods = s.multiple_periods;
  p.PeriodEnd[1] = s.period_end1;
  p.PostedThroughDate = s.posted_through;
  return p;
}

// The name has to match the one inside the file names that WriteStatusFiles uses.
TestMachineOptions Company() {
  TestMachineOptions o;
  o.company = "ACMECO";
  return o;
}

// The text comes from the status code's own formatters, so the screen tests also exercise reading
// the files back. Passing false for with_s2 leaves the .S2 file out altogether instead of writing
// an empty one.
void WriteStatusFiles(const TestMachine& m, const Status& s, bool with_s2 = true) {
  m.WriteFile('B', "G-ACMECO.S", common::StatusFileText(Primary(s)));
  if (with_s2) m.WriteFile('B', "G-ACMECO.S2", common::Status2FileText(Secondary(s)));
}

TEST(PeriodGuard, Verdicts) {
  // A and B are the refusals that show screen A and screen B in the tests below.
  const auto A = GuardVerdict::kUnpostedEntries, B = GuardVerdict::kPeriodNotEnded, ok = GuardVerdict::kAllowed;
  struct Case {
    int command;
    Status status;
    GuardVerdict verdict;
  };
  // Command 41 is refused on a period state of 1 or a first journal marked 1; a 2 in either place
  // passes, and the dates do not matter to it. Command 42 is refused on a state of 1 or 2, and
  // also when there are several periods (-1) and the first one's end is not later than the date
  // posted through: 910331 is refused against 910331 and allowed against 910330. The journal mark
  // does not stop 42. Commands 43 to 45 pass in states that would stop both.
  const Case cases[] = {
      {41, {1, 0}, A},
      {41, {0, 1}, A},
      {41, {2, 0}, ok},
      {41, {0, 2}, ok},
      {41, {0, 0, -1, 910331, 910401}, ok},
      {42, {2, 0}, B},
      {42, {1, 0}, B},
      {42, {0, 1}, ok},
      {42, {0, 0, -1, 910331, 910331}, B},  // the first period ends on the date posted through
      {42, {0, 0, -1, 910331, 910401}, B},
      {42, {0, 0, -1, 910331, 910330}, ok},
      {42, {0, 0, 0, 910331, 910401}, ok},   // a single period
      {42, {0, 0, -1, 0, 910401}, ok},       // no first period
      // Through the century window: 2000 follows 1999.
      {42, {0, 0, -1, 131, 991231}, ok},     // ends in January 2000, posted through 1999
      {42, {0, 0, -1, 991231, 131}, B},      // posted through January 2000
      {42, {0, 0, -1, 261231, 261130}, ok},
      {42, {0, 0, -1, 261231, 0}, ok},       // never posted
      {43, {1, 1}, ok},
      {44, {2, 1}, ok},
      {45, {1, 1}, ok},
  };
  // Compared as plain numbers, 131 would come before 991231, and both January 2000 cases would get
  // the opposite verdict.
  for (const Case& c : cases)
    EXPECT_EQ(dispatcher::JudgeEndOfPeriod(c.command, Primary(c.status), Secondary(c.status)), c.verdict)
        << c.command << " state " << c.status.period_state << " used " << c.status.journal_used1;
}

TEST(PeriodGuard, EndOfFiscalPeriodWithUnpostedEntriesShowsScreenA) {
  TestMachine m(Company());
  WriteStatusFiles(m, {1, 0});
  // The shift makes 41 current and moves 21 to 63 and 22 to 66. CLOSE is present, so the restart
  // comes from the guard and not from a missing program; HUB is needed by the second start.
  WriteQueue(m, {0, 31, 0}, {{0, 41, 0}, {0, 21, 1}, {0, 22, 1}});
  PlaceProgram(m, "CLOSE");
  PlaceProgram(m, "HUB");
  m.Type("\r");
  EXPECT_EQ(StartDispatcher().kind, ProgramEnd::kRestart);
  const std::string pad(21, ' ');
  EXPECT_EQ(m.Row(0).find("G/A - End of Fiscal Period"), 27u);
  EXPECT_EQ(m.Row(4), "");
  EXPECT_EQ(m.Row(5), pad + " The  End of Fiscal  Period  command");
  EXPECT_EQ(m.Row(6), pad + " cannot be executed  because journal");
  EXPECT_EQ(m.Row(7), pad + " entries have been made but have not");
  EXPECT_EQ(m.Row(8), pad + " been posted.");
  EXPECT_EQ(m.Row(9), "");
  EXPECT_EQ(m.Row(10), pad + " Before running End of Fiscal Period");
  EXPECT_EQ(m.Row(11), pad + " you  must  first  'Post'.");
  // 64 is the command number of the entry right behind 41. A zero there ends the queue, and the 22
  // at 67 is never dispatched: the next shift brings the zero into the current entry, which sends
  // the dispatcher to the menu driver.
  EXPECT_EQ(m.area().Acct(64), 0) << "the rest of the queue is abandoned";
  EXPECT_EQ(m.area().Acct(67), 22) << "only the first waiting command number is cut";

  // The restart drops 41, finds the queue empty and returns to the menu driver.
  const ProgramEnd o = StartDispatcher();
  EXPECT_EQ(o.kind, ProgramEnd::kChain);
  EXPECT_EQ(o.code, "HUB");
}

TEST(PeriodGuard, EndOfFiscalPeriodWithTheFirstJournalUsedShowsTheMessage) {
  TestMachine m(Company());
  // The period state is 0, so the journal mark alone brings the refusal. No key is typed, and the
  // exhausted keyboard leaves the message on its row to be read.
  WriteStatusFiles(m, {0, 1});
  WriteQueue(m, {0, 31, 0}, {{0, 41, 0}});
  try {
    StartDispatcher();
    FAIL();
  } catch (const platform::KeyboardExhausted&) {
  }
  EXPECT_EQ(m.Row(24), std::string(25, ' ') + " Journal Entries Have Been Made");
}

TEST(PeriodGuard, EndOfFiscalYearBeforeEndOfPeriodShowsScreenB) {
  TestMachine m(Company());
  // State 2 is one that lets 41 through: posting is done but the period has not been ended since,
  // which is what 42 has to wait for.
  WriteStatusFiles(m, {2, 0});
  WriteQueue(m, {0, 31, 0}, {{0, 42, 0}});
  PlaceProgram(m, "CLOSE");
  try {
    StartDispatcher();
    FAIL();
  } catch (const platform::KeyboardExhausted&) {
  }
  const std::string pad(18, ' ');
  EXPECT_EQ(m.Row(5), pad + "This procedure cannot be performed because");
  EXPECT_EQ(m.Row(6), pad + "the  End of Fiscal Period  command has not");
  EXPECT_EQ(m.Row(7), pad + "been done since posting.");
  EXPECT_EQ(m.Row(8), "");
  EXPECT_EQ(m.Row(9), pad + "You must execute the  End of Fiscal Period");
  EXPECT_EQ(m.Row(10), pad + "command before performing  this procedure.");
  // The message waits while the screen above it is still up, so both can be checked after one
  // interrupted run.
  EXPECT_EQ(m.Row(24), std::string(23, ' ') + " Must Execute End of Fiscal Period");
}

TEST(PeriodGuard, AllowedCommandsGoOnToTheirProgram) {
  struct Case {
    int command;
    Status status;
  };
  // 41 passes after posting, 42 because its first period ends one day after the date posted
  // through, and 43 in a state that would stop either of the others.
  for (const Case& c : {Case{41, {2, 0}}, Case{42, {0, 0, -1, 910331, 910330}}, Case{43, {1, 1}}}) {
    TestMachine m(Company());
    WriteStatusFiles(m, c.status);
    WriteQueue(m, {0, 31, 0}, {{0, c.command, 0}, {0, 21, 1}});
    PlaceProgram(m, "CLOSE");
    const ProgramEnd o = StartDispatcher();
    EXPECT_EQ(o.kind, ProgramEnd::kChain) << c.command;
    EXPECT_EQ(o.code, "CLOSE");
    // 21 was written at 67 and the shift brought it to 64, the byte that a refusal sets to zero.
    EXPECT_EQ(m.area().Acct(64), 21) << "the queue stays";
  }
}

TEST(PeriodGuard, MissingSecondaryStatusCountsAsEmptyJournals) {
  TestMachine m(Company());
  // The period state of 0 passes by itself, so the result rests on the absent file being taken as
  // no journal used and not as an error.
  WriteStatusFiles(m, {0, 0}, /*with_s2=*/false);
  WriteQueue(m, {0, 31, 0}, {{0, 41, 0}});
  PlaceProgram(m, "CLOSE");
  const ProgramEnd o = StartDispatcher();
  EXPECT_EQ(o.kind, ProgramEnd::kChain);
  EXPECT_EQ(o.code, "CLOSE");
}

TEST(PeriodGuard, MissingPrimaryStatusReachesTheErrorTrap) {
  TestMachine m(Company());
  // Neither status file is written. Unlike .S2, the primary file is required, and the failed read
  // passes up out of the dispatcher instead of becoming a verdict.
  WriteQueue(m, {0, 31, 0}, {{0, 41, 0}});
  try {
    StartDispatcher();
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
  // The routine name is not reset while the error travels up, so it still tells which read failed.
  EXPECT_EQ(common::RoutineName(), "6901 Read .S");
}

}  // namespace
