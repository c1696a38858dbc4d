#pragma once
// The printers of the machine: the parallel printer, which programs open as the DOS device
// "LPT1", and the serial printer, reached through the resident printer services. The machine
// configuration says what each one really is:
//   "file:<path>"     every character is appended to that file (a regular file, a FIFO or a
//                     device); opened without waiting, so a FIFO nobody reads is not ready;
//   "pipe:<command>"  the command is started (through /bin/sh) when the printer is opened and
//                     gets the characters on its standard input; its own output is discarded
//                     so it cannot spoil the screen;
//   ""                no printer: the device is never ready.
//
// Nothing a printer does keeps the program waiting longer than the printer wait (the machine
// image's `printer_wait_ms`): a device that takes no byte for that long is not ready, and a
// command still running that long after its input ended is left to finish on its own.
//
// A command gets a run of output (a sample check, the checks) and is judged when it has ended:
// one that ended without reading all of its input (it could not start, it stopped early, it
// took only part of the bytes) did not print the run. The device keeps the run's bytes until
// then, and a command started again after such a failure gets the whole run again.
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

enum class PrinterPort { kParallel, kSerial };

// The DOS names of the two printers, as the planned faults of faults.h name them: "LPT1" for
// the parallel printer's writes; "COM1" for the serial printer's (a write fault on it also
// makes its status not ready).
inline constexpr const char* kParallelPrinterDevice = "LPT1";
inline constexpr const char* kSerialPrinterDevice = "COM1";

// Printer status as the resident services report it: 0 = ready, anything else = not ready.
inline constexpr int kPrinterReady = 0;
inline constexpr int kPrinterNotConfigured = 1;  // the configuration names no device
inline constexpr int kPrinterNotWritable = 2;    // the file or command cannot be opened or written
// What the resident print-character service reports when the serial printer did not take a
// character; a serial command found at the end of its run not to have taken it all is reported
// the same, so the message does not depend on when the command ended.
inline constexpr int kSerialCharacterNotTaken = 1;

// The printer wait when the machine image gives none (ms).
inline constexpr int kDefaultPrinterWaitMs = 5000;

// How a run of output ended (PrinterDevice::Finish).
enum class PrinterEnding {
  kPrinted,       // taken whole (a file), or a command that read all of it and succeeded
  kNotTaken,      // the command ended without reading all of it: the run was not printed
  kFailedAtEnd,   // the command read all of it and then failed (non-zero exit, a signal)
  kStillRunning,  // the command read its input's end but had not ended within the wait
};

class PrinterDevice {
 public:
  explicit PrinterDevice(std::string setting);
  ~PrinterDevice();
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  // Opens the device when it is not open yet: a command started again after a failed run gets
  // that run's bytes first. Throws Error 57 (device I/O error) when it cannot be opened.
  void Open();
  bool IsOpen() const { return fd_ >= 0; }
  // Ready or not, opening the device when needed. A device whose last write failed is closed
  // and opened again, so a printer the operator has fixed becomes ready.
  int Status();
  // Throw Error 57 when the device cannot be written: a write error, no byte taken within the
  // printer wait, a command that has ended (the device is then closed).
  void WriteChar(uint8_t character);
  void WriteText(std::string_view text);
  // Ends a run of output: a file is closed; a command's input is closed and the command
  // awaited for the printer wait. After kNotTaken the run's bytes are kept for the next Open.
  PrinterEnding Finish();
  // Ends the output and forgets the run, whatever became of it (bounded like Finish).
  void Close();

  // True for a command: it prints a run only once it has got the whole of it.
  bool IsCommand() const;
  // Commands that were still running at the end of their run and have failed since, each
  // described for the diagnostics log; each is reported once. Never waits.
  std::vector<std::string> TakeLateFailures();

  const std::string& setting() const { return setting_; }
  // Replaces the setting (closing the device first).
  void Configure(std::string setting);
  // The printer wait in ms (0: the machine image's, else the default).
  void SetWait(int milliseconds) { wait_ms_ = milliseconds; }

 private:
  struct Command {
    pid_t pid = -1;
    int exited_fd = -1;  // readable once the command has ended (-1: look with waitpid)
    int unread_fd = -1;  // a read end of its input kept here: what it left unread
    int status = -1;     // its wait status once it has ended
    bool report_late = false;  // a failure after it was left running goes to TakeLateFailures
  };
  int WaitMs() const;
  void StartCommand(const std::string& command);
  void WriteAll(std::string_view text);
  void CloseFd();
  // Waits up to `ms` for the command to end; its wait status, or -1 if it is still running.
  int AwaitCommand(Command& c, int ms);

  std::string setting_;
  int fd_ = -1;
  Command command_;
  bool failed_ = false;
  int wait_ms_ = 0;
  std::string run_;              // a command's run so far, given again after a failure
  std::vector<Command> leftovers_;  // commands left running at the end of their run
};

// The process's printer of a port, set up from the machine image's configuration on first use.
PrinterDevice& Printer(PrinterPort port);

// True for the DOS device names of the parallel printer: "LPT1" and "PRN", with or without
// a trailing colon, in any case.
bool IsParallelPrinterName(std::string_view dos_name);

}  // namespace platform
