#pragma once
// The printer wait for tests of a printer command that ends by itself. The program waits for such
// a command only as long as it takes, so a generous bound costs nothing when the machine is idle
// and keeps a shell started on a loaded machine from being judged "still running".
#include <cstdint>

namespace testing_support {

inline constexpr uint32_t kEndingCommandWait = 60000;  // ms

}  // namespace testing_support
