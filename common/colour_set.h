#pragma once
// The five colours every screen is drawn in. The machine configuration gives the
// installation's, the launcher puts them in the system block (offsets 3..7), the screen
// configuration edits, applies and stores them, and the screen primitives draw with them.
#include "common/area.h"

namespace common {

struct ColourSet {
  int normal = 7;       // labels and plain text
  int heading = 15;
  int data = 14;        // the values entered and shown
  int background = 1;
  int inverse = 7;      // the inverse bars' background
  bool operator==(const ColourSet&) const = default;
};

// The colours of the system block.
ColourSet SystemColours(const Area& area);
void SetSystemColours(Area& area, const ColourSet& colours);
// The accounting block's copies of them (offsets 26..29 and 31).
void SetAccountingColours(Area& area, const ColourSet& colours);
// The dispatcher's copies: the system block's colours, but the entered-data colour its fresh
// block has always had.
ColourSet DispatcherCopies(const Area& area);

}  // namespace common
