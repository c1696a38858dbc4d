#pragma once
// The resident service routines of the communication area, provided natively. The programs
// reach them by their displacement from the area's service offset, as they would with a far
// call; each takes the addresses of 16-bit variables in the order the system passes them.
//
// | displacement | arguments               | effect                                              |
// |--------------|-------------------------|-----------------------------------------------------|
// | 0            | count, attribute (7)    | clear from the cursor: that row and `count` below   |
// | 18           | video mode              | set the BIOS video mode (clears the screen)         |
// | 21           | none                    | report window: scroll rows 1-24 up by one (the last |
// |              |                         | row, the message row, is left alone)                |
// | 27           | baud rate, status       | prepare the serial printer; status 0 = ready        |
// | 30           | character, status       | print one character; status non-zero = failed       |
// | 33           | none                    | begin of a printed report                           |
// | 36           | none                    | end of a printed report (flushes the device)        |
//
// A planned write fault (faults.h) on "COM1" makes the serial printer not ready and its
// characters fail; on "LPT1" it fails the characters sent while the parallel printer is the
// service's printer.
#include <cstdint>
#include <initializer_list>

namespace platform {

inline constexpr int kServiceClearLines = 0;
inline constexpr int kServiceSetVideoMode = 18;
inline constexpr int kServiceReportScroll = 21;
inline constexpr int kServiceSerialStatus = 27;
inline constexpr int kServicePrintCharacter = 30;
inline constexpr int kServiceBeginReport = 33;
inline constexpr int kServiceEndReport = 36;

// Calls the service at `displacement` with the given variables. Throws Error 5 for a
// displacement that names no service.
void CallService(int displacement, std::initializer_list<int16_t*> arguments = {});

}  // namespace platform
