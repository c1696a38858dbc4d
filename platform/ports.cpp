/*
 * Answers the CRT status port with a bit that flips at every read, and other ports with 0xFF.
 */
#include "platform/ports.h"

#include "platform/machine_image.h"

namespace platform {

uint8_t ReadPort(uint16_t port) {
  auto& m = Machine();
  const uint16_t status = static_cast<uint16_t>(m.PeekWord(kCrtBasePort) + 6);
  if (port != status) return 0xFF;
  const uint32_t n = ++m.Private().status_port_reads;
  return static_cast<uint8_t>(n & 1);
}

}  // namespace platform
