#pragma once
// The end-to-end harness: Q99HOME and program files running in a pseudo-terminal, keys typed
// into it, the screen read back as text straight from the machine image's video memory.
//
// Every session gets a temporary directory with drives A (diskette), B and C (fixed disks; C
// is the program drive), a machine configuration naming them, a known image file, a fixed
// clock and a short Escape wait. Tests place program files in the program drive's directory
// (links to binaries in build/bin or build/testprog), start the launcher and talk to it. The
// pseudo-terminal's output is drained all the time so that no program ever blocks on it. Every
// wait has a timeout, and the destructor kills whatever is left of the process group.
#include <sys/types.h>
#include <termios.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

struct PtySessionOptions {
  int rows = 25;
  int columns = 80;
  bool write_config = true;          // false: the configuration file is not written at all
  std::string extra_config;          // lines appended to the written configuration
  std::string test_clock = "1991-03-15 10:30:00";
  int escape_wait_ms = 30;
  bool honour_resize = true;         // grow the pseudo-terminal when asked with CSI 8;r;c t
  // true: the terminal knows the progressive keyboard enhancement: it keeps the stack of flags
  // the programs push (CSI > flags u) and pop (CSI < n u) and answers CSI ? u with CSI ? flags u.
  bool keyboard_enhancement = false;
  // false: Q99HOME runs under a small parent that leads the terminal's session, as under a
  // shell, so its end sends no hang-up to the programs it started.
  bool launcher_leads_session = true;
  // Where the image file goes: "" = the session's directory; the benchmarks name a directory
  // in memory, as the launcher's own default is.
  std::string image_directory;
};

