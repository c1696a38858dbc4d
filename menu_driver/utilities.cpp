/*
 * Carries out the Utilities commands by number, passing most of them to their own modules and
 * handling the queue switch here. The driver's state is shared by all of them and changed in
 * place.
 */
#include "menu_driver/utilities.h"

#include "common/area.h"
#include "common/frame.h"
#include "common/screen.h"
#include "common/system_config.h"
#include "menu_driver/command_queue.h"
#include "menu_driver/company_form.h"
#include "menu_driver/print_destination.h"
#include "menu_driver/run_queue.h"
#include "menu_driver/screen_config.h"
#include "platform/error.h"

namespace menu_driver {

using namespace common;

void ToggleQueue(HubState& s) {
  s.queue_enabled = !s.queue_enabled;
  Area::Locate().SetAcct(acct::kQueueEnabled, s.queue_enabled ? 1 : 0);
  // Switching off also discards the commands still waiting, so they do not run when queuing is
  // switched on again.
  if (!s.queue_enabled) EmptyQueue(s);
  s.clear_screen = true;
  try {
    // Saved last, after state and area have changed, so a write error costs only the saved setting
    // and is shown instead of thrown.
    SaveQueueSetting(s.queue_enabled);
  } catch (const platform::Error& e) {
    // The setting changes all the same; it only does not outlive the session.
    ShowErrorLine(e.number() == platform::kPermissionDenied ? "Program " + Frame().DiskWord + " Write Protected"
                                                             : "Queuing Information Not Saved");
  }
}

void UtilitiesCommand(HubState& s, int command) {
  switch (command) {
    case 1: RunQueue(s); break;
    case 2: EmptyQueue(s); break;
    case 3: ToggleQueue(s); break;
    case 4: SelectCompany(s); break;
    case 5: SelectPrinter(s); break;
    case 6: ScreenConfiguration(s); break;
    // Other numbers are ignored.
    default: break;
  }
}

}  // namespace menu_driver
