#pragma once
// "CleanupFiles" and "MoveDataFiles": the converted files take the company's place, on the
// data drive (moved back there from a fixed target disk when the data is on a diskette) or on
// the work diskette. The replacement itself is the recoverable one of
// common/conversion_commit.h: the old files stay until every new file is in place.
#include <string>
#include <vector>

#include "conversion/xform_state.h"

namespace conversion {

// The extensions the clean-up renames, and those moved back to the data diskette.
inline const std::vector<std::string> kCleanupExtensions = {"P", "SJ", "CNF", "S", "S2", "L", "X", "J", "EJ", "SUM"};
inline const std::vector<std::string> kMoveExtensions = {"L", "X", "P", "SJ", "CNF", "S", "S2", "EJ"};

void CleanupFiles(XformState& s);
void MoveDataFiles(XformState& s);

}  // namespace conversion
