#pragma once
// The few I/O ports the system reads: the display status port of the CRT controller.
#include <cstdint>

#include "platform/machine_image.h"

namespace platform {

// Bit 0 of the status port (CRT base + 6) is 1 during a horizontal retrace. The emulated
// port alternates at every read, so a program waiting for a retrace waits one read at most.
// Read twice for every character written straight to video memory: inline.
inline uint8_t ReadPort(uint16_t port) {
  auto& m = Machine();
  const uint16_t status = static_cast<uint16_t>(m.PeekWord(kCrtBasePort) + 6);
  if (port != status) return 0xFF;
  const uint32_t n = ++m.Private().status_port_reads;
  return static_cast<uint8_t>(n & 1);
}

}  // namespace platform
