#pragma once
// "WarnUserToBackup": the last word before the company's data is changed.
#include "conversion/xform_state.h"

namespace conversion {

// True when the operator typed GO, false for Escape.
bool WarnUserToBackup(const XformState& s);

}  // namespace conversion
