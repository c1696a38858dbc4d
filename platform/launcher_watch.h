#pragma once
// A program ends with its launcher.
//
// Q99HOME owns the terminal: it saved the terminal's settings before raw mode and puts them
// back when it ends. Killed outright (kill -9) it cannot, and the program it was running would
// go on reading keys from a raw terminal nobody watches. So the launcher leaves in the image
// its pid, the settings it saved and the bytes it sends when it leaves, and every program it
// starts watches it: the kernel sends the program SIGHUP when its parent ends (PR_SET_PDEATHSIG,
// armed again at the start of every program, as a chain is an execv), and every key wait looks
// at the parent too. A program that finds its launcher gone puts the saved settings back,
// sends the leaving bytes (then takes back the key reports the launcher asked the terminal
// for, leaves the alternate screen and gives back the window size, terminal.h) and ends at once, as a crash would: the status commit keeps the
// books whole at every instant, so what is lost is at most the entry being keyed.
#include <string_view>

namespace platform {

// The launcher: records itself in the attached image, after EnterRawMode. `leave_bytes` (at
// most 63) are what the terminal is sent when the launcher leaves after a signal.
void RecordLauncher(std::string_view leave_bytes);

// A program, at its start (AttachMachineFromEnvironment does it): arms the death signal of
// its parent and ends at once when the launcher is already gone. Nothing when the image
// records no launcher, or in the launcher itself.
void WatchLauncher();

// True when the image records a launcher and this process is not its child any more.
bool LauncherGone();

// Gives the terminal back as the launcher would and ends the process. Async-signal-safe.
[[noreturn]] void EndWithLauncher();

}  // namespace platform
