#pragma once
// "ConversionFinished": what the operator does next, and (two diskettes) the work diskette
// moved to the data drive with the program disk back in its drive.
#include "conversion/xform_state.h"

namespace conversion {

void ConversionFinished(const XformState& s);

}  // namespace conversion
