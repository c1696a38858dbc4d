#pragma once
// The few I/O ports the system reads: the display status port of the CRT controller.
#include <cstdint>

namespace platform {

// Bit 0 of the status port (CRT base + 6) is 1 during a horizontal retrace. The emulated
// port alternates at every read, so a program waiting for a retrace waits one read at most.
uint8_t ReadPort(uint16_t port);

}  // namespace platform
