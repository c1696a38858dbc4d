#pragma once
// The platform's own bookkeeping, kept in the image right after the emulated megabyte. Nothing
// of the system's programs reads it; it lets the renderer, the key decoder, the file layer and
// the launcher carry state across a chain, and lets tests set faults, the clock and timings.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace platform {

inline constexpr int kMaxRows = 25;
inline constexpr int kMaxColumns = 80;
inline constexpr int kPathLength = 256;
inline constexpr int kMaxFaults = 8;

// A drive letter of the machine configuration.
struct DriveSetting {
  uint8_t type;              // 0 absent, 1 diskette, 2 fixed disk
  uint8_t reserved[3];
  char directory[kPathLength];  // NUL-terminated
};

// A planned failure: the next matching operation fails with `number`.
struct FaultSetting {
  uint8_t operation;     // 0 unused, 'o' open, 'w' write, 'r' rename/replace, 'd' delete, 'c' crash
  uint8_t reserved[3];
  int32_t number;        // error number to raise ('c': exit code of the simulated crash)
  int32_t skip;          // matching operations to let through first
  int32_t remaining;     // how many times to fail after that (-1 = always)
  char name[64];         // DOS file name (without drive) the fault applies to, "*" for any
};

// What the file layer last read of a drive's directory (dos_name.cpp): while the directory
// is the same one, unchanged since, and held only names in capitals, a name whose capitals
// are not there is not there in any spelling.
struct ListingSetting {
  uint64_t device;
  uint64_t inode;
  int64_t modified_sec;      // the directory's modification and change times when it was read
  int64_t modified_nsec;
  int64_t changed_sec;
  int64_t changed_nsec;
  uint8_t capitals_only;     // 1: every name in it was in capitals; 0: nothing known
  uint8_t reserved[7];
};

