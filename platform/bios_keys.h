#pragma once
// The keys the system knows by value, as the BIOS delivers them: an ordinary key is its
// character code; a function or cursor key is the extended-key prefix of the system block
// followed by its scan code. The function keys' scan codes are not fixed here: Fn is the
// function-key base of the system block + n (59..68 with the usual base 58).
#include <cstdint>

namespace platform {

// Character codes.
enum KeyCharacter : uint8_t {
  kBackspaceKey = 8,
  kTabKey = 9,
  kCtrlKKey = 11,  // the diagnostics stop
  kEnterKey = 13,
  kEscapeKey = 27,
  kPlusKey = 43,  // ends a field as Enter does
};

// Scan codes of the extended keys.
enum ScanCode : uint8_t {
  kScanCtrlAt = 3,  // the NUL byte
  kScanShiftTab = 15,
  kScanHome = 71,
  kScanUp = 72,
  kScanPageUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPageDown = 81,
  kScanInsert = 82,
  kScanDelete = 83,
  kScanF11 = 133,
  kScanF12 = 134,
};

}  // namespace platform
