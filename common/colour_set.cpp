#include "common/colour_set.h"

namespace common {

ColourSet SystemColours(const Area& a) {
  return ColourSet{a.Sys(sysblock::kNormalColour), a.Sys(sysblock::kHeadingColour), a.Sys(sysblock::kDataColour),
                   a.Sys(sysblock::kBackgroundColour), a.Sys(sysblock::kInverseColour)};
}

void SetSystemColours(Area& a, const ColourSet& c) {
  a.SetSys(sysblock::kNormalColour, static_cast<uint8_t>(c.normal));
  a.SetSys(sysblock::kHeadingColour, static_cast<uint8_t>(c.heading));
  a.SetSys(sysblock::kDataColour, static_cast<uint8_t>(c.data));
  a.SetSys(sysblock::kBackgroundColour, static_cast<uint8_t>(c.background));
  a.SetSys(sysblock::kInverseColour, static_cast<uint8_t>(c.inverse));
}

void SetAccountingColours(Area& a, const ColourSet& c) {
  a.SetAcct(acct::kColours + 0, static_cast<uint8_t>(c.normal));
  a.SetAcct(acct::kColours + 1, static_cast<uint8_t>(c.heading));
  a.SetAcct(acct::kColours + 2, static_cast<uint8_t>(c.data));
  a.SetAcct(acct::kColours + 3, static_cast<uint8_t>(c.background));
  a.SetAcct(acct::kInverseColour, static_cast<uint8_t>(c.inverse));
}

ColourSet DispatcherCopies(const Area& a) {
  ColourSet c = SystemColours(a);
  c.data = 15;
  return c;
}

}  // namespace common
