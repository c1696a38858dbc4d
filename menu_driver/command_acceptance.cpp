/*
 * Takes a typed command to a place in the queue, to a screen that asks for its option, or to an
 * immediate run. The text is parsed and tested against the menu lists; then come the general tests
 * (room in the queue, a usable company, an allowed option) and last the rule for that kind of
 * command. A company is loaded in full once, with company_verified in the shared state recording
 * it. A refused command returns before it is queued.
 */
#include "menu_driver/command_acceptance.h"

#include "common/area.h"
#include "common/commands.h"
#include "common/company_lock.h"
#include "common/frame.h"
#include "common/ledger_index.h"
#include "common/screen.h"
#include "common/status_files.h"
#include "menu_driver/checkbook_list.h"
#include "menu_driver/checkbook_screen.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/company_check.h"
#include "menu_driver/company_facts.h"
#include "menu_driver/end_of_period_warning.h"
#include "menu_driver/income_statement_screen.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/old_format_check.h"
#include "menu_driver/period_question.h"
#include "menu_driver/queueing.h"
#include "menu_driver/schedules_screen.h"
#include "menu_driver/selected_company.h"
#include "menu_driver/utilities.h"

namespace menu_driver {

using namespace common;

namespace {

bool DiagnosticsMode() { return Area::Locate().Acct(acct::kDiagnostics) != 0; }

void InvalidCommand() { ShowErrorLine("Invalid Command"); }

// 11, 12, 21, 22: a checkbook is chosen, and the print commands carry a period.
void CashCommand(HubState& s, const std::string& text, const TypedCommand& t) {
  if (MainCashAccount(s) == 0) {
    ShowErrorLine("System Not Configured For This Command");
    return;
  }
  // The list is built on first use and then reused; checkbooks_read, not the count, tells whether
  // that was done, since a count of 0 is a valid result.
  if (!s.checkbooks_read) BuildCheckbookList(s);
  if (s.checkbook_count == 0) {
    ShowErrorLine("Checkbook Accounts Must Be Added Before Selecting This Command");
    return;
  }
  const bool print = CommandHas(t.command, kPrints);
  if (t.has_option) {
    // The option is tested before the period is asked, so the operator does not answer a question
    // for a command that is then refused.
    if (!ValidCheckbookOption(s, t.command, t.option)) {
      ShowErrorLine("Invalid Option");
      return;
    }
    const int period = print ? AskPeriod(s, t.command) : 0;
    // A negative period means no period was chosen, and the command is dropped without a message
    // here. Commands that do not print carry period 0.
    if (period < 0) return;
    QueueCommand(s, text, period);
    return;
  }
  const int period = print ? AskPeriod(s, t.command) : 0;
  if (period < 0) return;
  if (s.checkbook_count == 1) {
    QueueCommand(s, text, period);  // reaches the dispatcher as checkbook 1
    return;
  }
  CheckbookScreen(s, t.command, period);
}

void IncomeStatement(HubState& s, const std::string& text, const TypedCommand& t) {
  // Without an option the period is asked first and handed to the screen; with one, the option has
  // to pass its test before the question appears.
  if (!t.has_option) {
    const int period = AskPeriod(s, kIncomeStatementCommand);
    if (period < 0) return;
    IncomeStatementScreen(s, period);
    return;
  }
  const std::string message = IncomeStatementOptionMessage(s, t.option);
  if (!message.empty()) {
    ShowErrorLine(message);
    return;
  }
  const int period = AskPeriod(s, kIncomeStatementCommand);
  if (period < 0) return;
  QueueCommand(s, text, period);
}

}  // namespace

bool ValidCommand(const HubState& s, int command) {
  for (int m = 0; m <= 3; ++m)
    if (InList(s.command_lists[m], command)) return true;
  // The diagnostics list counts only while the accounting block has its flag set; the flag is read
  // at each test, so a change takes effect at once.
  return DiagnosticsMode() && InList(s.command_lists[kDiagnosticsMenu], command);
}

bool MakeCompanyPresent(HubState& s) {
  // Later calls for the same company end here, so the status file and index are not loaded again
  // for each command.
  if (s.company_verified) return true;
  if (CheckCompanyOnDrive(s) != 0) return false;
  // The session lost the company it had selected (it let go or another took it meanwhile).
  if (EnsureHeld(SelectedCompany()) == CompanyHold::kInUse) {
    // CheckCompanyOnDrive has already set this to true; left so, the next command would skip the
    // checks and use a company that is not held.
    s.company_verified = false;
    ShowErrorLine(CompanyInUseText(SelectedCompany().code));
    return false;
  }
  // Comes before the status file is read, so that what is loaded below is the state after the
  // conversion is completed.
  CompleteInterruptedConversion();
  s.status = ReadStatus(SelectedCompany());
  // An index that does not fit the block is refused here, before anything is loaded.
  if (!IndexFits(s.status.SectionStart, s.capacity)) {
    s.company_verified = false;
    ShowErrorLine("Memory Too Small For This Company");
    return false;
  }
  // The block has to exist before the index is loaded into it, and the size test above has to have
  // passed.
  MakeLedgerIndexBlock();
  LoadIndex(SelectedCompany());
  OldFormatCheck(s);
  return true;
}

namespace {

// A valid command: the Utilities carried out, every other command checked and queued.
void Handle(HubState& s, const std::string& text, const TypedCommand& t) {
  const Command* command = FindCommand(t.command);
  if (command == nullptr) {
    InvalidCommand();
    return;
  }
  // Handled ahead of the queue and company tests, so these commands work with a full queue or no
  // company selected. They take no option.
  if (command->RunsInDriver()) {
    if (t.has_option) {
      InvalidCommand();
      return;
    }
    UtilitiesCommand(s, t.command);
    return;
  }
  if (s.queue.count > s.queue_limit) {
    ShowErrorLine("Command Queue is Full");
    return;
  }
  if (command->Has(kNeedsCompany)) {
    if (!HasCompany()) {
      ShowErrorLine("You Must Enter A Company Code To Execute This Command");
      return;
    }
    if (!MakeCompanyPresent(s)) return;
  }
  if (t.has_option && command->option == OptionRule::kNone) {
    InvalidCommand();
    return;
  }

  switch (command->option) {
    case OptionRule::kCheckbook: CashCommand(s, text, t); return;
    case OptionRule::kIncomeStatement: IncomeStatement(s, text, t); return;
    case OptionRule::kSchedule:
      if (!t.has_option)
        SchedulesScreen(s);
      else if (ValidScheduleOption(t.option))
        QueueCommand(s, text, 0);
      else
        InvalidCommand();
      return;
    case OptionRule::kNone: break;
  }
  if (command->Has(kEndsPeriod)) {
    // Accepted without the last-mark test; it may follow an Edit Accounts.
    if (!EndOfPeriodWarning(s, t.command)) return;
    // Cleared only once the warning is accepted; declining it leaves the mark as it was.
    s.queue.last_mark = false;
    QueueCommand(s, text, 0, true);
  } else if (command->Has(kMustBeLast)) {
    if (s.queue.last_mark) {
      QueueCommand(s, text, 0);  // refused: names the one already waiting
      return;
    }
    // The mark is set only when the command is really waiting; after any other result a later
    // command of this kind is not held back.
    if (QueueCommand(s, text, 0, true) == Queued::kWaiting) s.queue.last_mark = true;
  } else if (command->Has(kRunsAlone)) {
    if (command->Has(kMultiplePeriodsOnly) && !MultiplePeriods(s)) {
      ShowErrorLine("Not Configured For Multiple Open Periods");
      return;
    }
    RunAlone(s, text);
  } else if (command->Has(kAsksPeriod)) {
    const int period = AskPeriod(s, t.command);
    if (period >= 0) QueueCommand(s, text, period);
  } else {
    QueueCommand(s, text, 0);
  }
}

}  // namespace

void HandleCommand(HubState& s, const std::string& text, double number) {
  const TypedCommand t = ReadTypedCommand(text, number);
  if (!t.readable || !ValidCommand(s, t.command)) {
    InvalidCommand();
    return;
  }
  // An error report names the command being handled (an error leaves here by throwing), and
  // none once it is done.
  Frame().CommandLabel = " " + std::to_string(t.command) + (t.has_option ? "." + std::to_string(t.option) : "") + " ";
  Handle(s, text, t);
  Frame().CommandLabel.clear();
}

}  // namespace menu_driver
