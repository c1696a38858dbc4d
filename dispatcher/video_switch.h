#pragma once
// The switch to 80 columns the system start-up makes: G/A's screens are laid out for 80.

namespace dispatcher {

// When the system block records a width other than 80: mode 2 (80x25 black and white) after
// the display modes 0 and 2, mode 3 (80x25 colour) after any other; the new width and mode go
// into the system block and, when the accounting block exists, into its copies (with the
// colours, the entered-data colour as 15, as in a fresh block); the screen settings follow and
// the resident service sets the mode. Returns the mode set, or -1 when the width was 80.
int SwitchTo80Columns();

}  // namespace dispatcher
