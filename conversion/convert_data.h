#pragma once
// "ConvertData": every file of the company converted into the temporary company on the target
// drive, one step a title, and then "CleanupFiles" puts the converted files in the company's
// place. A failure on the way undoes what was built (or, once the replacement has begun,
// completes it) before the error trap reports it.
#include "conversion/xform_state.h"

namespace conversion {

// The clearing of the target drive before anything is built there (its errors are ignored),
// and the start of the conversion's progress file.
void ClearTarget(XformState& s);

void ConvertData(XformState& s);

}  // namespace conversion
