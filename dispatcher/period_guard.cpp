/*
 * Decides whether an end-of-period command may run and, if not, explains why and cuts the queue.
 * RefuseEndOfPeriod ties the steps together: it reads both status files, lets JudgeEndOfPeriod
 * decide from them alone, shows the refusal and then abandons the waiting commands. The judgement
 * touches neither screen nor queue.
 */
#include "dispatcher/period_guard.h"

#include "common/area.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/frame.h"
#include "common/screen.h"

namespace dispatcher {

GuardVerdict JudgeEndOfPeriod(int command, const common::PrimaryStatus& status,
                              const common::SecondaryStatus& status2) {
  const float period_state = status.StatusValue[common::kPeriodState];
  if (command == 41) {
    if (period_state == 1 || status2.JournalUsed[1] == 1) return GuardVerdict::kUnpostedEntries;
  } else if (command == 42) {
    // Any state but 0 refuses 42, whereas 41 is refused only by state 1 or a used first journal.
    if (period_state != 0) return GuardVerdict::kPeriodNotEnded;
    const float end1 = status2.PeriodEnd[1];
    // Equal dates refuse too, since the period end must be strictly later than the date posted
    // through. A period end of 0 or a single open period skips the comparison.
    if (end1 != 0 && status2.MultiplePeriods != 0 && !(common::DateOrder(end1) > common::DateOrder(status2.PostedThroughDate)))
      return GuardVerdict::kPeriodNotEnded;
  }
  return GuardVerdict::kAllowed;
}

namespace {

void ShowLines(int column, const char* const* lines, int count, const char* message) {
  common::ClearToBottom(4, column);
  common::UseLabelColour();
  // Text starts at row 5, so the seven lines of screen A fill rows 5 to 11; an empty string leaves
  // its row blank.
  for (int i = 0; i < count; ++i) common::PrintAt(5 + i, column, lines[i]);
  // Comes last because it waits for a key, which keeps the explanation on the screen until the
  // operator has read it.
  common::ShowErrorLine(message);
}

}  // namespace

void ShowGuardRefusal(GuardVerdict verdict) {
  const int half = common::Screen().ScreenWidth / 2;
  if (verdict == GuardVerdict::kUnpostedEntries) {
    static const char* const kScreenA[] = {
        " The  End of Fiscal  Period  command",
        " cannot be executed  because journal",
        " entries have been made but have not",
        " been posted.                       ",
        "",
        " Before running End of Fiscal Period",
        " you  must  first  'Post'.",
    };
    ShowLines(half - 19, kScreenA, 7, "Journal Entries Have Been Made");
  } else if (verdict == GuardVerdict::kPeriodNotEnded) {
    static const char* const kScreenB[] = {
        "This procedure cannot be performed because",
        "the  End of Fiscal Period  command has not",
        "been done since posting.",
        "",
        "You must execute the  End of Fiscal Period",
        "command before performing  this procedure.",
    };
    ShowLines(half - 22, kScreenB, 6, "Must Execute End of Fiscal Period");
  }
}

bool RefuseEndOfPeriod(int command) {
  const common::Company& company = common::Frame().company;
  const common::PrimaryStatus status = common::ReadStatus(company);
  common::SecondaryStatus status2;
  common::ReadStatus2AfterStatus(company, status2);  // a missing file leaves every period's journal empty
  const GuardVerdict verdict = JudgeEndOfPeriod(command, status, status2);
  if (verdict == GuardVerdict::kAllowed) return false;
  ShowGuardRefusal(verdict);
  // The refused command itself stays at the head; the shift of the next start removes it and then
  // finds 0 behind it.
  common::AreaQueue(common::Area::Locate()).CutAfterCurrent();
  return true;
}

}  // namespace dispatcher