class PtySession {
 public:
  explicit PtySession(PtySessionOptions options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  const std::string& Directory() const { return dir_; }
  std::string DriveDirectory(char letter) const;  // A, B, C
  std::string ProgramDirectory() const { return DriveDirectory('C'); }
  std::string ConfigPath() const { return dir_ + "/machine.cfg"; }
  std::string ImagePath() const { return image_path_; }
  std::string ParallelPrinterPath() const { return dir_ + "/lpt1.txt"; }
  // The configuration the harness writes (before any extra lines).
  std::string DefaultConfig() const;
  void WriteConfig(const std::string& text);

  // A link named `dos_file` (e.g. "Q01NXT.EXE") in the program directory to `target`.
  void PlaceProgram(const std::string& dos_file, const std::string& target);
  static std::string BuiltProgram(const std::string& name);  // build/bin/<name>
  static std::string TestProgram(const std::string& name);   // build/testprog/<name>

  // An environment variable for Q99HOME and every program it starts (set before Start).
  void SetEnvironment(const std::string& name, const std::string& value);

  // Starts build/bin/Q99HOME; without arguments it gets --config ConfigPath().
  void Start(const std::vector<std::string>& arguments = {});
  void Start(const std::vector<std::string>& arguments, bool default_arguments);
  pid_t pid() const { return pid_; }            // the session leader (the process group)
  pid_t launcher_pid() const { return launcher_pid_; }

  // Keys as a terminal sends them.
  void Type(std::string_view bytes);
  static std::string F(int n);
  static std::string Enter() { return "\r"; }
  static std::string Escape() { return "\x1b"; }
  static std::string Backspace() { return "\x7f"; }
  static std::string Up() { return "\x1b[A"; }
  static std::string Down() { return "\x1b[B"; }
  static std::string Right() { return "\x1b[C"; }
  static std::string Left() { return "\x1b[D"; }
  static std::string Home() { return "\x1b[H"; }
  static std::string End() { return "\x1b[F"; }
  static std::string PageUp() { return "\x1b[5~"; }
  static std::string PageDown() { return "\x1b[6~"; }

  // The screen: 25 rows of text from the image's video memory (code page 437 bytes; 40 or 80
  // columns as the mode has them). Empty rows while there is no image yet.
  std::vector<std::string> Screen();
  std::string Row(int row);     // 0-based
  std::string ScreenText();     // the rows joined by line ends, for failure messages
  // Polls the screen until `text` appears on it; false after the timeout.
  bool WaitForText(std::string_view text, int timeout_ms = 5000);
  // Polls until `text` is no longer on the screen.
  bool WaitForTextGone(std::string_view text, int timeout_ms = 5000);

  // The keyboard enhancement flags in effect now: the top of the stack the programs pushed
  // (0 when it is empty, and always 0 without `keyboard_enhancement`).
  int KeyboardEnhancement();
  // True while a program is blocked in its key wait, as the machine image tells.
  bool WaitingForKey();
  // The key waits the programs have begun so far (a count the machine image keeps).
  uint64_t KeyWaits();
  // Waits until a program is blocked in a key wait, one begun after the first `after` of
  // them, and all it sent to the terminal is in Output() (a program sends its screen before
  // it waits); false after the timeout.
  bool WaitForKeyWait(int timeout_ms = 5000, uint64_t after = 0);

  // The screen as video memory holds it: a character byte and an attribute byte per cell, row
  // after row, and what the BIOS data area says of the mode and the cursor. Empty cells while
  // there is no image yet.
  struct VideoCells {
    int columns = 80;
    int rows = 25;
    bool monochrome = false;  // the monochrome adapter (mode 7): other attribute meanings
    std::vector<unsigned char> cells;  // 2 x columns x rows bytes
    int cursor_row = 0;
    int cursor_column = 0;
    bool cursor_shown = false;
  };
  VideoCells Cells();

  // Everything the programs wrote to the terminal so far, and a wait for some of it.
  std::string Output();
  bool WaitForOutput(std::string_view text, int timeout_ms = 5000);
  // The output written after the first `offset` bytes.
  std::string OutputSince(size_t offset);
  // Waits until every byte written to the terminal so far is in Output(): true at once when
  // none is on the way, false when some still are after `timeout_ms`.
  bool CatchUpOutput(int timeout_ms = 5000);

  // The terminal settings the pseudo-terminal has now (as set by the launcher).
  struct termios TerminalSettings() const;
  // The settings it had when the session was made (what Q99HOME must leave behind).
  const struct termios& InitialSettings() const { return initial_settings_; }

  // Waits for Q99HOME's end; what it and the programs wrote before it ended is then in
  // Output() (CatchUpOutput).
  bool WaitForExit(int timeout_ms = 5000);
  bool Exited() const { return exited_; }
  // The exit code; 128 + n when signal n ended it; -1 while it runs.
  int ExitStatus() const;

  // The processes of the session's process group still running: Q99HOME and the programs it
  // started (zombies and the stand-in shell not counted).
  int LiveProcesses() const;

  // Changes the pseudo-terminal's window size, as a user dragging the window would (the
  // programs on it get SIGWINCH).
  void Resize(int rows, int columns);

  // Sends a signal to Q99HOME itself (not to the programs it started).
  void Signal(int signal_number);
  // Ends the whole process group at once.
  void Kill();

 private:
  void Drain();
  void FollowKeyboardEnhancement(size_t& scanned);
  bool PollExit();
  void MapImage();

  PtySessionOptions options_;
  std::string dir_;
  std::string image_path_;
  std::map<std::string, std::string> environment_;
  pid_t pid_ = -1;
  pid_t launcher_pid_ = -1;
  int master_ = -1;
  int stop_pipe_[2] = {-1, -1};
  int status_pipe_ = -1;  // without a session-leading launcher: its wait status arrives here
  bool exited_ = false;
  int status_ = 0;
  struct termios initial_settings_ {};
  std::thread drain_;
  std::atomic<bool> drained_{false};  // the drain has read everything: the terminal hung up
  std::mutex output_mutex_;
  std::string output_;
  std::vector<int> enhancement_stack_;  // under output_mutex_
  const unsigned char* image_ = nullptr;
  ino_t image_inode_ = 0;
};

// Runs a program with standard input from /dev/null and standard output and error into a
// pipe (no terminal at all); returns its exit code (128 + n for signal n, -1 on timeout)
// and what it wrote.
struct PlainRun {
  int status = -1;
  std::string output;
};
PlainRun RunWithoutTerminal(const std::vector<std::string>& argv, int timeout_ms = 5000);

}  // namespace testing_support
