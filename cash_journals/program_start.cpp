/*
 * Takes the program from its start to batch entry and closes its files afterwards. Run owns the
 * single TillState, which RunCommand fills in stages: command and title, status files, ledger and
 * address file, configuration, and then either the checkbooks or the prompt accounts. Later stages
 * rely on earlier ones, so the order matters. The two open flags in the state tell CloseFiles what
 * there is to close.
 */
#include "cash_journals/program_start.h"

#include "cash_journals/entry_flow.h"
#include "cash_journals/entry_screen.h"
#include "cash_journals/journals.h"
#include "cash_journals/key_modes.h"
#include "cash_journals/ledger_lookup.h"
#include "cash_journals/payee_addresses.h"
#include "cash_journals/batch_printed_checks.h"
#include "common/checkbooks.h"
#include "common/frame.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/prompts.h"
#include "common/screen.h"
#include "common/system_config.h"
#include "entry/program_start.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace cash_journals {
namespace {

// Needs the status, the open ledger and the final setup. If the base account is 0 or has no slot,
// the list stays empty and the range test below throws.
void ReadCheckbook(TillState& s) {
  const int base_slot = common::FindAccountSlot(s.status.SectionStart, common::kGeneralLedger, s.setup.checkbook_base);
  if (s.setup.checkbook_base != 0 && base_slot != 0) {
    const long records = static_cast<long>(platform::Lof(common::kLedgerFileNumber) / common::kLedgerRecordLength);
    const auto books = common::ListCheckbooks(s.setup.checkbook_base, common::GetIndexSlot(base_slot).SlotRecord, records,
                                              s.status.SectionStart[1], [](long r) {
                                                return common::ReadLedgerRecordAt(r, common::kGeneralLedger);
                                              });
    for (const auto& b : books) s.checkbooks.push_back({static_cast<int>(b.account), b.name});
  }
  const int k = s.setup.checkbook;
  // Checkbooks count from 1: with three listed, 1 to 3 pass, and 3 takes the name at index 2.
  if (k < 1 || k > static_cast<int>(s.checkbooks.size())) {
    throw platform::Error(kInconsistentData, "checkbook " + std::to_string(k) + " is not among the company's " +
                                                 std::to_string(s.checkbooks.size()) + " checkbooks");
  }
  s.checkbook_name = s.checkbooks[static_cast<size_t>(k - 1)].name;
}

}  // namespace

Ending RunCommand(TillState& s) {
  RegisterKeyModes();
  common::InstallVersionReader();
  const entry::EntryContext context = entry::ReadEntryContext();
  // Stored early because the command test and the start title need it before the configuration is
  // read.
  s.setup.command = context.command;
  if (!IsTillCommand(s.setup.command)) {
    throw platform::Error(kInconsistentData, "command " + std::to_string(s.setup.command) + " is not a cash journal");
  }
  s.title_suffix = context.title_suffix;
  entry::DrawStartScreen(std::string(TextsOf(s.setup.command).start_title) + ": " + s.title_suffix,
                         common::Frame().CommandLabel);
  common::SetKeyMode(kNoKeys);

  entry::StatusAtStart status = entry::ReadStatusAtStart();
  s.status = status.status;
  s.status2 = status.status2;
  s.periods = status.periods;
  common::OpenLedger(common::Frame().company);
  // Set only once the open has returned, so a failed open leaves nothing for CloseFiles to close.
  s.ledger_open = true;
  OpenAddressFile();
  s.address_file_open = true;
  s.config = entry::ReadCompanyConfig();
  // Replaces the whole setup, so anything put into it earlier is lost; the checkbook and prompt
  // accounts must be read after this.
  s.setup = SetupOf(context.command, context.option, s.config);
  if (IsCashJournal(s.setup.command)) {
    ReadCheckbook(s);
  } else {
    s.setup.prompt_accounts = common::ReadPrompts(common::Frame().company, s.setup.command == kInvoiceRegister ? 1 : 2).PromptValue;
  }

  // Comes after the setup, whose checkbook it compares, and before the period test, so the
  // operator sees the notice even when entry is refused.
  TellPrintedChecks(s);
  if (entry::RefusedWithoutOpenPeriod(s.periods)) return Ending::kFlush;
  return RunBatchEntry(s);
}

// Clearing each flag makes a second call do nothing.
void CloseFiles(TillState& s) {
  if (s.ledger_open) common::CloseLedger();
  s.ledger_open = false;
  if (s.address_file_open) CloseAddressFile();
  s.address_file_open = false;
}

common::ProgramEnd Run() {
  TillState s;
  const Ending ending = RunCommand(s);
  CloseFiles(s);
  return entry::ProgramEndOf(ending);
}

}  // namespace cash_journals
