#include "menu_driver/startup.h"

#include "common/area.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/frame.h"
#include "common/password.h"
#include "common/screen.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/date_check.h"
#include "menu_driver/key_modes.h"
#include "menu_driver/menu_data.h"
#include "menu_driver/printer_settings.h"
#include "menu_driver/screen_config.h"

namespace menu_driver {

using namespace common;

void DriverInitialisation(HubState& s) {
  Area a = Area::Locate();

  s.capacity = a.AcctWord(acct::kCapacity);
  EmptyQueue(s);
  s.video_mode = a.Acct(acct::kVideoMode);
  for (int i = 0; i < 10; ++i) {
    s.printer_layout[i].kind = a.Byte(header::kPrinterLayout + 2 * i);
    s.printer_layout[i].row = a.Byte(header::kPrinterLayout + 2 * i + 1);
  }

  for (int m = 0; m <= 4; ++m) s.command_lists[m] = CommandList(m);

  s.pull_down = 0;
  a.SetAcct(acct::kIndexState, 0);  // the ledger index block must be rebuilt before use

  s.as_of = a.AcctText(acct::kAsOfDate, 8);
  s.today = a.AcctText(acct::kTodayDate, 8);
  if (s.today == kDatePattern) {
    s.today = SystemDateText();
    a.SetAcctText(acct::kTodayDate, s.today, 8);
  }
  s.queue_enabled = a.Acct(acct::kQueueEnabled) != 0;

  s.entered_password = DecodePassword(a.AcctText(acct::kPassword, 6));

  InstallKeyMap();

  AreaQueue(a).Clear();
  // The frame took its command from the queue the dispatcher left; none is at hand here until
  // the operator chooses one.
  Frame().CommandLabel.clear();

  s.prompt_column = 12;
  s.queue_limit = 13;

  ApplyStoredScreenConfigurationSilently(s);

  s.report_id = a.AcctText(acct::kReportId, std::min<int>(a.Acct(acct::kReportIdLength), kMaxReportIdLength));

  s.print_destination = a.Acct(acct::kPrintDestination);
  if (s.print_destination == 1 || s.print_destination > 4) {
    s.print_destination = 0;
    a.SetAcct(acct::kPrintDestination, 0);
  }
  s.printer_type = a.Acct(acct::kPrinterType);
  if (s.printer_type == 1 || s.printer_type > 3) {
    s.printer_type = 2;
    a.SetAcct(acct::kPrinterType, 2);
  }
  s.pull_down = a.Acct(acct::kPullDown);
  if (s.pull_down < 1 || s.pull_down > 4) {
    s.pull_down = 0;
    a.SetAcct(acct::kPullDown, 0);
  }

  s.menu_shown = false;
  s.overlay_shown = false;
  s.clear_screen = true;
  UseLabelColour();
}

}  // namespace menu_driver
