#include "menu_driver/run_queue.h"

#include <functional>

#include "common/area.h"
#include "common/company_config.h"
#include "common/frame.h"
#include "common/password.h"
#include "common/screen.h"
#include "common/status_files.h"
#include "common/text_format.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/company_check.h"
#include "menu_driver/company_form.h"
#include "menu_driver/company_facts.h"
#include "menu_driver/hand_over.h"
#include "menu_driver/printing_warning.h"
#include "menu_driver/run_queue_screens.h"
#include "menu_driver/write_test.h"
#include "platform/dos_files.h"
#include "platform/dos_name.h"
#include "platform/error.h"

namespace menu_driver {

using namespace common;

namespace {

bool Between(int v, int low, int high) { return v >= low && v <= high; }

bool AnyQueued(const HubState& s, const std::function<bool(int)>& test) {
  for (int i = 0; i < s.queue.count; ++i)
    if (test(CommandOf(s.queue.items[i].text))) return true;
  return false;
}

bool WritesDataDisk(int c) {
  return Between(c, 11, 18) || c == 31 || Between(c, 41, 44) || c == 71 || c == 72 || c == 74;
}

bool NeedsAsOfDate(int c) { return c == 17 || Between(c, 21, 27) || c == 31; }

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

bool IsRunAloneCommand(int c) { return Between(c, 61, 70) || c == 71 || c == 74 || c == 75 || c == 76 || c == 99; }

void RunQueue(HubState& s) {
  if (s.queue.count == 0) return;
  const int first = CommandOf(s.queue.items[0].text);
  // A refused run keeps the queue for the operator to correct the cause, unless every
  // command was meant to run at once.
  auto clear = [&] {
    if (!s.queue_enabled || IsRunAloneCommand(first)) EmptyQueue(s);
  };

  // 1. The data disk must take a file.
  if (AnyQueued(s, WritesDataDisk) && !DataDiskWriteTest(s)) {
    clear();
    return;
  }

  const bool straight_to_hand_over = first == 71 || Between(first, 61, 66);
  if (!straight_to_hand_over) {
    if (first != 76) {
      // 3. The company, and its password.
      if (ReadConfig(s.config) != 0) {
        clear();
        ShowCompanyNotOnDrive(s);
        return;
      }
      if (TrimRight(CompanyPassword(s)) != kNoPassword && !PasswordAccepted(s, s.entered_password)) {
        ShowErrorLine("Invalid Password");
        clear();
        return;
      }
      // 4. The as-of date.
      if (s.as_of == "MM/DD/YY" && AnyQueued(s, NeedsAsOfDate)) {
        ShowErrorLine("As-of Date Has Not Been Set");
        return;
      }
      // 5. Room for the ledger index.
      s.status = ReadStatus();
      if (s.status.SectionStart[7] - 1 > s.capacity) {
        ShowErrorLine("Memory Too Small For This Company");
        return;
      }
      // A company still in the old format has none yet: the conversion (99) makes it.
      const int error = ReadStatus2(s.status2);
      if (error != 0 && error != platform::kFileNotFound)
        throw platform::Error(error, "secondary status file unreadable");
    }

    // 6. Paper, checks and the report file.
    if (!PrintingWarning(s)) {
      clear();
      return;
    }

    // 7. A configuration that was never specified.
    if (s.config.ConfigValue[config::kSpecified] == 0) {
      for (int i = 0; i < s.queue.count; ++i) {
        if (CommandOf(s.queue.items[i].text) < 71) {
          const std::string text = s.queue.items[i].text;
          clear();
          ShowConfigurationNeverSpecified(s, text);
          return;
        }
      }
    }

    // 8. Control accounts of the journals.
    if (ShowMissingControlAccounts(s)) return;

    // 9. Data entry after posting, before the End of Fiscal Period.
    if (!MultiplePeriods(s) && AnyQueued(s, [](int c) { return c > 10 && c < 18; })) {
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

  // 10. The queue into the accounting block; 11. the dispatcher takes over.
  WriteQueueToArea(s);
  throw HandOver{HandOver::kDispatcher, {}};
}

}  // namespace menu_driver
