#pragma once
// The terminal on standard input and output as the launcher owns it: raw mode set once and
// restored on every way out, the window size, and a flag raised when the window changes size.
// Programs never set or restore the terminal modes; only Q99HOME does.
#include <termios.h>

#include <cstddef>
#include <string_view>

namespace platform {

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// True when `fd` is a terminal.
bool IsTerminal(int fd);

// Puts the terminal on standard input into raw mode: no echo, no line wait, no signal
// characters, no input translation, no output post-processing, 8-bit characters, reads return
// as soon as one byte is there (VMIN 1, VTIME 0). The settings found are saved first and put
// back by RestoreTerminal, which also runs at exit and from the handlers installed here for
// SIGINT, SIGTERM, SIGHUP and SIGQUIT (they restore, then let the signal take its usual
// effect). Throws Error when standard input is not a terminal.
// When standard output is a terminal the screen is drawn on the terminal's alternate screen
// (CSI ? 1049 h), so that the shell's screen and scroll-back come back as they were when
// RestoreTerminal leaves it (CSI ? 1049 l); on that screen the terminal is also asked to
// report the Escape key unambiguously (CSI > 1 u, the progressive keyboard enhancement; see
// key_decoder.h), and RestoreTerminal takes that back (CSI < u) before it leaves the screen:
// the terminal keeps those flags for each screen apart.
void EnterRawMode();
// Applies the raw settings again (after a child that may have left the terminal in a strange
// state). Does nothing when raw mode was never entered.
void ReapplyRawMode();
// Puts back the settings saved by EnterRawMode. Safe to call any number of times, also from a
// signal handler.
void RestoreTerminal();
bool InRawMode();
// True between an EnterRawMode that asked the terminal to report keys and the restore.
bool AskedForKeyReports();
// True between an EnterRawMode that took the alternate screen and the restore.
bool OnAlternateScreen();
// The settings EnterRawMode saved; false when it never ran.
bool SavedTerminalSettings(struct termios& out);

// An extra action for the fatal-signal handlers, run before the terminal is restored (the
// launcher ends its child and removes the machine image). Must be async-signal-safe.
void SetFatalSignalCleanup(void (*cleanup)());

// The window size of the terminal on `fd`; rows and columns 0 when it cannot be told.
TerminalSize QueryTerminalSize(int fd);
// Asks the terminal emulator to resize its window (CSI 8 ; rows ; columns t). Terminals that
// do not know the request ignore it.
void RequestTerminalSize(int fd, int rows, int columns);
// The window size RestoreTerminal asks for again, so a window the system made larger is left
// as the operator had it (window_size.h notes it); rows and columns 0 when nothing is to be
// given back. Setting it again keeps the first size. Async-signal-safe.
TerminalSize SizeToGiveBack();
void SetSizeToGiveBack(TerminalSize size);

// What gives the terminal back, as bytes for a process that restores it in the launcher's
// place (launcher_watch.h): the key reports taken back, the alternate screen left, the window
// size asked for again, each when `key_reports`, `alternate_screen` and a size say so.
// Returns the length written to `out` (at most 48 bytes are needed). Async-signal-safe.
size_t GiveBackBytes(char* out, size_t capacity, bool key_reports, bool alternate_screen, TerminalSize size);

// Installs the SIGWINCH handler (once per process; a program started by exec installs its own).
void WatchWindowSize();
// True once after every window size change since the last call.
bool TakeWindowResized();

// Writes all of `bytes` to `fd`, going on after partial writes and interrupted calls. Throws
// Error (57) when the terminal cannot be written.
void WriteAll(int fd, std::string_view bytes);
// The same without throwing, for paths that must not fail (signal handlers, restore).
bool WriteAllQuietly(int fd, const void* data, size_t size);

}  // namespace platform
