#pragma once
// The terminal window against the screen of 25 rows by 80 columns. A window smaller than that
// is asked to grow (a terminal emulator that honours the request grows it); while it stays
// smaller the system shows one line saying the size it needs and waits, and repaints the whole
// screen once the window is large enough again. A window the system made larger is given back
// its size when the session ends (terminal.h); the size to give back travels in the image from
// the program that asked to the launcher that restores.
#include <string>

#include "platform/terminal.h"

namespace platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// True when `size` is known and smaller than the screen. A terminal that does not tell its
// size (0 by 0) is taken as big enough.
bool WindowTooSmall(TerminalSize size);

// Asks the window on standard output to grow to the screen and waits half a second for it.
// When it did grow, notes the size it had as the size to give back. Returns the size it has
// now.
TerminalSize AskWindowToGrow(TerminalSize size);

// The one line a window too small shows, cut to its width.
std::string WindowTooSmallLine(TerminalSize size);

// While the window is smaller than the screen: asks it once to grow, and when it does not,
// shows the line and waits (no busy loop: a window change ends each wait early). Keys typed
// meanwhile wait at the terminal for the program. Marks the screen for a full repaint when it
// held. Returns at once when the window is big enough; does nothing without a terminal.
void HoldWhileWindowTooSmall();

// Makes this process and the attached image agree on the size to give back: the first noted
// wins. Async-signal-safe.
void ShareSizeToGiveBack();

}  // namespace platform
