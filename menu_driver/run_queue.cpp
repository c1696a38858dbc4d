#include "menu_driver/run_queue.h"

#include "common/area.h"
#include "common/commands.h"
#include "common/company_config.h"
#include "common/dates.h"
#include "common/frame.h"
#include "common/ledger_index.h"
#include "common/password.h"
#include "common/screen.h"
#include "common/status_files.h"
#include "common/text_format.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/company_check.h"
#include "menu_driver/company_facts.h"
#include "menu_driver/company_form.h"
#include "menu_driver/data_disk_probe.h"
#include "menu_driver/hand_over.h"
#include "menu_driver/printing_warning.h"
#include "menu_driver/run_queue_screens.h"
#include "menu_driver/selected_company.h"
#include "platform/dos_files.h"
#include "platform/dos_name.h"
#include "platform/error.h"

namespace menu_driver {

using namespace common;

namespace {

bool AnyQueued(const HubState& s, CommandProperty p) {
  for (int i = 0; i < s.queue.count; ++i)
    if (CommandHas(CommandOf(s.queue.items[i].text), p)) return true;
  return false;
}

// With the programs on a diskette, the disk in the program drive must be the program disk: it
// holds the system configuration file.
bool ProgramDiskPresent() {
  const std::string& prefix = Frame().ProgramPrefix;
  if (prefix.empty() || platform::DriveTypeOf(prefix[0]) != platform::DriveType::kDiskette) return true;
  const int n = platform::FreeFile();
  try {
    platform::Open(n, prefix + "01SYCNF.ZAL", platform::FileMode::kInput);
    platform::Close(n);
    return true;
  } catch (const platform::Error& e) {
    if (e.number() == platform::kFileNotFound) {
      ShowErrorLine("Incorrect Program " + Frame().DiskWord);
    } else {
      std::string message = "Program " + Frame().DiskWord + " Not Ready";
      if (Area::Locate().Acct(acct::kDiagnostics) != 0) message += " Error =" + StrNumber(e.number());
      ShowErrorLine(message);
    }
    return false;
  }
}

}  // namespace

void RunQueue(HubState& s) {
  if (s.queue.count == 0) return;
  const int first = CommandOf(s.queue.items[0].text);
  // A refused run keeps the queue for the operator to correct the cause, unless every
  // command was meant to run at once.
  auto clear = [&] {
    if (!s.queue_enabled || CommandHas(first, kRunsAlone)) EmptyQueue(s);
  };

  // The data disk must take a file.
  if (AnyQueued(s, kWritesDataDisk) && !DataDiskWriteTest(s)) {
    clear();
    return;
  }

  // A command that works without a company (a diagnostics tool, Create Company) goes straight
  // to the hand-over; Print Worksheets still gets the printing warning.
  const bool company_checks = CommandHas(first, kNeedsCompany);
  if (company_checks || CommandHas(first, kPrints)) {
    if (company_checks) {
      // The company, and its password.
      if (ReadConfig(SelectedCompany(), s.config) != 0) {
        clear();
        ShowCompanyNotOnDrive(s);
        return;
      }
      if (TrimRight(CompanyPassword(s)) != kNoPassword && !PasswordAccepted(s, s.entered_password)) {
        ShowErrorLine("Invalid Password");
        clear();
        return;
      }
      if (s.as_of == kDatePattern && AnyQueued(s, kNeedsAsOfDate)) {
        ShowErrorLine("As-of Date Has Not Been Set");
        return;
      }
      // Room for the ledger index.
      s.status = ReadStatus(SelectedCompany());
      if (!IndexFits(s.status.SectionStart, s.capacity)) {
        ShowErrorLine("Memory Too Small For This Company");
        return;
      }
      // A company still in the old format has none yet: the conversion (99) makes it.
      const int error = ReadStatus2AfterStatus(SelectedCompany(), s.status2);
      if (error != 0 && error != platform::kFileNotFound)
        throw platform::Error(error, "secondary status file unreadable");
    }

    // Paper, checks and the report file.
    if (!PrintingWarning(s)) {
      clear();
      return;
    }

    // A configuration that was never specified.
    if (s.config.ConfigValue[config::kSpecified] == 0) {
      for (int i = 0; i < s.queue.count; ++i) {
        if (CommandHas(CommandOf(s.queue.items[i].text), kNeedsConfiguration)) {
          const std::string text = s.queue.items[i].text;
          clear();
          ShowConfigurationNeverSpecified(s, text);
          return;
        }
      }
    }

    // Control accounts of the journals.
    if (ShowMissingControlAccounts(s)) return;

    // Data entry after posting, before the End of Fiscal Period.
    if (!MultiplePeriods(s) && AnyQueued(s, kKeysEntries)) {
      bool posted = false;
      for (int p = 1; p <= 4; ++p)
        if (s.status2.JournalUsed[p] == 2) posted = true;
      if (posted && !PostingCaution(s)) return;
    }
  }

  // Programs run from a diskette: the program disk must be in its drive.
  if (!ProgramDiskPresent()) {
    if (!s.queue_enabled) EmptyQueue(s);
    return;
  }

  // The queue into the accounting block, and the dispatcher takes over.
  WriteQueueToArea(s);
  HandOverToDispatcher();
}

}  // namespace menu_driver
