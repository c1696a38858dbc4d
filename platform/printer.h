#pragma once
// The printers of the machine: the parallel printer, which programs open as the DOS device
// "LPT1", and the serial printer, reached through the resident printer services. The machine
// configuration says what each one really is:
//   "file:<path>"     every character is appended to that file;
//   "pipe:<command>"  the command is started (through /bin/sh) when the printer is opened and
//                     gets the characters on its standard input; its own output is discarded
//                     so it cannot spoil the screen;
//   ""                no printer: the device is never ready.
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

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

class PrinterDevice {
 public:
  explicit PrinterDevice(std::string setting);
  ~PrinterDevice();
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  // Opens the device when it is not open yet. Throws Error 57 (device I/O error) when it
  // cannot be opened.
  void Open();
  bool IsOpen() const { return fd_ >= 0; }
  // Ready or not, opening the device when needed. A device whose last write failed is closed
  // and opened again, so a printer the operator has fixed becomes ready.
  int Status();
  // Throw Error 57 when the device cannot be written (the device is then closed).
  void WriteChar(uint8_t character);
  void WriteText(std::string_view text);
  // Ends the output: closes the file, or closes the pipe and waits for the command to finish.
  void Close();

  const std::string& setting() const { return setting_; }
  // Replaces the setting (closing the device first).
  void Configure(std::string setting);

 private:
  std::string setting_;
  int fd_ = -1;
  pid_t command_ = -1;
  bool failed_ = false;
};

// The process's printer of a port, set up from the machine image's configuration on first use.
PrinterDevice& Printer(PrinterPort port);

// True for the DOS device names of the parallel printer: "LPT1" and "PRN", with or without
// a trailing colon, in any case.
bool IsParallelPrinterName(std::string_view dos_name);

}  // namespace platform
