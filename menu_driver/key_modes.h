#pragma once
// The driver's function-key map. Every field of the driver is read with the same keys:
// Escape and F1 end an empty field with 4, F3 with 6, F4 with 7, F10 with 5. The option
// screens show their help line at the bottom in a mode of their own.
#include "common/input.h"

namespace menu_driver {

inline constexpr int kMenuKeys = 1;         // menus, forms, questions: no help line
inline constexpr int kOptionScreenKeys = 2;  // " ESC: END " and "10: ERASE QUEUE "

// The function codes of the keys, and the results they end an empty field with.
inline constexpr int kEndCode = 1;         // Escape, F1: leave the screen or the field
inline constexpr int kEraseQueueCode = 2;  // F10: remove the command's options from the queue
inline constexpr int kNoneCode = 3;        // F3: "none" (control characters, the ID line)
inline constexpr int kF4Code = 4;          // F4: ends a field with 7, which no screen of the driver uses
inline constexpr int kEndResult = common::FunctionResult(kEndCode);                // 4
inline constexpr int kEraseQueueResult = common::FunctionResult(kEraseQueueCode);  // 5
inline constexpr int kNoneResult = common::FunctionResult(kNoneCode);              // 6
static_assert(kNoneResult == common::kSingleBlank, "F3 ends a field as a lone blank does");

void InstallKeyMap();

}  // namespace menu_driver
