#include "cash_journals/program_start.h"

#include "cash_journals/entry_flow.h"
#include "cash_journals/entry_screen.h"
#include "cash_journals/journals.h"
#include "cash_journals/key_modes.h"
#include "cash_journals/ledger_lookup.h"
#include "cash_journals/payee_addresses.h"
#include "common/area.h"
#include "common/checkbooks.h"
#include "common/frame.h"
#include "common/ledger.h"
#include "common/ledger_index.h"
#include "common/prompts.h"
#include "common/screen.h"
#include "common/system_config.h"
#include "platform/dos_files.h"
#include "platform/error.h"

namespace cash_journals {
namespace {

void ReadStatusFiles(TillState& s) {
  s.status = common::ReadStatus();
  // Without its secondary status file the program would not know where the journal batch files
  // end and would write over booked entries.
  if (const int failed = common::ReadStatus2(s.status2); failed != 0) {
    throw platform::Error(failed, "the secondary status file " + common::CompanyFile(".S2") + " cannot be read");
  }
  s.periods = common::PeriodTableOf(s.status2);
  common::WriteStatus(s.status);
}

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
  const common::FrameState& f = common::Frame();
  s.setup.command = f.CurrentCommand;
  if (!IsTillCommand(s.setup.command)) {
    throw platform::Error(kInconsistentData, "command " + std::to_string(s.setup.command) + " is not a cash journal");
  }
  s.title_suffix = "(" + f.DataDrive.substr(0, 1) + ") " + f.Company;

  common::ClearScreen();
  DrawTitle(s, false);
  common::SetKeyMode(kNoKeys);

  ReadStatusFiles(s);
  common::OpenLedger();
  s.ledger_open = true;
  OpenAddressFile();
  s.address_file_open = true;
  // The special accounts and the options decide every entry: without them nothing can be keyed.
  if (common::ReadConfig(s.config) != 0) {
    throw platform::Error(common::kConfigUnreadable,
                          "the company configuration " + common::CompanyFile(".CNF") + " cannot be read");
  }
  s.setup = SetupOf(f.CurrentCommand, f.CurrentOption, s.config);
  if (IsCashJournal(s.setup.command)) {
    ReadCheckbook(s);
  } else {
    s.setup.prompt_accounts = common::ReadPrompts(s.setup.command == kInvoiceRegister ? 1 : 2).PromptValue;
  }

  if (common::NoOpenPeriod(s.periods)) {
    common::ShowErrorLine(common::kNoOpenPeriodMessage);
    return Ending::kFlush;
  }
  return RunBatchEntry(s);
}

std::string PrepareEnding(TillState& s, Ending ending) {
  if (s.ledger_open) common::CloseLedger();
  s.ledger_open = false;
  if (s.address_file_open) CloseAddressFile();
  s.address_file_open = false;
  // The dispatcher then finds the rest of the queue empty.
  if (ending == Ending::kFlush) common::Area::Locate().SetAcct(common::acct::kQueue + 1, 0);
  return "NXT";
}

void Run() {
  TillState s;
  const Ending ending = RunCommand(s);
  common::ChainTo(PrepareEnding(s, ending));
}

}  // namespace cash_journals
