/*
 * Brings a screen of another width to 80 columns, recording the change in the communication area
 * before the display itself is switched. The system block is written first, then the accounting
 * block's copies if there is one, then the screen settings are reloaded.
 */
#include "dispatcher/video_switch.h"

#include <cstdint>

#include "common/area.h"
#include "common/colour_set.h"
#include "common/screen.h"
#include "platform/services.h"

namespace dispatcher {

int SwitchTo80Columns() {
  namespace sys = common::sysblock;
  namespace acct = common::acct;
  common::Area a = common::Area::Locate();
  if (a.Sys(sys::kScreenWidth) == 80) return -1;
  const int recorded = a.Sys(sys::kVideoMode);
  // A recorded mode of 0 or 2 gives 2; 1, for example, gives 3.
  const int mode = recorded == 0 || recorded == 2 ? 2 : 3;
  a.SetSys(sys::kScreenWidth, 80);
  a.SetSys(sys::kVideoMode, static_cast<uint8_t>(mode));
  if (a.HasAccountingBlock()) {
    a.SetAcct(acct::kScreenWidth, 80);
    common::SetAccountingColours(a, common::DispatcherCopies(a));
    a.SetAcct(acct::kVideoMode, static_cast<uint8_t>(mode));
  }
  common::LoadScreenSettings();  // width 80, half width 40, the new display mode
  // The service is handed an address, so the mode needs a 16-bit variable of its own.
  int16_t mode_variable = static_cast<int16_t>(mode);
  platform::CallService(platform::kServiceSetVideoMode, {&mode_variable});
  return mode;
}

}  // namespace dispatcher
