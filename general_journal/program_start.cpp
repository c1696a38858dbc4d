/*
 * Carries one command of the program from start to chain. Run owns the single BookState and passes
 * it by reference through RunCommand, which fills it and dispatches on the command number, and
 * PrepareEnding, which turns the resulting Ending into the chain request. The entry context has to
 * be read first, because the titles, the two start branches, the open-period guard and the
 * dispatch all depend on the command it supplies. The ledger_open flag tells the ending whether
 * there is a ledger to close.
 */
#include "general_journal/program_start.h"

#include "common/area.h"
#include "common/frame.h"
#include "common/ledger.h"
#include "common/screen.h"
#include "common/system_config.h"
#include "entry/command_label_box.h"
#include "entry/program_end.h"
#include "entry/program_start.h"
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
  entry::StatusAtStart read = entry::ReadStatusAtStart();
  s.status = read.status;
  s.status2 = read.status2;
  s.periods = read.periods;
}

void DrawStartScreen(const BookState& s) {
  entry::DrawStartScreen(StartTitle(s.command) + s.title_suffix, CommandLabel(s));
  if (s.command == kEnterStandardCommand) {
    common::UseHeadingColour();
    common::MoveCursor(3, 0);
    common::PrintCentred("As of " + s.as_of_text);
  }
}

}  // namespace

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

std::string CommandLabel(const BookState& s) {
  return s.command == kCreateStandardCommand ? std::string(" 72.11 ") : common::Frame().CommandLabel;
}

void DrawCommandLabelBox(const BookState& s) { entry::DrawCommandLabelBox(CommandLabel(s)); }

Ending RunCommand(BookState& s) {
  RegisterKeyModes();
  common::InstallVersionReader();
  const entry::EntryContext context = entry::ReadEntryContext();
  s.command = context.command;
  s.option = context.option;
  s.company = context.company;
  s.as_of_text = context.as_of_text;
  s.title_suffix = context.title_suffix;

  // The special accounts decide which lines need a subsidiary number: without the
  // configuration no entry could be checked.
  s.config = entry::ReadCompanyConfig();

  // The cash register takes its own start: the prompts are tested before the status files are
  // read, so a company without prompts ends here with just the error line shown. This branch
  // neither opens the ledger nor fills s.special.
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
    common::OpenLedger(common::Frame().company);
    s.ledger_open = true;
    // This has to be paired with FinishStandardEntriesSet, which PrepareEnding calls for this
    // command whatever Ending comes back.
    if (s.command == kCreateStandardCommand) StartStandardEntriesSet(s);
    s.special = BuildSpecialAccounts(s.config);
  }

  // The command is compared first, so for Create Standard Entries the guard is not even called;
  // its entries carry no dates. For the other commands a refusal comes back as kFlush, and a
  // ledger opened above is still closed by PrepareEnding.
  if (s.command != kCreateStandardCommand && entry::RefusedWithoutOpenPeriod(s.periods)) return Ending::kFlush;
  switch (s.command) {
    case kCashRegisterCommand: return RunCashRegister(s);
    case kEnterStandardCommand: return RunEnterStandardEntries(s);
    case kExternalEntriesCommand: return RunExternalEntries(s);
    case kGeneralJournalCommand:
    case kCreateStandardCommand: return RunGeneralJournal(s);
    default: return Ending::kEnd;
  }
}

common::ProgramEnd PrepareEnding(BookState& s, Ending ending) {
  common::Area a = common::Area::Locate();
  // The ending is not consulted for this command: END and FLUSH both finish the set and go on to
  // CHART.
  if (s.command == kCreateStandardCommand) {
    FinishStandardEntriesSet(s);
    if (s.ledger_open) common::CloseLedger();
    s.ledger_open = false;
    a.SetAcct(common::acct::kEditorFlag, 0);
    return common::ProgramEnd::Chain("CHART");
  }
  if (s.ledger_open) common::CloseLedger();
  s.ledger_open = false;
  return entry::ProgramEndOf(ending);
}

common::ProgramEnd Run() {
  BookState s;
  const Ending ending = RunCommand(s);
  return PrepareEnding(s, ending);
}

}  // namespace general_journal