// Offsets are from the start of the region (linear address 0x100000).
//
// | offset | width | meaning                                                         |
// |--------|-------|-----------------------------------------------------------------|
// | 0      | 8     | magic "ZALPRIV1"                                                |
// | 8      | 4000  | what the terminal shows: 25 x 80 cells, character + attribute   |
// | 4008   | 1     | shown copy valid (0 = repaint everything at the next flush)     |
// | 4009   | 1     | columns shown (40 or 80)                                        |
// | 4010   | 1     | shown cursor row                                                |
// | 4011   | 1     | shown cursor column                                             |
// | 4012   | 1     | shown cursor visible                                            |
// | 4013   | 1     | shown cursor shape (0 underline, 1 block)                       |
// | 4014   | 1     | terminal output enabled (0 in tests without a terminal)         |
// | 4015   | 1     | current text attribute of the console                           |
// | 4016   | 16    | raw input bytes not yet decoded                                 |
// | 4032   | 1     | count of those bytes                                            |
// | 4033   | 7     | reserved                                                        |
// | 4040   | 8     | monotonic time (ms) the oldest pending byte arrived             |
// | 4048   | 4     | lone-Escape wait in ms                                          |
// | 4052   | 4     | CRT status port read counter (retrace emulation)                |
// | 4056   | 8     | fixed clock: seconds since the epoch (0 = the real clock)       |
// | 4064   | 26x260| drive table                                                     |
// | ...    |       | printer devices, diagnostics access code, faults, counters, and |
// |        |       | what a program needs to end with its launcher (launcher_watch.h) |
struct PrivateRegion {
  char magic[8];
  uint8_t shown[kMaxRows * kMaxColumns * 2];
  uint8_t shown_valid;
  uint8_t shown_columns;
  uint8_t shown_cursor_row;
  uint8_t shown_cursor_column;
  uint8_t shown_cursor_visible;
  uint8_t shown_cursor_block;
  uint8_t terminal_output;
  uint8_t console_attribute;
  uint8_t pending_input[16];
  uint8_t pending_count;
  uint8_t reserved1[7];
  int64_t pending_since_ms;
  uint32_t escape_wait_ms;
  uint32_t status_port_reads;
  int64_t fixed_clock;
  DriveSetting drives[26];
  uint8_t program_drive;             // letter, e.g. 'C'
  uint8_t program_prefix;            // prefix character, e.g. 'Q'
  uint8_t years_1900s_only;          // 1: two-digit years are 78..99 only; 0: the 1978-2077 window
  uint8_t reserved2[5];
  char parallel_printer[kPathLength];  // "file:<path>" or "pipe:<command>"; empty = not ready
  char serial_printer[kPathLength];
  char diagnostics_code[32];         // empty = the hidden unlock stays closed
  char configuration_path[kPathLength];
  FaultSetting faults[kMaxFaults];
  // Launcher bookkeeping.
  uint8_t input_taken;       // set when a program reads a key other than the Enter of an error report
  uint8_t error_restarts;    // restarts in a row that failed before any input
  uint8_t waiting_for_key;   // 1 while a program is blocked in its key wait (read by benchmarks)
  uint8_t left_after_errors; // 1: the program left to the top menu because its error recurred
  uint8_t errors_reported;   // error reports since the last input (or the program's start), at most 255
  uint8_t errors_logged;     // of these, the ones whose error-log entry was written
  // 1 once AddFault has filled a slot of `faults` since the last ClearFaults; 0 = no slot holds
  // a fault, so the file layer's checks need not look at them (faults.cpp).
  uint8_t faults_added;
  uint8_t reserved3;
  // How long a printer may keep the program waiting: to take bytes, or to end its command at
  // the end of a run of output (ms; 0 = the default of printer.h).
  uint32_t printer_wait_ms;
  uint32_t reserved_after_printer_wait;
  char exit_report[2048];    // a report a program left for the launcher to show
  // Counters read by tests and benchmarks.
  uint64_t bytes_sent;
  uint64_t flushes;
  uint64_t keys_decoded;
  uint64_t key_waits;
  uint64_t beeps;
  uint64_t paused_ms;        // milliseconds of timed pauses asked for (Pause)
  // The launcher watched over (launcher_watch.h).
  int32_t launcher_pid;              // 0 = no launcher: nothing to watch
  uint8_t launcher_terminal_saved;   // 1 = launcher_terminal holds the settings to put back
  uint8_t launcher_key_reports;      // 1 = the launcher asked the terminal to report keys
  uint8_t launcher_alternate_screen; // 1 = the launcher draws on the terminal's alternate screen
  uint8_t reserved4;
  uint8_t launcher_terminal[64];     // struct termios as the launcher found the terminal
  char launcher_leave[64];           // bytes that give the terminal back, NUL-terminated
  // The session's lock, as the running program has it (session_lock.h).
  uint8_t lock_held;                 // 1 = lock_fd is open in this program and holds the lock
  uint8_t lock_drive;                // drive letter it was taken on
  uint8_t lock_channel_open;         // 1 = lock_channel_fd is the socket to the launcher
  uint8_t reserved5;
  int32_t lock_fd;
  int32_t lock_channel_fd;
  uint16_t give_back_rows;           // the window size to give the terminal back on leaving,
  uint16_t give_back_columns;        // after the system made it larger (0 = it never did)
  uint64_t lock_device;              // the lock file (or directory) lock_fd must be
  uint64_t lock_inode;
  char lock_name[16];                // NUL-terminated, e.g. the company code
  ListingSetting listings[26];       // by drive letter
  // Time stamps a benchmark asks for (bench_stamps.h), CLOCK_MONOTONIC in nanoseconds.
  uint8_t stamps_asked;              // 1 = the programs write the stamps below
  uint8_t reserved7[3];
  int32_t stamped_program;           // program number of the program that started last
  int64_t handed_over_ns;            // a program began the exec of the next one
  int64_t started_ns;                // the program started reached its frame
  int64_t first_key_wait_ns;         // it sent its screen and began its first key wait
};

static_assert(std::is_trivially_copyable_v<PrivateRegion>);
static_assert(offsetof(PrivateRegion, shown) == 8);
static_assert(offsetof(PrivateRegion, shown_valid) == 4008);
static_assert(offsetof(PrivateRegion, pending_input) == 4016);
static_assert(offsetof(PrivateRegion, pending_since_ms) == 4040);
static_assert(offsetof(PrivateRegion, escape_wait_ms) == 4048);
static_assert(offsetof(PrivateRegion, fixed_clock) == 4056);
static_assert(offsetof(PrivateRegion, drives) == 4064);

}  // namespace platform
