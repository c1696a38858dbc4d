#include "general_journal/program_start.h"

#include "common/area.h"
#include "common/frame.h"
#include "common/ledger.h"
#include "common/screen.h"
#include "common/system_config.h"
#include "common/text_format.h"
#include "general_journal/cash_register_screen.h"
#include "general_journal/create_standard_entries.h"
#include "general_journal/enter_standard_entries.h"
#include "general_journal/external_entries_import.h"
#include "general_journal/general_journal_screen.h"
#include "general_journal/key_modes.h"
#include "platform/error.h"

namespace general_journal {
namespace {

void ReadStatusFiles(BookState& s) {
  s.status = common::ReadStatus();
  // Without its secondary status file the program would not know where the journal batch files
  // end and would write over booked entries: that is an error, not a company without periods.
  if (const int failed = common::ReadStatus2(s.status2); failed != 0) {
    throw platform::Error(failed, "the secondary status file " + common::CompanyFile(".S2") + " cannot be read");
  }
  s.periods = PeriodsOf(s.status2);
  common::WriteStatus(s.status);
}

void DrawStartScreen(const BookState& s) {
  common::ClearScreen();
  common::UseHeadingColour();
  common::MoveCursor(0, 0);
  common::PrintCentred(StartTitle(s.command) + s.title_suffix);
  DrawCommandLabelBox(s);
  if (s.command == kEnterStandardCommand) {
    common::UseHeadingColour();
    common::MoveCursor(3, 0);
    common::PrintCentred("As of " + s.as_of_text);
  }
}

}  // namespace

common::PeriodTable PeriodsOf(const common::SecondaryStatus& status2) {
  common::PeriodTable t;
  t.MultiplePeriods = status2.MultiplePeriods != 0;
  t.OpenPeriods = status2.OpenPeriods;
  for (int p = 1; p <= 4; ++p) {
    t.PeriodStart[p] = status2.PeriodStart[p];
    t.PeriodEnd[p] = status2.PeriodEnd[p];
  }
  return t;
}

std::string StartTitle(int command) {
  switch (command) {
    case kGeneralJournalCommand: return "G/A - Enter  General Journal: ";
    case kCreateStandardCommand: return "G/A - Create  Standard Entries: ";
    case kCashRegisterCommand: return "G/A - Enter  Cash Register: ";
    case kExternalEntriesCommand: return "G/A - Enter External Entries: ";
    case kEnterStandardCommand: return "G/A - Enter Standard Entries: ";
    default: return "";
  }
}

void DrawCommandLabelBox(const BookState& s) {
  common::Area a = common::Area::Locate();
  std::string label = s.command == kCreateStandardCommand ? std::string(" 72.11 ") : common::Frame().CommandLabel;
  if (a.HasAccountingBlock() && a.Acct(common::acct::kDiagnostics) != 0) {
    // The free memory the resident loader reports, in bytes.
    label = common::ListNumber(16LL * a.Word(common::header::kFreeParagraphs));
  }
  const int column = common::Screen().ScreenWidth - static_cast<int>(label.size()) - 2;
  common::UseInverse();
  common::PrintAt(0, column, label);
  common::RestoreColour();
}

Ending RunCommand(BookState& s) {
  RegisterKeyModes();
  common::InstallVersionReader();
  const common::FrameState& f = common::Frame();
  common::Area a = common::Area::Locate();
  s.command = f.CurrentCommand;
  s.option = f.CurrentOption;
  s.company = f.Company;
  s.as_of_text = a.AcctText(common::acct::kAsOfDate, 8);
  s.title_suffix = "(" + f.DataDrive.substr(0, 1) + ") " + s.company;

  // The special accounts decide which lines need a subsidiary number: without the
  // configuration no entry could be checked.
  if (common::ReadConfig(s.config) != 0) {
    throw platform::Error(common::kConfigUnreadable, "the company configuration " + common::CompanyFile(".CNF") +
                                                         " cannot be read");
  }

  if (s.command == kCashRegisterCommand) {
    DrawStartScreen(s);
    common::SetKeyMode(kEndFlushKeys);
    if (!ReadCashRegisterPrompts(s)) {
      common::ShowErrorLine("No Cash Register Prompts Exist");
      return Ending::kEnd;
    }
    ReadStatusFiles(s);
  } else {
    DrawStartScreen(s);
    common::UseDataColour();
    common::SetKeyMode(kEndFlushKeys);
    ReadStatusFiles(s);
    common::OpenLedger();
    s.ledger_open = true;
    if (s.command == kCreateStandardCommand) StartStandardEntriesSet(s);
    s.special = BuildSpecialAccounts(s.config);
  }

  if (s.command != kCreateStandardCommand && common::NoOpenPeriod(s.periods)) {
    common::ShowErrorLine(common::kNoOpenPeriodMessage);
    return Ending::kFlush;
  }
  switch (s.command) {
    case kCashRegisterCommand: return RunCashRegister(s);
    case kEnterStandardCommand: return RunEnterStandardEntries(s);
    case kExternalEntriesCommand: return RunExternalEntries(s);
    case kGeneralJournalCommand:
    case kCreateStandardCommand: return RunGeneralJournal(s);
    default: return Ending::kEnd;
  }
}

std::string PrepareEnding(BookState& s, Ending ending) {
  common::Area a = common::Area::Locate();
  if (s.command == kCreateStandardCommand) {
    FinishStandardEntriesSet(s);
    if (s.ledger_open) common::CloseLedger();
    s.ledger_open = false;
    a.SetAcct(common::acct::kEditorFlag, 0);
    return "CHART";
  }
  if (s.ledger_open) common::CloseLedger();
  s.ledger_open = false;
  // The dispatcher then finds the rest of the queue empty.
  if (ending == Ending::kFlush) a.SetAcct(common::acct::kQueue + 1, 0);
  return "NXT";
}

void Run() {
  BookState s;
  const Ending ending = RunCommand(s);
  common::ChainTo(PrepareEnding(s, ending));
}

}  // namespace general_journal
